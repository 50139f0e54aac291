/*
 * Edits reach the shared WindowState by two routes. The add, remove and browse handlers first take
 * every control into the state, change one setting there and show the whole state again, so that
 * text typed but not yet stored survives the redisplay. The edit handlers read just their own
 * control, clean its text and store it without writing it back, which leaves the user's typing
 * alone. A change of input folders also goes to the scene as its drive set, and a changed naming
 * field ends in a preview on the status line.
 */
#include "ui/settings_panel.h"

#include <QColorDialog>
#include <QPalette>
#include <QString>

#include <utility>

#include "app/comma_list.h"
#include "app/program_start.h"
#include "app/text_normalization.h"
#include "engine/pictures/thumbnail_writer.h"
#include "ui/window_state.h"
#include "platform/system_info.h"
#include "scene/progress_scene.h"
#include "ui/dialog_controls.h"
#include "ui/folder_browser.h"
#include "ui/main_window_ids.h"
#include "ui/message_presenter.h"
#include "ui/static_control.h"

namespace kalvo {

namespace {

enum TextId {
    kSaved = 129,
    kAddInputTitle = 132,
    kOverwriteWarning = 140,
};

QColor ColourOf(int32_t thumbpad) {
    const PixelColor colour = MarginColorOf(thumbpad);
    return QColor(colour.red, colour.green, colour.blue);
}

// Packs red into the lowest byte, then green, then blue: red 255, green 128, blue 0 gives 255 +
// 128 * 256 = 33023. Alpha is dropped, so the result stays within 0..0xFFFFFF.
int32_t ThumbpadOf(const QColor& colour) {
    return static_cast<int32_t>(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

}  // namespace

// The references are kept, so their objects must outlive the panel. The start time is read once
// here and stands in as the shooting time of every naming preview.
SettingsPanel::SettingsPanel(QWidget& window, DialogControls& controls, ProgramStart& start,
                             WindowState& state, MessagePresenter& messages, ProgressScene& scene,
                             std::function<void()> updateControlStates, std::function<StringList()> sourceDrives,
                             CardListBox::MountFolderOf mountFolderOf)
    : m_window(window),
      m_controls(controls),
      m_start(start),
      m_state(state),
      m_messages(messages),
      m_scene(scene),
      m_updateControlStates(std::move(updateControlStates)),
      m_sourceDrives(std::move(sourceDrives)),
      m_binding(controls, std::move(mountFolderOf)),
      m_startTime(CurrentTime()) {}

void SettingsPanel::TakeControlValues() { m_binding.Take(m_state); }

void SettingsPanel::Show() { m_binding.Show(m_state); }

void SettingsPanel::SaveSettings() {
    // Without this, an edit that has not reached the state yet would be missing from what is
    // stored.
    TakeControlValues();
    m_start.Store().SaveSettings(m_state.settings, m_state.window, m_state.counters);
    m_controls.SetText(ids::kStatus, m_start.Texts().Text(kSaved));
}

void SettingsPanel::AddInputFolder() {
    TakeControlValues();
    const StringList& folders = m_state.settings.indir;
    // An empty list has no last entry to index, so the browser is then handed an empty string.
    const std::string last = folders.Empty() ? std::string() : folders.At(folders.Count() - 1);
    const QString chosen =
        ChooseFolder(&m_window, QString::fromStdString(m_start.Texts().Text(kAddInputTitle)), last);
    // A cancelled browser adds nothing, but the cleaned control values taken above stay in the
    // state.
    if (chosen.isEmpty()) return;
    m_state.settings.indir = WithFolderAdded(m_state.settings.indir, chosen.toStdString());
    m_binding.Show(m_state);
    m_scene.SetDriveSet(m_state.settings.indir);
}

void SettingsPanel::RemoveLastInputFolder() {
    TakeControlValues();
    m_state.settings.indir = WithoutLastFolder(m_state.settings.indir);
    m_binding.Show(m_state);
    m_scene.SetDriveSet(m_state.settings.indir);
}

// The member pointer picks which folder setting is both handed to the browser and replaced by the
// choice, so one body serves them all.
void SettingsPanel::BrowseFolder(std::string ImportSettings::*folder, int titleText) {
    TakeControlValues();
    const QString chosen =
        ChooseFolder(&m_window, QString::fromStdString(m_start.Texts().Text(titleText)),
                     m_state.settings.*folder);
    if (chosen.isEmpty()) return;
    m_state.settings.*folder = chosen.toStdString();
    m_binding.Show(m_state);
}

// On every click, also when the rule was chosen already: the rule loses pictures of one second.
void SettingsPanel::WarnAboutOverwrite() {
    ShowText(kOverwriteWarning, MessageIcon::Warning);
    // Setting and check box are cleared together, since a box left checked would disagree with the
    // state that later takes read from the controls.
    m_state.settings.b_deleteok = 0;
    m_controls.SetChecked(ids::kDeleteSources, false);
}

// `index` is cast as it stands, so it must equal the value of the wanted ThumbMethod enumerator.
void SettingsPanel::ChooseSizeRule(int index) {
    m_state.settings.thumb_method = static_cast<ThumbMethod>(index);
    m_updateControlStates();
}

void SettingsPanel::ChoosePadColour() {
    const QColor chosen = QColorDialog::getColor(ColourOf(m_state.settings.thumbpad), &m_window);
    // A cancelled dialog returns an invalid colour, which leaves the stored one in place.
    if (chosen.isValid()) m_state.settings.thumbpad = ThumbpadOf(chosen);
    PaintPadSwatch();
}

void SettingsPanel::PaintPadSwatch() {
    StaticControl* swatch = m_controls.Static(ids::kPadSwatch);
    if (swatch == nullptr) return;
    const bool box = m_state.settings.thumb_method == ThumbMethod::Box;
    // The pad colour shows under the Box rule alone; under another rule the swatch turns grey.
    const QColor fill = box ? ColourOf(m_state.settings.thumbpad) : QColor(192, 192, 192);
    // A label does not fill its background by itself, so the palette's Window colour would not
    // show without this.
    swatch->setAutoFillBackground(true);
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, fill);
    swatch->setPalette(palette);
}

void SettingsPanel::EditInputFolders() {
    ImportSettings& s = m_state.settings;
    s.indir = NormalizeFolderList(ParseCommaList(m_controls.Text(ids::kInputFolders)));
    // Asked after the new list is stored, so that an answer drawn from the settings is up to date.
    m_scene.SetDriveSet(m_sourceDrives());
}

void SettingsPanel::EditFolder(std::string ImportSettings::*folder, int editId, PreviewKind kind) {
    // Thumbnail fields are left alone while thumbnails are switched off, so the status line keeps
    // its text.
    if (kind == PreviewKind::Thumbnails && !m_controls.IsChecked(ids::kThumbnails)) return;
    const std::string cleaned = NormalizeFolderPath(TrimWhiteSpace(m_controls.Text(editId)));
    // Cleaned text is compared, so typing that differs only in outer blanks or the closing
    // separator triggers no new preview.
    if (cleaned == m_state.settings.*folder) return;
    m_state.settings.*folder = cleaned;
    RefreshNamingPreview(kind);
}

// Works as EditFolder does, with the cleaning rules of name patterns in place of those of folders.
void SettingsPanel::EditPattern(std::string ImportSettings::*pattern, int editId, PreviewKind kind) {
    if (kind == PreviewKind::Thumbnails && !m_controls.IsChecked(ids::kThumbnails)) return;
    const std::string cleaned = NormalizeNamePattern(m_controls.Text(editId));
    if (cleaned == m_state.settings.*pattern) return;
    m_state.settings.*pattern = cleaned;
    RefreshNamingPreview(kind);
}

// Folder and pattern come straight from the controls, whereas counter, time shift and zone come
// from the state. The import time is read anew on each call.
void SettingsPanel::RefreshNamingPreview(PreviewKind kind) {
    const bool files = kind == PreviewKind::Files;
    PreviewInput input;
    input.folderText = m_controls.Text(files ? ids::kOutputFolder : ids::kThumbnailFolder);
    input.patternText = m_controls.Text(files ? ids::kNamePattern : ids::kThumbnailPattern);
    input.shootingTime = m_startTime;
    input.importTime = CurrentTime();
    input.counter = m_state.counters.m_counter_byday;
    input.timeShift = m_state.settings.m_time_shift;
    input.timeZone = m_state.settings.m_time_zone;
    m_controls.SetText(ids::kStatus, NamingPreviewText(m_start.Texts(), kind, input));
}

void SettingsPanel::ShowText(int textId, MessageIcon icon) { m_messages.Show(m_start.Texts().Text(textId), icon); }

}  // namespace kalvo
