/*
 * Runs the options dialog on a working copy of the settings. Run fills the copy and the controls
 * through Prepare, waits in exec, and lets Conclude write the copy back only after an accepted OK.
 * OK and both browse buttons read the controls through TakeValues, which checks the lengths and
 * the clock texts first and leaves the copy untouched when it refuses. ShowValues goes the other
 * way, from the copy to the controls, and the edits' change handlers run for these texts too.
 */
#include "ui/options_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <algorithm>
#include <array>

#include "app/builtin_strings.h"
#include "app/decimal_number.h"
#include "app/dialog_template.h"
#include "app/string_table.h"
#include "app/text_normalization.h"
#include "engine/copy/backup_copies.h"
#include "engine/model/extension_list.h"
#include "engine/naming/clock_rules.h"
#include "platform/string_list.h"
#include "ui/dialog_builder.h"
#include "ui/folder_browser.h"
#include "ui/message_presenter.h"
#include "ui/options_mapping.h"
#include "ui/up_down_control.h"

namespace kalvo {

namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kDetectSlider = 1052;
constexpr int kPicbarSlider = 1056;
constexpr int kGlSlider = 1057;
constexpr int kBilinear = 1058;
constexpr int kJpegQualitySlider = 1059;
constexpr int kThumbnailQualitySlider = 1060;
constexpr int kExtensions = 1068;
constexpr int kSerialDigitsUpDown = 1070;
constexpr int kSerialDigits = 1071;
constexpr int kSerialSeparator = 1072;
constexpr int kFlyingThumbnails = 1074;
// The order carries meaning: a radio's index here is the extensionCase value it stands for, so
// 1080 is read and shown as 1.
constexpr std::array<int, 3> kExtensionCaseRadios = {1079, 1080, 1081};
constexpr int kSmartReplace = 1083;
constexpr int kViewerSupport = 1085;
constexpr int kViewerFolder = 1086;
constexpr int kBrowseViewerFolder = 1087;
constexpr int kAlwaysSerial = 1089;
constexpr int kOtherThanDcim = 1096;
constexpr int kMediaInfo = 1098;
constexpr int kSkipImported = 1099;
constexpr int kBackupFolder = 1100;
constexpr int kBrowseBackupFolder = 1101;
constexpr int kTimeShift = 1110;
constexpr int kTimeZone = 1111;
// An id in the string table, unlike the control ids above.
constexpr int kBrowseTitle = 141;

// The platform's own message, so in the language of the system rather than in the dialog's.
std::string TooLongMessage(int limit) {
    if (QLocale().language() == QLocale::Japanese)
        return std::to_string(limit) + " 文字以内で入力してください。";
    return "Please enter no more than " + std::to_string(limit) + " characters.";
}

// Adapts ChooseFolder, which takes the start folder as a std::string, to the QString arguments
// that m_chooseFolder is called with.
QString ChooseFolderWithFileDialog(QWidget* owner, const QString& title, const QString& initial) {
    return ChooseFolder(owner, title, initial.toStdString());
}

}  // namespace

OptionsDialog::OptionsDialog(const DialogTemplate& dialog, const StringTable& texts,
                             MessagePresenter& messages, QWidget* parent)
    : QDialog(parent),
      m_controls(DialogBuilder().Build(dialog, *this)),
      m_texts(texts),
      m_messages(messages),
      m_chooseFolder(ChooseFolderWithFileDialog) {
    // Collected before Connect runs, because Connect wires one change handler per entry. Edits
    // whose template gives no positive length get no entry and so count as unlimited.
    for (const ControlTemplate& control : dialog.controls) {
        if (control.kind == ControlKind::Edit && control.maxLength > 0)
            m_limits.emplace_back(control.id, control.maxLength);
    }
    // The edit's own rule keeps the count within these; the arrows stop there too.
    if (UpDownControl* upDown = m_controls.UpDown(kSerialDigitsUpDown)) {
        upDown->SetRange(OptionsMapping::kFewestDigits, OptionsMapping::kMostDigits);
    }
    Connect();
}

OptionsDialog::~OptionsDialog() = default;

// Each control is looked up and may be absent from the template; its connection is then left out
// and the rest of the dialog works without it.
void OptionsDialog::Connect() {
    // OK goes to this class's accept, which may refuse and keep the dialog open; Cancel goes
    // straight to QDialog::reject, so no control is read or checked.
    if (QPushButton* ok = m_controls.Button(kOk))
        connect(ok, &QPushButton::clicked, this, &OptionsDialog::accept);
    if (QPushButton* cancel = m_controls.Button(kCancel))
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    if (QPushButton* browse = m_controls.Button(kBrowseViewerFolder)) {
        connect(browse, &QPushButton::clicked, this, &OptionsDialog::BrowseViewerFolder);
    }
    if (QPushButton* browse = m_controls.Button(kBrowseBackupFolder)) {
        connect(browse, &QPushButton::clicked, this, &OptionsDialog::BrowseBackupFolder);
    }
    // With a limit of 10 and a shown text of 14, deleting down to 12 lowers the maximum to 12;
    // from 10 characters down it stays at 10.
    for (const auto& [id, limit] : m_limits) {
        QLineEdit* edit = m_controls.Edit(id);
        if (!edit) continue;
        // An over-long text shown from the settings raised the edit's limit; as the user shortens it
        // the limit comes back down, so nothing longer than the limit can be typed again.
        connect(edit, &QLineEdit::textChanged, this,
                [edit, limit = limit] { edit->setMaxLength(std::max<int>(limit, edit->text().size())); });
    }
    if (QLineEdit* digits = m_controls.Edit(kSerialDigits)) {
        connect(digits, &QLineEdit::textChanged, this, &OptionsDialog::KeepDigitsInRange);
    }
}

// Blocks until the dialog closes. Between Prepare and Conclude the edits live in m_values alone,
// so Cancel has nothing to undo there.
OptionsDialog::Result OptionsDialog::Run(ImportSettings& settings, WindowSettings& window) {
    Prepare(settings, window);
    exec();
    return Conclude(settings, window);
}

void OptionsDialog::Prepare(ImportSettings& settings, const WindowSettings& window) {
    // Written to the caller's own settings, so the normalized list stays in them even when the
    // user cancels.
    settings.m_extensions = NormalizeExtensionList(settings.m_extensions);
    m_values = OptionsMapping::ValuesOf(settings, window);
    // Remembered now because CopyBack writes the new values into the same settings, and Conclude
    // needs the old state to compare with.
    m_flyingThumbnailsBefore = settings.m_glPicture;
    ShowValues();
}

// Anything but an accepted dialog gives a default Result and leaves both settings objects alone.
// Otherwise the second field tells whether m_glPicture went from on to off: on before and off now
// gives true, while off before gives false whatever was chosen.
OptionsDialog::Result OptionsDialog::Conclude(ImportSettings& settings, WindowSettings& window) const {
    if (result() != QDialog::Accepted) return {};
    OptionsMapping::CopyBack(m_values, settings, window);
    return {true, m_flyingThumbnailsBefore && !settings.m_glPicture};
}

// The base class closes the dialog only once the values were taken; after a refusal it stays open
// with the user's input still in its controls.
void OptionsDialog::accept() {
    if (!TakeValues()) return;
    QDialog::accept();
}

void OptionsDialog::ShowValues() {
    const std::pair<int, int> positions[] = {
        {kDetectSlider, m_values.detectPosition},
        {kPicbarSlider, m_values.picbarPosition},
        {kGlSlider, m_values.glPosition},
        {kJpegQualitySlider, m_values.jpegQuality},
        {kThumbnailQualitySlider, m_values.thumbnailQuality},
    };
    for (const auto& [id, position] : positions) {
        if (QSlider* slider = m_controls.Slider(id)) slider->setValue(position);
    }
    m_controls.SetChecked(kBilinear, m_values.bilinear);
    m_controls.SetChecked(kFlyingThumbnails, m_values.flyingThumbnails);
    SetEditText(kExtensions, m_values.extensions);
    m_controls.SetChecked(kOtherThanDcim, m_values.otherThanDcim);
    SetEditText(kSerialSeparator, m_values.serialSeparator);
    SetEditText(kSerialDigits, std::to_string(m_values.serialDigits));
    m_controls.SetChecked(kAlwaysSerial, m_values.alwaysSerial);
    m_controls.SetChecked(kMediaInfo, m_values.mediaInfo);
    m_controls.SetChecked(kSkipImported, m_values.skipImported);
    SetEditText(kBackupFolder, m_values.backupFolder);
    // Compares every index with the stored value: for 1 the three calls pass false, true, false.
    for (size_t index = 0; index < kExtensionCaseRadios.size(); ++index) {
        m_controls.SetChecked(kExtensionCaseRadios[index],
                              m_values.extensionCase == static_cast<int32_t>(index));
    }
    m_controls.SetChecked(kSmartReplace, m_values.smartReplace);
    m_controls.SetChecked(kViewerSupport, m_values.viewerSupport);
    SetEditText(kViewerFolder, m_values.viewerFolder);
    SetEditText(kTimeShift, m_values.timeShift);
    SetEditText(kTimeZone, m_values.timeZone);
}

// Both checks come before the first assignment, and nothing after them can refuse, so m_values is
// either taken over as a whole or not changed at all.
bool OptionsDialog::TakeValues() {
    if (!CheckLengths() || !CheckClock()) return false;
    // A slider missing from the template keeps the position already in m_values instead of
    // dropping to zero.
    auto position = [this](int id, int fallback) {
        QSlider* slider = m_controls.Slider(id);
        return slider ? slider->value() : fallback;
    };
    m_values.detectPosition = position(kDetectSlider, m_values.detectPosition);
    m_values.picbarPosition = position(kPicbarSlider, m_values.picbarPosition);
    m_values.glPosition = position(kGlSlider, m_values.glPosition);
    m_values.jpegQuality = position(kJpegQualitySlider, m_values.jpegQuality);
    m_values.thumbnailQuality = position(kThumbnailQualitySlider, m_values.thumbnailQuality);
    m_values.bilinear = m_controls.IsChecked(kBilinear);
    m_values.flyingThumbnails = m_controls.IsChecked(kFlyingThumbnails);
    m_values.extensions = m_controls.Text(kExtensions);
    m_values.otherThanDcim = m_controls.IsChecked(kOtherThanDcim);
    m_values.serialSeparator = m_controls.Text(kSerialSeparator);
    m_values.serialDigits = ReadDecimalInt(m_controls.Text(kSerialDigits));
    m_values.alwaysSerial = m_controls.IsChecked(kAlwaysSerial);
    // The built-in layout has no such box; the setting then stays as the file or command line gave it.
    if (m_controls.Check(kMediaInfo)) m_values.mediaInfo = m_controls.IsChecked(kMediaInfo);
    if (m_controls.Check(kSkipImported)) m_values.skipImported = m_controls.IsChecked(kSkipImported);
    // Trimmed before it is normalized, so that stray blanks around a typed folder don't become
    // part of the path.
    if (m_controls.Edit(kBackupFolder))
        m_values.backupFolder = NormalizeFolderPath(TrimWhiteSpace(m_controls.Text(kBackupFolder)));
    // Stays -1 when no radio is ticked; should more than one be, the highest index wins.
    m_values.extensionCase = -1;
    for (size_t index = 0; index < kExtensionCaseRadios.size(); ++index) {
        if (m_controls.IsChecked(kExtensionCaseRadios[index]))
            m_values.extensionCase = static_cast<int32_t>(index);
    }
    m_values.smartReplace = m_controls.IsChecked(kSmartReplace);
    m_values.viewerSupport = m_controls.IsChecked(kViewerSupport);
    m_values.viewerFolder = m_controls.Text(kViewerFolder);
    // The built-in layout has no clock fields; the settings then stay as they were given.
    if (m_controls.Edit(kTimeShift)) m_values.timeShift = TrimmedText(kTimeShift);
    if (m_controls.Edit(kTimeZone)) m_values.timeZone = TrimmedText(kTimeZone);
    return true;
}

// Trimming as a QString also removes Unicode white space, such as the ideographic space of
// Japanese input.
std::string OptionsDialog::TrimmedText(int id) const {
    return QString::fromStdString(m_controls.Text(id)).trimmed().toStdString();
}

// A shift or zone that does not read is refused on OK, as on the command line, rather than dropped.
bool OptionsDialog::CheckClock() {
    // Where the layout has no field, the value already in m_values is checked in its place, since
    // the rules are built from shift and zone together.
    const std::string shift = m_controls.Edit(kTimeShift) ? TrimmedText(kTimeShift) : m_values.timeShift;
    const std::string zone = m_controls.Edit(kTimeZone) ? TrimmedText(kTimeZone) : m_values.timeZone;
    ClockRulesError error = ClockRulesError::None;
    std::string what;
    if (ClockRules::From(shift, zone, {}, error, what)) return true;
    // Every error other than BadShift is reported as a zone error. The same flag picks the message
    // and the edit that gets the focus, so the two agree.
    const bool badShift = error == ClockRulesError::BadShift;
    m_messages.Show(m_texts.Format(badShift ? kBadTimeShiftText : kUnknownTimeZoneText, {what}), MessageIcon::Warning);
    if (QLineEdit* edit = m_controls.Edit(badShift ? kTimeShift : kTimeZone)) {
        edit->setFocus();
        edit->selectAll();
    }
    return false;
}

// Checked before any value is taken, so that a refused OK leaves the values as they were.
bool OptionsDialog::CheckLengths() {
    // An edit can hold more than its limit because SetEditText raises the maximum for long texts.
    // The first such edit in the template's order is reported and selected, and later ones wait
    // for the next try. Lengths count UTF-16 units, as the edit's own maximum does.
    for (const auto& [id, limit] : m_limits) {
        QLineEdit* edit = m_controls.Edit(id);
        if (!edit || edit->text().size() <= limit) continue;
        m_messages.Show(TooLongMessage(limit), MessageIcon::Warning);
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    return true;
}

// Zero means that the edit has no limit, which SetEditText takes as leaving its maximum alone.
int OptionsDialog::LimitOf(int id) const {
    for (const auto& [edit, limit] : m_limits) {
        if (edit == id) return limit;
    }
    return 0;
}

// A text from the settings file may be longer than the edit lets the user type; it is shown whole,
// so that OK can refuse it instead of cutting it silently.
void OptionsDialog::SetEditText(int id, const std::string& text) {
    QLineEdit* edit = m_controls.Edit(id);
    if (!edit) return;
    const QString shown = QString::fromStdString(text);
    const int limit = LimitOf(id);
    // Must come before setText, because a QLineEdit cuts a text to its current maximum: with a
    // limit of 10, a stored text of 14 raises the maximum to 14 and is shown whole.
    if (limit > 0) edit->setMaxLength(std::max<int>(limit, shown.size()));
    edit->setText(shown);
}

// Also for the texts the dialog sets itself, so that a count from the settings file outside 1..6
// shows clamped from the start.
void OptionsDialog::KeepDigitsInRange() {
    QLineEdit* edit = m_controls.Edit(kSerialDigits);
    // Needs no null check, since the handler is connected only when this edit exists.
    const QString shown = edit->text();
    const QString digits = QString::number(OptionsMapping::SerialDigits(shown.toStdString()));
    // Setting the text calls this handler again, and the comparison ends the recursion: "9" is
    // replaced by "6", and the second call finds "6" unchanged and stops.
    if (digits != shown) SetEditText(kSerialDigits, digits.toStdString());
}

void OptionsDialog::BrowseViewerFolder() {
    // The controls are read first because ShowValues rewrites all of them from m_values at the
    // end; without this, whatever the user had changed since opening the dialog would be lost. A
    // text that OK would refuse therefore also stops the browser from opening.
    if (!TakeValues()) return;
    const QString chosen = m_chooseFolder(this, QString::fromStdString(m_texts.Text(kBrowseTitle)),
                                          QString::fromStdString(m_values.viewerFolder));
    // An empty answer means no folder was chosen. The controls keep what they show, and m_values
    // already matches them.
    if (chosen.isEmpty()) return;
    m_values.viewerFolder = chosen.toStdString();
    ShowValues();
}

// The browser opens at the backup drive's folder: the codes of the pattern name no folder yet. The
// folder chosen replaces the pattern, and the user adds the codes after it.
void OptionsDialog::BrowseBackupFolder() {
    // Taken first for the same reason as in BrowseViewerFolder, and also so that the browser
    // starts from the pattern as it is typed now.
    if (!TakeValues()) return;
    const QString chosen = m_chooseFolder(this, QString::fromStdString(m_texts.Text(kBrowseBackupTitle)),
                                          QString::fromStdString(BackupDriveFolder(m_values.backupFolder)));
    if (chosen.isEmpty()) return;
    // Normalized just as TakeValues does with typed text, so a browsed and a typed folder end up
    // in the same form. Like every value here, it reaches the settings only through OK.
    m_values.backupFolder = NormalizeFolderPath(chosen.toStdString());
    ShowValues();
}

}  // namespace kalvo
