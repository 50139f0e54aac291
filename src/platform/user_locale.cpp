/*
 * Applies the environment's locale first, then the exceptions, since setting LC_ALL later would
 * undo them.
 */
#include "platform/user_locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>

namespace kalvo {

void UseUserLocale() {
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace kalvo
