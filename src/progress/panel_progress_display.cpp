#include "progress/panel_progress_display.h"

#include <utility>

namespace kalvo {

PanelProgressDisplay::PanelProgressDisplay(QLabel& strip, QString logoPath, QLabel& bar, QLabel& counter,
                                           QImage digits, std::function<bool()> running)
    : m_strip(strip, std::move(logoPath)), m_bar(bar, std::move(running)), m_counter(counter, std::move(digits)) {}

}  // namespace kalvo
