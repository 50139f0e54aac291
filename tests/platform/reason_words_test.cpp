#include "platform/reason_words.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/file_fault_point.h"

namespace kalvo {
namespace {

class ReasonWordsTest : public testing::Test {
protected:
    void TearDown() override { SetReasonWords({}); }
};

// The words given replace the English ones, a path or command takes the place of "%s", and a word
// left empty (a module that lacks it) stays English rather than vanishing from the reason.
TEST_F(ReasonWordsTest, GivenWordsReplaceTheEnglishOnesWithTheirArgument) {
    std::vector<std::string> words(kReasonWordCount);
    words[static_cast<size_t>(ReasonWord::CopyingTo)] = "%s をコピー中、コピー先";
    words[static_cast<size_t>(ReasonWord::CreatingFolder)] = "フォルダの作成中";
    SetReasonWords(words);

    errno = ENOTDIR;
    EXPECT_EQ(FileErrorText(ReasonWord::CopyingTo, "/out/b", "/card/a"),
              "/card/a をコピー中、コピー先 /out/b: Not a directory");
    errno = EACCES;
    EXPECT_EQ(FileErrorText(ReasonWord::CreatingFolder, "/out"), "フォルダの作成中 /out: Permission denied");
    EXPECT_EQ(ReasonText(ReasonWord::CopyNotEqual, "/card/a"), "the copy does not read back equal to /card/a");

    SetReasonWords({});
    EXPECT_EQ(ReasonText(ReasonWord::CopyingTo, "/card/a"), "while copying /card/a to");
}

}  // namespace
}  // namespace kalvo
