#include "platform/user_locale.h"

#include <gtest/gtest.h>
#include <langinfo.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kalvo {
namespace {

// The locale of the whole process is changed and put back: the variables the C library reads, and
// the C library's own state.
class UserLocaleTest : public testing::Test {
protected:
    void TearDown() override {
        unsetenv("LC_ALL");
        std::setlocale(LC_ALL, "C");
    }

    // Takes the user's locale as if LC_ALL were `locale`.
    void UseLocale(const char* locale) {
        setenv("LC_ALL", locale, 1);
        UseUserLocale();
    }
};

// A decimal comma would change what the texts show ("3,5 Mbytes") and what a number read back means;
// the system's reasons follow the user's language all the same.
TEST_F(UserLocaleTest, MessagesFollowTheUserButNumbersKeepTheirPoint) {
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "scripts/install-deps.sh generates de_DE.UTF-8";
    UseLocale("de_DE.UTF-8");

    char shown[16];
    std::snprintf(shown, sizeof shown, "%3.1lf", 3.5);
    EXPECT_STREQ(shown, "3.5");
    EXPECT_EQ(std::strtod("2.25", nullptr), 2.25);
    EXPECT_STREQ(std::setlocale(LC_MESSAGES, nullptr), "de_DE.UTF-8");
    EXPECT_STRNE(std::strerror(EACCES), "Permission denied");
}

// Every text and name of the program is UTF-8, also where the user's locale says nothing of it.
TEST_F(UserLocaleTest, CharactersAreUtf8UnderEveryLocale) {
    for (const char* locale : {"C", "POSIX", "ja_JP.UTF-8", "xx_NOT.INSTALLED"}) {
        SCOPED_TRACE(locale);
        UseLocale(locale);
        EXPECT_STREQ(nl_langinfo(CODESET), "UTF-8");
    }
}

}  // namespace
}  // namespace kalvo
