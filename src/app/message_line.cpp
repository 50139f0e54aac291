/*
 * Adds the icon's number to the first kind text's number, so both must keep the same order.
 */
#include "app/message_line.h"

#include "app/builtin_strings.h"
#include "engine/model/text_source.h"

namespace kalvo {

std::string MessageLine(const TextSource& texts, MessageIcon icon, const std::string& body) {
    return "Kalvo " + texts.Format(kFirstMessageKindText + static_cast<int>(icon), {}) + ": " + body;
}

}  // namespace kalvo
