#include "ui/card_list_box.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QStringList>

#include <filesystem>

#include "platform/camera_path.h"
#include "platform/system_info.h"

namespace kalvo {

CardListBox::CardListBox(QPlainTextEdit* box, MountFolderOf mountFolderOf)
    : m_box(box), m_mountFolderOf(std::move(mountFolderOf)) {
    if (m_box == nullptr) return;
    m_box->setLineWrapMode(QPlainTextEdit::NoWrap);
    // An edit's text starts a pixel inside its frame, as on Windows, which leaves the narrow box
    // room for a label.
    m_box->document()->setDocumentMargin(1);
}

std::string CardListBox::LineOf(const std::string& card, const std::string& mountFolder) {
    if (const std::optional<CameraPath> camera = CameraPath::FromText(card)) return camera->camera.model + camera->inCamera;
    const std::string mount = WithoutTrailingSeparators(std::filesystem::path(mountFolder).lexically_normal());
    const size_t nameStart = mount.rfind(kPathSeparator);
    const bool holds = mount.size() > 1 && nameStart != std::string::npos &&
                       card.compare(0, mount.size(), mount) == 0 &&
                       (card.size() == mount.size() || card[mount.size()] == kPathSeparator);
    if (!holds) return card;
    const std::string below = card.size() > mount.size() + 1 ? card.substr(mount.size() + 1) : std::string();
    return mount.substr(nameStart + 1) + kPathSeparator + below;
}

void CardListBox::Show(const StringList& cards) {
    if (m_box == nullptr) return;
    const QFontMetrics metrics = m_box->fontMetrics();
    // The box's inside, not its viewport's: a box not shown yet has not laid out its viewport.
    const int room = m_box->contentsRect().width() - 2 * static_cast<int>(m_box->document()->documentMargin());
    QStringList lines;
    QStringList paths;
    for (size_t i = 0; i < cards.Count(); ++i) {
        const std::string& card = cards.At(i);
        const QString line = QString::fromStdString(LineOf(card, m_mountFolderOf(card)));
        lines << metrics.elidedText(line, Qt::ElideRight, room);
        paths << QString::fromStdString(card);
    }
    m_box->setPlainText(lines.join(QLatin1Char('\n')));
    m_box->setToolTip(paths.join(QLatin1Char('\n')));
}

}  // namespace kalvo
