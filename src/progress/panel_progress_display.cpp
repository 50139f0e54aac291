#include "progress/panel_progress_display.h"

namespace kalvo {

PanelProgressDisplay::PanelProgressDisplay(QLabel& bar, QLabel& counter, QImage digits,
                                           const std::atomic<bool>& running)
    : m_bar(bar, running), m_counter(counter, std::move(digits)) {}

}  // namespace kalvo
