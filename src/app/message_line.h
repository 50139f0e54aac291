#pragma once

#include <string>

#include "engine/model/run_questions.h"

namespace kalvo {

class TextSource;

// A message as the programs print it on standard error: "Kalvo", the kind of message `icon` stands
// for in the language of `texts` ("Kalvo 警告: ", "Kalvo warning: "), then `body`.
std::string MessageLine(const TextSource& texts, MessageIcon icon, const std::string& body);

}  // namespace kalvo
