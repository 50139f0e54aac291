/*
 * Runs LocalPathOfFileUri over a table of URIs and compares each answer with the decoded path, or
 * with std::nullopt where the text is no usable local file URI.
 */
#include "app/file_uri.h"

#include <gtest/gtest.h>

namespace kalvo {
namespace {

// Escapes are decoded byte by byte: %E5%86%99 gives the three UTF-8 bytes of one character, and
// %2f gives a slash like a written one.
TEST(LocalPathOfFileUriTest, LocalFileUrisGiveTheirDecodedPath) {
    struct Case {
        const char* word;
        std::optional<std::string> path;
    } cases[] = {
        {"file:///media/kai/EOS_DIGITAL", "/media/kai/EOS_DIGITAL"},
        {"file:///media/kai/NIKON%20D750/", "/media/kai/NIKON D750/"},
        {"File://localhost/mnt/card", "/mnt/card"},
        {"file:///run/user/1000/gvfs/mtp:host=Google_Pixel_7/Internal%20shared%20storage",
         "/run/user/1000/gvfs/mtp:host=Google_Pixel_7/Internal shared storage"},
        {"file:///media/%E5%86%99%E7%9C%9F", "/media/写真"},
        {"file:///a%2fb", "/a/b"},
        {"file:///", "/"},
        // Not local, not a file URI, or not decodable.
        {"file://nas/photos", std::nullopt},
        {"file://", std::nullopt},
        {"file:/media/card", std::nullopt},
        {"mtp://Google_Pixel_7/", std::nullopt},
        {"/media/card", std::nullopt},
        {"file:///media/100%", std::nullopt},
        {"file:///media/%4", std::nullopt},
        {"file:///media/%zz", std::nullopt},
        {"file:///media/a%00b", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // The optionals themselves are compared, so an empty string would not pass for a refusal.
        EXPECT_EQ(LocalPathOfFileUri(c.word), c.path);
    }
}

}  // namespace
}  // namespace kalvo
