/*
 * Moves the main window's settings between the window state and its controls. Show writes the
 * state into the controls; Take reads them back, normalising folders and patterns and bounding the
 * sizes, and ends with Show so that the controls display what was kept. Both walk the same table
 * of check boxes, and the collision rule has a table of its own. The card list goes one way only:
 * Show fills it and Take does not read it.
 */
#include "ui/settings_binding.h"

#include <QComboBox>

#include <algorithm>

#include "app/comma_list.h"
#include "app/decimal_number.h"
#include "app/text_normalization.h"
#include "ui/dialog_controls.h"
#include "ui/main_window_ids.h"

namespace kalvo {

namespace {

constexpr int32_t kSmallestSize = 16;
constexpr int32_t kLargestSize = 3200;

// The member pointer lets one loop in Show and one in Take serve every row, so a further flag of
// ImportSettings needs only a row in the table. The automatic start lies in the window's settings
// and is therefore handled apart.
struct CheckBinding {
    int id;
    bool ImportSettings::*setting;
};

// The check boxes and the input radio buttons of the run's settings, in the binding's order: the two
// radio buttons share a group, so the one shown last wins when the settings check both.
constexpr CheckBinding kChecks[] = {
    {ids::kThumbnails, &ImportSettings::b_thumb},      {ids::kDeleteSources, &ImportSettings::b_deleteok},
    {ids::kTurnPictures, &ImportSettings::b_orientation}, {ids::kEjectAfter, &ImportSettings::b_eject},
    {ids::kQuitAfter, &ImportSettings::b_autoquit},      {ids::kConfirm, &ImportSettings::b_confirm},
    {ids::kAutoDetect, &ImportSettings::b_auto_detect}, {ids::kManualInput, &ImportSettings::b_manual_detect},
};

struct RuleBinding {
    int id;
    CollisionRule rule;
};

// The collision radio buttons. Taken back, the first checked one names the rule, overwriting when none
// is, as the settings store reads the three keys.
constexpr RuleBinding kRules[] = {
    {ids::kAddSerial, CollisionRule::AddSerial},
    {ids::kNoCopy, CollisionRule::NoCopy},
    {ids::kOverwrite, CollisionRule::Overwrite},
};

CollisionRule CheckedRule(const DialogControls& controls) {
    for (const RuleBinding& radio : kRules)
        if (controls.IsChecked(radio.id)) return radio.rule;
    return CollisionRule::Overwrite;
}

std::string Decimal(int32_t value) { return std::to_string(value); }

}  // namespace

SettingsBinding::SettingsBinding(DialogControls& controls, CardListBox::MountFolderOf mountFolderOf)
    : m_controls(controls), m_cardList(controls.MultiLineEdit(ids::kCardList), std::move(mountFolderOf)) {}

// Text without a leading number reads as 0 and gives 16; 5000 gives 3200.
int32_t SettingsBinding::SizeOf(const std::string& text) {
    return std::clamp(ReadDecimalInt(text), kSmallestSize, kLargestSize);
}

void SettingsBinding::Show(const WindowState& state) {
    const ImportSettings& s = state.settings;
    m_controls.SetText(ids::kInputFolders, FormatCommaList(s.indir));
    m_controls.SetText(ids::kOutputFolder, s.outdir);
    m_controls.SetText(ids::kThumbnailFolder, s.thumbdir);
    m_controls.SetText(ids::kNamePattern, s.naming);
    m_controls.SetText(ids::kThumbnailPattern, s.thumbnaming);
    m_cardList.Show(state.cardDirs);
    // Sizes are shown as stored, without the bounds: a stored 5 shows as 5 and becomes 16 at the
    // next Take.
    m_controls.SetText(ids::kThumbnailWidth, Decimal(s.thumbwidth));
    m_controls.SetText(ids::kThumbnailHeight, Decimal(s.thumbheight));
    // The index is the enum's number, so the entries of the drop-down must stand in the order of
    // ThumbMethod's values. Where there is no such control, Take leaves the stored method as it
    // is.
    if (QComboBox* rule = m_controls.DropDown(ids::kSizeRule))
        rule->setCurrentIndex(static_cast<int>(s.thumb_method));
    for (const CheckBinding& check : kChecks) m_controls.SetChecked(check.id, s.*check.setting);
    m_controls.SetChecked(ids::kAutoStart, state.window.b_auto_start);
    for (const RuleBinding& radio : kRules) m_controls.SetChecked(radio.id, s.collision_rule == radio.rule);
}

void SettingsBinding::Take(WindowState& state) {
    ImportSettings& s = state.settings;
    s.indir = NormalizeFolderList(ParseCommaList(m_controls.Text(ids::kInputFolders)));
    s.outdir = NormalizeFolderPath(TrimWhiteSpace(m_controls.Text(ids::kOutputFolder)));
    s.thumbdir = NormalizeFolderPath(TrimWhiteSpace(m_controls.Text(ids::kThumbnailFolder)));
    s.naming = NormalizeNamePattern(m_controls.Text(ids::kNamePattern));
    s.thumbnaming = NormalizeNamePattern(m_controls.Text(ids::kThumbnailPattern));
    s.thumbwidth = SizeOf(m_controls.Text(ids::kThumbnailWidth));
    m_controls.SetText(ids::kThumbnailWidth, Decimal(s.thumbwidth));
    s.thumbheight = SizeOf(m_controls.Text(ids::kThumbnailHeight));
    m_controls.SetText(ids::kThumbnailHeight, Decimal(s.thumbheight));
    if (QComboBox* rule = m_controls.DropDown(ids::kSizeRule))
        s.thumb_method = static_cast<ThumbMethod>(rule->currentIndex());
    for (const CheckBinding& check : kChecks) s.*check.setting = m_controls.IsChecked(check.id);
    state.window.b_auto_start = m_controls.IsChecked(ids::kAutoStart);
    s.collision_rule = CheckedRule(m_controls);
    Show(state);
}

// Takes this one flag and rewrites no control, so text still being typed elsewhere stays as it is
// and is not normalised.
void SettingsBinding::TakeAutoDetect(ImportSettings& settings) const {
    settings.b_auto_detect = m_controls.IsChecked(ids::kAutoDetect);
}

}  // namespace kalvo
