#include "app/resource_source.h"

#include <gtest/gtest.h>

#include "app/builtin_dialogs.h"
#include "app/string_table.h"
#include "support/temp_dir.h"

namespace kalvo {
namespace {

using test::TempDir;
using test::WriteTextFile;

constexpr const char* kEnglishSizeDialog =
    "[dialog 153]\ncaption\tWindow size\nsize\t187\t44\nfont\tMS UI Gothic\t9\n"
    "control\t1090\tcheckbox\t12\t9\t78\t10\t-\tSmall window\n"
    "control\t1\tbutton\t130\t7\t50\t14\tdefault\tOK\n"
    "control\t2\tbutton\t130\t24\t50\t14\t-\tCancel\n";

class DialogLookupTest : public ::testing::Test {
protected:
    bool Load(const std::string& body) {
        EXPECT_TRUE(
            WriteTextFile(m_dir / kEnglishModule, "KALVO-RESOURCES 1\n[strings]\n105\tStop\n" + body));
        return m_source.LoadLanguageModule(kEnglishModule, m_table);
    }

    TempDir m_dir;
    ResourceSource m_source{m_dir.Path() + "/"};
    StringTable m_table;
};

TEST_F(DialogLookupTest, WithoutAModuleTheProgramsOwnTemplatesServe) {
    for (int number : kDialogNumbers) EXPECT_EQ(m_source.Dialog(number), BuiltInDialog(number)) << number;
    EXPECT_EQ(m_source.Dialog(101), nullptr);
}

TEST_F(DialogLookupTest, ATemplateTheModuleLacksIsTheProgramsOwn) {
    ASSERT_TRUE(Load(kEnglishSizeDialog));
    ASSERT_NE(m_source.Module(), nullptr);
    ASSERT_NE(m_source.Dialog(153), nullptr);
    EXPECT_EQ(m_source.Dialog(153)->caption, "Window size");
    EXPECT_EQ(m_source.Dialog(102), BuiltInDialog(102));
    EXPECT_EQ(m_table.Text(105), "Stop");
}

TEST_F(DialogLookupTest, AModuleWithABrokenDialogIsIgnoredWhole) {
    std::string broken = kEnglishSizeDialog;
    broken.replace(broken.find("checkbox"), 8, "tickbox");
    EXPECT_TRUE(Load(broken));
    EXPECT_EQ(m_source.Module(), nullptr);
    EXPECT_EQ(m_source.Dialog(153), BuiltInDialog(153));
    EXPECT_EQ(m_table.Text(105), "中止");
}

}  // namespace
}  // namespace kalvo
