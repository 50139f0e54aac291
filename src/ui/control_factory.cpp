/*
 * Turns one control of a dialog template into a Qt widget that is a child of the host. Create
 * first has the widget made by kind, with its caption and style flags applied, and then places it,
 * because some kinds are sized by what the finished widget asks for. The template's disabled and
 * hidden flags come last and apply to every kind alike.
 */
#include "ui/control_factory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QStyle>
#include <QTreeView>
#include <algorithm>

#include "ui/alt_space_filter.h"
#include "ui/caption_top_style.h"
#include "ui/group_box_control.h"
#include "ui/resources.h"
#include "ui/static_control.h"
#include "ui/up_down_control.h"

namespace kalvo {

namespace {

using S = ControlStyle;

constexpr int kIconSize = 32;  // an icon control shows the large icon and takes its size

// Qt breaks lines at a line feed alone, so the pairs of the template text are reduced to one; a
// lone carriage return is left as it is.
QString Caption(const ControlTemplate& control) {
    return QString::fromStdString(control.caption).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// Windows shows a read-only edit on the dialog's own background, so it reads as a display.
void ShowAsReadOnly(QWidget& edit) {
    QPalette palette = edit.palette();
    // Base is the colour an edit fills its background with; only this edit's copy of the palette
    // changes.
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    edit.setPalette(palette);
}

// Windows draws these frames in the window frame colour and the desktop's grey.
void SetFrame(StaticControl& label, const QColor& colour) {
    label.setFrameStyle(QFrame::Box | QFrame::Plain);
    label.setLineWidth(1);
    // A plain frame is drawn in WindowText, which is also the label's text colour, so a caption in
    // a framed control takes the frame's colour.
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, colour);
    label.setPalette(palette);
}

}  // namespace

QWidget* ControlFactory::Create(const ControlTemplate& control) const {
    QWidget* widget = MakeWidget(control);
    widget->setGeometry(Place(control, *widget));
    if (control.Has(S::Disabled)) widget->setEnabled(false);
    // A child hidden explicitly stays hidden when its dialog is shown, until something shows it by
    // name.
    if (control.Has(S::Hidden)) widget->hide();
    return widget;
}

QWidget* ControlFactory::MakeWidget(const ControlTemplate& control) const {
    switch (control.kind) {
        case ControlKind::PushButton:
            return MakePushButton(control);
        case ControlKind::CheckBox:
            return MakeCheckBox(control);
        case ControlKind::RadioButton:
            return MakeRadioButton(control);
        case ControlKind::Edit:
            return control.Has(S::MultiLine) ? MakeMultiLineEdit(control) : MakeEdit(control);
        case ControlKind::Static:
            return MakeStatic(control);
        case ControlKind::GroupBox:
            return MakeGroupBox(control);
        case ControlKind::DropDownList:
            return MakeDropDownList(control);
        case ControlKind::ListView:
            return MakeListView(control);
        case ControlKind::ProgressBar:
            return MakeProgressBar(control);
        case ControlKind::Slider:
            return MakeSlider(control);
        case ControlKind::UpDown:
            return MakeUpDown(control);
        case ControlKind::Icon:
        case ControlKind::Bitmap:
            return MakePicture(control);
    }
    // A kind the switch does not know still yields an empty widget, so Create has something to
    // place and never handles a null pointer.
    return new QWidget(&m_host);
}

QWidget* ControlFactory::MakePushButton(const ControlTemplate& control) const {
    auto* button = new QPushButton(Caption(control), &m_host);
    // The filter makes itself a child of the button and installs itself on it, so the pointer need
    // not be kept.
    new AltSpaceFilter(*button);
    button->setDefault(control.Has(S::DefaultButton));
    return button;
}

QWidget* ControlFactory::MakeCheckBox(const ControlTemplate& control) const {
    auto* box = new QCheckBox(Caption(control), &m_host);
    new AltSpaceFilter(*box);
    if (control.Has(S::CaptionTop)) {
        // The proxy gets the name of the current style and makes its own base from it. Given the
        // style object instead, QProxyStyle would take ownership of a style that other widgets
        // share.
        auto* style = new CaptionTopStyle(box->style()->name());
        // setStyle does not take ownership; as a child of the box, the style goes when the box
        // does.
        style->setParent(box);
        box->setStyle(style);
    }
    return box;
}

QWidget* ControlFactory::MakeRadioButton(const ControlTemplate& control) const {
    auto* radio = new QRadioButton(Caption(control), &m_host);
    new AltSpaceFilter(*radio);
    // Every radio button of the dialog shares one parent; the builder's groups keep them apart.
    radio->setAutoExclusive(false);
    return radio;
}

QWidget* ControlFactory::MakeEdit(const ControlTemplate& control) const {
    auto* edit = new QLineEdit(Caption(control), &m_host);
    edit->setReadOnly(control.Has(S::ReadOnly));
    if (control.Has(S::ReadOnly)) ShowAsReadOnly(*edit);
    edit->setFrame(!control.Has(S::NoBorder));
    // Zero means the template sets no limit, and Qt's default stays; passed on, it would let
    // nothing be typed. A caption longer than the limit is cut to it.
    if (control.maxLength > 0) edit->setMaxLength(control.maxLength);
    if (control.Has(S::NumberOnly)) {
        // The pattern also matches empty text, so the field can be cleared. It holds back what the
        // user types, not text set by code, and sets no upper bound on the number.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    }
    return edit;
}

QWidget* ControlFactory::MakeMultiLineEdit(const ControlTemplate& control) const {
    auto* edit = new QPlainTextEdit(Caption(control), &m_host);
    edit->setReadOnly(control.Has(S::ReadOnly));
    if (control.Has(S::ReadOnly)) ShowAsReadOnly(*edit);
    // Tab moves on to the next control, as in the rest of the dialog, instead of typing a tab
    // character.
    edit->setTabChangesFocus(true);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(control.Has(S::VerticalScroll) ? Qt::ScrollBarAlwaysOn
                                                                    : Qt::ScrollBarAlwaysOff);
    if (control.Has(S::NoBorder)) edit->setFrameStyle(QFrame::NoFrame);
    return edit;
}

QWidget* ControlFactory::MakeStatic(const ControlTemplate& control) const {
    auto* label = new StaticControl(&m_host);
    // Set before the text, so that a caption holding something like a tag is shown literally
    // rather than guessed to be rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(Caption(control));
    label->setWordWrap(true);
    label->setAlignment((control.Has(S::RightAligned) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    label->SetNotifiesClicks(control.Has(S::NotifyClicks));
    if (control.Has(S::BlackFrame)) SetFrame(*label, Qt::black);
    // With both frame flags set, grey wins, as it is applied second.
    if (control.Has(S::GrayFrame)) SetFrame(*label, Qt::gray);
    return label;
}

QWidget* ControlFactory::MakeGroupBox(const ControlTemplate& control) const {
    auto* group = new GroupBoxControl(Caption(control), &m_host);
    group->setFocusPolicy(Qt::NoFocus);
    return group;
}

QWidget* ControlFactory::MakeDropDownList(const ControlTemplate& control) const {
    auto* list = new QComboBox(&m_host);
    for (const std::string& item : control.items) list->addItem(QString::fromStdString(item));
    return list;
}

QWidget* ControlFactory::MakeListView(const ControlTemplate& control) const {
    auto* view = new QTreeView(&m_host);
    // A flat list of rows of equal height, so that a long plan is laid out without measuring each.
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setAllColumnsShowFocus(true);
    // Rows stay in the order the model gives them, even where the header below can be clicked.
    view->setSortingEnabled(false);
    // The last column keeps the width it is given instead of growing to fill the view.
    view->header()->setStretchLastSection(false);
    view->header()->setSectionsClickable(!control.Has(S::NoSortHeader));
    if (!control.Has(S::Border)) view->setFrameStyle(QFrame::NoFrame);
    return view;
}

QWidget* ControlFactory::MakeProgressBar(const ControlTemplate&) const {
    auto* bar = new QProgressBar(&m_host);
    bar->setRange(0, 100);
    // A new progress bar stands below its minimum, in its reset state; this starts it at a true
    // zero.
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

QWidget* ControlFactory::MakeSlider(const ControlTemplate& control) const {
    auto* slider = new QSlider(Qt::Horizontal, &m_host);
    slider->setRange(0, 100);
    slider->setTickPosition(control.Has(S::NoTicks) ? QSlider::NoTicks : QSlider::TicksBelow);
    return slider;
}

QWidget* ControlFactory::MakeUpDown(const ControlTemplate&) const {
    return new UpDownControl(&m_host);
}

QWidget* ControlFactory::MakePicture(const ControlTemplate& control) const {
    auto* label = new QLabel(&m_host);
    if (control.kind == ControlKind::Icon) {
        // An icon may return a smaller pixmap than asked for, and the alignment then keeps it in
        // the top left corner.
        label->setPixmap(Resources::Icon(control.imageNumber).pixmap(kIconSize, kIconSize));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    // A bitmap keeps its pixels; a rectangle of another size shows its middle.
    label->setPixmap(Resources::Bitmap(control.imageNumber));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Converts the template's rectangle with m_units, then corrects it for the kinds whose size on
// screen is not the template's. It reads size hints, so the widget must already have its font,
// caption and style.
QRect ControlFactory::Place(const ControlTemplate& control, QWidget& widget) const {
    QRect rect = m_units.Rect(control.rect);
    if (control.kind == ControlKind::Icon) return QRect(rect.topLeft(), QSize(kIconSize, kIconSize));
    // The cast below relies on MakeWidget making a QComboBox for this kind.
    if (control.kind == ControlKind::DropDownList) {
        // The rectangle's height is that of the opened list; the closed box is as high as its font
        // needs, and the list shows as many entries as the rest of the height holds.
        auto& list = static_cast<QComboBox&>(widget);
        int closed = std::min(rect.height(), list.sizeHint().height());
        int itemHeight = std::max(1, list.fontMetrics().height() + 2);
        // With a rectangle 100 high, a closed box of 24 and entries of 18, 76 is left and 4
        // entries show. A rectangle no higher than the closed box leaves 0, and one entry still
        // shows.
        list.setMaxVisibleItems(std::max(1, (rect.height() - closed) / itemHeight));
        rect.setHeight(closed);
    }
    if (control.kind == ControlKind::CheckBox && control.Has(S::CaptionTop)) {
        // Qt centres a check box's caption in the height it has, so spare height would push the
        // caption down from the top. A rectangle 60 high around a caption needing 34 becomes 34;
        // one that is too low already is not enlarged.
        rect.setHeight(std::min(rect.height(), widget.sizeHint().height()));
    }
    return rect;
}

}  // namespace kalvo
