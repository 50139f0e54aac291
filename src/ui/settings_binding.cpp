#include "ui/settings_binding.h"

#include <QComboBox>

#include <algorithm>

#include "app/decimal_number.h"
#include "app/text_normalization.h"
#include "ui/dialog_controls.h"
#include "ui/main_window_ids.h"

namespace kalvo {

namespace {

constexpr int32_t kSmallestSize = 16;
constexpr int32_t kLargestSize = 3200;

struct CheckBinding {
    int id;
    int32_t ImportSettings::*setting;
};

// The check boxes and radio buttons, in the binding's order.
constexpr CheckBinding kChecks[] = {
    {ids::kThumbnails, &ImportSettings::b_thumb},      {ids::kDeleteSources, &ImportSettings::b_deleteok},
    {ids::kTurnPictures, &ImportSettings::b_orientation}, {ids::kEjectAfter, &ImportSettings::b_eject},
    {ids::kQuitAfter, &ImportSettings::b_autoquit},      {ids::kConfirm, &ImportSettings::b_confirm},
    {ids::kAutoStart, &ImportSettings::b_auto_start},    {ids::kAutoDetect, &ImportSettings::b_auto_detect},
    {ids::kManualInput, &ImportSettings::b_manual_detect}, {ids::kAddSerial, &ImportSettings::b_add_serial},
    {ids::kNoCopy, &ImportSettings::b_nocopy},           {ids::kOverwrite, &ImportSettings::b_overwrite},
};

std::string Decimal(int32_t value) { return std::to_string(value); }

}  // namespace

int32_t SettingsBinding::SizeOf(const std::string& text) {
    return std::clamp(ReadDecimalInt(text), kSmallestSize, kLargestSize);
}

void SettingsBinding::Show(const ImportSettings& s, const StringList& cardDirs) {
    m_controls.SetText(ids::kInputFolders, s.indir);
    m_controls.SetText(ids::kOutputFolder, s.outdir);
    m_controls.SetText(ids::kThumbnailFolder, s.thumbdir);
    m_controls.SetText(ids::kNamePattern, s.naming);
    m_controls.SetText(ids::kThumbnailPattern, s.thumbnaming);
    m_controls.SetText(ids::kCardList, JoinList(cardDirs, ","));
    m_controls.SetText(ids::kThumbnailWidth, Decimal(s.thumbwidth));
    m_controls.SetText(ids::kThumbnailHeight, Decimal(s.thumbheight));
    if (QComboBox* rule = m_controls.DropDown(ids::kSizeRule)) rule->setCurrentIndex(s.thumb_method);
    for (const CheckBinding& check : kChecks) m_controls.SetChecked(check.id, s.*check.setting != 0);
}

void SettingsBinding::Take(ImportSettings& s, const StringList& cardDirs) {
    s.indir = NormalizeFolderList(m_controls.Text(ids::kInputFolders));
    s.outdir = NormalizeFolderPath(TrimWhiteSpace(m_controls.Text(ids::kOutputFolder)));
    s.thumbdir = NormalizeFolderPath(TrimWhiteSpace(m_controls.Text(ids::kThumbnailFolder)));
    s.naming = NormalizeNamePattern(m_controls.Text(ids::kNamePattern));
    s.thumbnaming = NormalizeNamePattern(m_controls.Text(ids::kThumbnailPattern));
    s.thumbwidth = SizeOf(m_controls.Text(ids::kThumbnailWidth));
    m_controls.SetText(ids::kThumbnailWidth, Decimal(s.thumbwidth));
    s.thumbheight = SizeOf(m_controls.Text(ids::kThumbnailHeight));
    m_controls.SetText(ids::kThumbnailHeight, Decimal(s.thumbheight));
    if (QComboBox* rule = m_controls.DropDown(ids::kSizeRule)) s.thumb_method = rule->currentIndex();
    for (const CheckBinding& check : kChecks) s.*check.setting = m_controls.IsChecked(check.id) ? 1 : 0;
    Show(s, cardDirs);
}

}  // namespace kalvo
