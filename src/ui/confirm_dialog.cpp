#include "ui/confirm_dialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>

#include "app/dialog_template.h"
#include "app/string_table.h"
#include "ui/dialog_builder.h"
#include "ui/plan_model.h"

namespace kalvo {

namespace {

constexpr int kContinue = 1;
constexpr int kStop = 2;
constexpr int kPlanList = 1067;
constexpr int kFirstHeaderText = 142;
// Pixel widths of the source folder, source name, destination folder and new name columns.
constexpr int kColumnWidths[] = {220, 170, 220, 170};

QStringList Headers(const StringTable& texts) {
    QStringList headers;
    for (int i = 0; i < 4; ++i) headers << QString::fromStdString(texts.Text(kFirstHeaderText + i));
    return headers;
}

}  // namespace

ConfirmDialog::ConfirmDialog(const DialogTemplate& dialog, const StringTable& texts, QWidget* parent)
    : QDialog(parent), m_controls(DialogBuilder().Build(dialog, *this)), m_model(new PlanModel(Headers(texts), this)) {
    setModal(false);
    if (QTreeView* list = m_controls.ListView(kPlanList)) {
        list->setModel(m_model);
        list->setUniformRowHeights(true);
        list->setRootIsDecorated(false);
        list->header()->setSectionsClickable(false);
        for (int column = 0; column < 4; ++column) list->setColumnWidth(column, kColumnWidths[column]);
    }
    if (QPushButton* go = m_controls.Button(kContinue)) connect(go, &QPushButton::clicked, this, &QDialog::accept);
    if (QPushButton* stop = m_controls.Button(kStop)) connect(stop, &QPushButton::clicked, this, &QDialog::reject);
}

ConfirmDialog::~ConfirmDialog() = default;

void ConfirmDialog::Fill(std::vector<FileEntry> plan) {
    m_model->SetPlan(std::move(plan));
    m_answer = ConfirmAnswer::Pending;
}

// On the screen, not over the window: a window near the screen's edge would push the list off it.
void ConfirmDialog::ShowCentred() {
    QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    activateWindow();
    if (QPushButton* go = m_controls.Button(kContinue)) go->setFocus();
}

void ConfirmDialog::accept() { Decide(ConfirmAnswer::Continue); }

void ConfirmDialog::reject() { Decide(ConfirmAnswer::Stop); }

void ConfirmDialog::Decide(ConfirmAnswer answer) {
    m_answer = answer;
    hide();
}

// The dialog asks for no close box; where a window manager adds one all the same, it stops the run
// as the stop button does, rather than doing nothing while the run waits.
void ConfirmDialog::closeEvent(QCloseEvent* event) {
    reject();
    event->accept();
}

}  // namespace kalvo
