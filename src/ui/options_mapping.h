#pragma once

#include <cstdint>
#include <string_view>

#include "app/window_settings.h"
#include "engine/model/import_settings.h"
#include "ui/options_values.h"

namespace kalvo {

// The rules between the settings records and the options dialog's values, free of widgets.
//
// A slider is a track bar from 0 to 100. The periods are spread over it linearly and both
// directions cut towards zero, so a position taken back and shown again stays where it is, while a
// period between two steps falls to the step below: 1500 ms shows as position 12 and comes back as
// 1480 ms, 45 ms as 14 and 44 ms, 47 ms as 15 and 46 ms. Settings beyond the ends of a slider show
// at its end, as the track bar holds no other position.
class OptionsMapping {
public:
    static constexpr int kTrackMinimum = 0;
    static constexpr int kTrackMaximum = 100;
    // The digit count of serial numbers that the dialog lets through.
    static constexpr int kFewestDigits = 1;
    static constexpr int kMostDigits = 6;

    // Card polling period, 1000..5000 ms over the track.
    static int DetectPosition(int32_t detectTime);
    static int32_t DetectTime(int position);
    // Strip and scene periods, 16..216 ms over the track.
    static int PeriodPosition(int32_t period);
    static int32_t Period(int position);
    // JPEG qualities are positions as they are.
    static int QualityPosition(int32_t quality);
    static int32_t Quality(int position);

    // The digit count a text of the digit edit stands for: its leading decimal integer after any
    // blanks (0 when it holds none), brought into 1..6.
    static int32_t SerialDigits(std::string_view text);

    // The values the dialog opens with.
    static OptionsValues ValuesOf(const ImportSettings& settings, const WindowSettings& window);
    // Copies the values into `settings` and `window` after OK, the extension list normalised again.
    static void CopyBack(const OptionsValues& values, ImportSettings& settings, WindowSettings& window);
};

}  // namespace kalvo
