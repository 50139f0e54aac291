/*
 * Keeps the program's six dialogs as data: a size, a font, styles and a list of control rows for
 * each, looked up by the dialog's number. Small builder functions return one template each,
 * writing their rows through a shared helper, and the lookup at the end gathers the results in a
 * table on its first call and hands out pointers into it. No window is made here; a dialog builder
 * turns a template into controls. Code elsewhere reaches controls by the ids in the rows, so an id
 * or a kind must change together with the code that asks for it.
 */
#include "app/builtin_dialogs.h"

namespace kalvo {

namespace {

using K = ControlKind;
using S = ControlStyle;
using D = DialogStyle;
// For rows that no code needs to find again: labels, group boxes, icons and the bitmap. Many rows
// of one dialog share it, so it can't single out a control; a row whose text or state is to change
// at run time needs an id of its own.
constexpr int kNone = kNoControlId;

// One row of a template table: id, kind, caption, rectangle, styles, and where the kind has them the
// edit's length limit, the picture's number or the list's entries.
ControlTemplate C(int id, ControlKind kind, const char* caption, DialogRect rect, FlagSet<S> styles = {},
                  int maxLength = 0, int imageNumber = 0, std::vector<std::string> items = {}) {
    // Filled field by field, so the argument order of the rows does not depend on the order of the
    // struct's members, and a member not set here keeps its own default.
    ControlTemplate control;
    control.id = id;
    control.kind = kind;
    control.caption = caption;
    // Left, top, width and height, measured from the dialog's corner even for a control that lies
    // inside a group box.
    control.rect = rect;
    control.styles = styles;
    control.maxLength = maxLength;
    // The optional arguments are positional, so a picture row has to write out the two before it:
    // the icon rows end in {}, 0, 128, which is no styles, no length limit, picture 128.
    control.imageNumber = imageNumber;
    // The list came in by value, so it can be moved instead of copied. Its order is the order of
    // the entries, and code that works with an entry's index depends on it.
    control.items = std::move(items);
    return control;
}

// The leading values are the number, title, width, height, font, font size and styles, followed by
// the rows. Edit 1088 has an empty caption because its text is not known here; being a read-only
// edit without a border, it looks like a label.
DialogTemplate AboutDialog() {
    return {100,
            "Kalvo について",
            263,
            55,
            "MS UI Gothic",
            9,
            {D::ModalFrame, D::SystemMenu},
            {
                C(kNone, K::Icon, "", {11, 10, 20, 20}, {}, 0, 128),
                C(1088, K::Edit, "", {50, 9, 178, 12}, {S::ReadOnly, S::NoBorder}),
                C(kNone, K::Static, "Copyright (C) The Kalvo authors", {40, 34, 160, 8}),
                C(1, K::PushButton, "OK", {209, 32, 50, 14}, {S::DefaultButton}),
            }};
}

// Here id 1 is the exit button, while the default button is 1001, which starts the run; code must
// not take id 1 for a plain OK. Row order carries meaning for the radio buttons: 1035 starts a set
// that 1036 belongs to, although other controls stand between them, and 1030 starts the next one
// with 1031 and 1039. The right-hand column fits exactly: 1018 ends at 447 where the bitmap
// begins, and the bitmap ends at 240 + 87 = 327 and 447 + 12 = 459, the dialog's own size.
DialogTemplate MainDialog() {
    return {
        102,
        "Kalvo",
        327,
        459,
        "MS UI Gothic",
        9,
        {D::SystemMenu, D::MinimizeBox, D::AcceptFiles, D::AppWindow},
        {
            C(1, K::PushButton, "終了(&X)", {185, 5, 48, 14}),
            C(1043, K::PushButton, "?", {170, 5, 10, 14}),
            C(kNone, K::Icon, "", {4, 0, 20, 20}, {}, 0, 128),
            C(kNone, K::Static, "メモリカードからJPEGファイルなどを\n改名しつつコピーします。",
              {45, 5, 121, 17}),
            C(1000, K::ProgressBar, "", {10, 20, 38, 13}, {S::Hidden}),
            C(1066, K::CheckBox, "処理内容の事前確認", {100, 25, 80, 10}),
            C(1019, K::CheckBox, "実行後に終了", {180, 25, 55, 10}),
            C(kNone, K::GroupBox, "ファイル入力元", {5, 35, 233, 115}),
            C(1097, K::CheckBox, "自動実行", {190, 44, 42, 10}),
            C(1035, K::RadioButton, "メモリカードディレクトリを自動認識させる", {10, 45, 134, 10},
              {S::GroupStart}),
            C(1048, K::Static, "", {10, 55, 183, 46}, {S::NotifyClicks, S::BlackFrame}),
            C(1037, K::Edit, "", {195, 55, 35, 28}, {S::MultiLine, S::ReadOnly}),
            C(1041, K::PushButton, "イジェクト", {195, 85, 35, 15}),
            C(1036, K::RadioButton, "手動で設定する(配下ディレクトリから常に収集「,」区切りで複数記述可能)",
              {8, 105, 229, 10}),
            C(1004, K::Edit, "", {20, 115, 150, 15}),
            C(1051, K::PushButton, "クリア", {172, 115, 30, 14}),
            C(1047, K::PushButton, "追加...", {202, 115, 30, 14}),
            C(1008, K::CheckBox, "元ファイルを削除", {10, 135, 66, 10}),
            C(1014, K::CheckBox, "メモリカードをコピー後にイジェクト", {80, 135, 130, 10}, {S::MultiLine}),
            C(kNone, K::GroupBox, "出力", {5, 155, 231, 193}),
            C(kNone, K::Static, "出力先ディレクトリ\n命名法", {10, 165, 55, 16}),
            C(1003, K::Edit, "", {66, 165, 149, 13}),
            C(1049, K::PushButton, "...", {216, 165, 12, 14}),
            C(kNone, K::Static, "ファイル命名法", {10, 185, 45, 8}),
            C(1020, K::Edit, "", {66, 179, 149, 13}),
            C(1092, K::PushButton, "?", {8, 195, 9, 14}),
            C(kNone, K::Static,
              "命名法:撮影日時が2005年2月14日12:34:59の場合、%Y=2005,%y=05,%m=02,%d=14%H=12,%M=34,%S=59に"
              "置換される。 "
              "EXIFヘッダがない場合はタイムスタンプを利用。ディレクトリ命名にも適用可。%o=元名前",
              {20, 193, 210, 32}),
            C(1093, K::PushButton, "?", {216, 214, 9, 14}, {S::Hidden}),
            C(kNone, K::GroupBox, "サムネイル出力", {10, 225, 220, 60}),
            C(1009, K::CheckBox, "サムネイルを作成", {13, 235, 66, 10}),
            C(1010, K::Edit, "", {80, 233, 18, 12}),
            C(kNone, K::Static, "x", {99, 236, 8, 8}),
            C(1013, K::Edit, "", {108, 233, 18, 12}),
            C(kNone, K::Static, "ピクセル", {127, 236, 25, 8}),
            C(1094, K::DropDownList, "", {153, 234, 55, 104}, {}, 0, 0,
              {"幅を統一", "高さを統一", "幅x高さを統一"}),
            C(1095, K::Static, "", {209, 234, 20, 12}, {S::NotifyClicks, S::GrayFrame}),
            C(kNone, K::Static, "出力先ディレクトリ\n命名法", {13, 251, 53, 16}),
            C(1005, K::Edit, "", {66, 251, 149, 13}),
            C(1050, K::PushButton, "...", {216, 251, 12, 14}),
            C(kNone, K::Static, "ファイル命名法", {15, 271, 45, 8}),
            C(1021, K::Edit, "", {66, 265, 149, 13}),
            C(kNone, K::GroupBox, "ファイル名重複時の処理", {10, 290, 220, 25}),
            C(1030, K::RadioButton, "シリアルナンバを付加", {15, 300, 80, 10}, {S::GroupStart}),
            C(1031, K::RadioButton, "コピーしない", {100, 300, 52, 10}),
            C(1039, K::RadioButton, "上書き(非推奨)", {165, 300, 60, 10}),
            C(kNone, K::GroupBox, "画像処理(JPEGのみ適用)", {10, 320, 220, 25}),
            C(1012, K::CheckBox, "オリエンテーション属性による画像回転", {15, 330, 128, 10}),
            C(1011, K::CheckBox, "自動コントラスト調整", {144, 330, 76, 10}, {S::Hidden, S::Disabled}),
            C(1023, K::Static, "", {5, 350, 233, 14}, {S::BlackFrame}),
            C(1075, K::Static, "", {5, 366, 40, 28}, {S::BlackFrame}),
            // Eight lines: the longest summary, with serial numbers and skipped files.
            C(1006, K::Static, "", {48, 368, 189, 68}),
            C(1040, K::Static, "", {5, 397, 37, 21}),
            C(1061, K::PushButton, "オプション...", {6, 440, 48, 14}),
            C(1015, K::PushButton, "設定保存(&S)", {56, 440, 48, 14}),
            C(1022, K::PushButton, "中止", {121, 440, 48, 14}),
            C(1001, K::PushButton, "実行(&C)", {171, 440, 65, 14}, {S::DefaultButton, S::CaptionTop}),
            C(1018, K::Static, "", {240, 0, 87, 447}, {S::NotifyClicks, S::BlackFrame}),
            C(kNone, K::Bitmap, "", {240, 447, 87, 12}, {}, 0, 145),
        }};
}

// The up-down 1070 names no partner, only AutoBuddy, so its row should stay directly after edit
// 1071; its left edge, 130, is that edit's right edge, 105 + 25. Moving a group box does not move
// what it frames, so the rows inside need the same shift. The sliders carry no range: the captions
// beside 1052 promise 1 to 5 seconds as fixed text, and the code that sets the range has to agree
// with them.
DialogTemplate OptionsDialog() {
    return {
        103,
        "オプション",
        303,
        417,
        "MS UI Gothic",
        9,
        {D::ModalFrame, D::SystemMenu},
        {
            C(kNone, K::GroupBox, "メモリカード自動検出", {5, 7, 295, 28}),
            C(kNone, K::Static, "検出間隔", {25, 20, 37, 9}, {S::RightAligned}),
            C(kNone, K::Static, "短い(1秒)", {70, 20, 29, 8}),
            C(1052, K::Slider, "", {105, 15, 142, 15}, {S::NoTicks}),
            C(kNone, K::Static, "長い(5秒)", {250, 20, 29, 8}),
            C(kNone, K::GroupBox, "コピー処理進捗", {5, 40, 295, 80}),
            C(kNone, K::Static, "サムネイル画像の更新間隔", {10, 55, 81, 8}, {S::RightAligned}),
            C(kNone, K::Static, "短い(高負荷)", {70, 65, 39, 8}),
            C(1056, K::Slider, "", {105, 50, 142, 15}, {S::NoTicks}),
            C(kNone, K::Static, "長い(低負荷)", {250, 65, 39, 8}),
            C(kNone, K::Static, "3Dオブジェクト更新間隔", {10, 80, 82, 8}, {S::RightAligned}),
            C(1057, K::Slider, "", {105, 74, 142, 16}, {S::NoTicks}),
            C(1058, K::CheckBox, "進捗用サムネイル画像をバイリニア補間する(高負荷・高画質)",
              {20, 95, 200, 10}, {S::MultiLine}),
            C(1074, K::CheckBox, "フライングサムネイルとヒストグラムを表示する(高負荷)", {20, 105, 175, 10}),
            C(kNone, K::GroupBox, "入力", {5, 125, 295, 51}),
            C(kNone, K::Static, "入力ファイル拡張子\n「,」で区切って記述\n", {25, 135, 61, 16}),
            C(1068, K::Edit, "", {87, 135, 202, 12}, {}, 256),
            C(1096, K::CheckBox, "メモリカードの\\DCIMフォルダ以外からもコピーする", {24, 158, 166, 10}),
            C(kNone, K::GroupBox, "出力", {5, 179, 295, 170}),
            C(kNone, K::GroupBox, "JPEG生成時の品質設定", {10, 192, 285, 55}),
            C(kNone, K::Static, "画像処理系機能による出力", {15, 207, 81, 10}, {S::RightAligned}),
            C(kNone, K::Static, "低", {100, 217, 8, 8}),
            C(1059, K::Slider, "", {105, 202, 142, 15}, {S::NoTicks}),
            C(kNone, K::Static, "高", {250, 217, 8, 8}),
            C(kNone, K::Static, "サムネイルJPEG出力", {33, 227, 64, 8}, {S::RightAligned}),
            C(1060, K::Slider, "", {105, 227, 142, 15}, {S::NoTicks}),
            C(kNone, K::GroupBox, "「シリアルナンバを付加」設定時の書式とオプション", {10, 252, 285, 25}),
            C(kNone, K::Static, "区切り文字列", {15, 262, 41, 8}),
            C(1072, K::Edit, "", {60, 262, 20, 12}, {}, 255),
            C(kNone, K::Static, "桁数", {85, 262, 15, 8}),
            C(1071, K::Edit, "", {105, 262, 25, 12}, {}, 1),
            C(1070, K::UpDown, "", {130, 262, 9, 12},
              {S::AutoBuddy, S::BuddyInt, S::ArrowKeys, S::NoThousands, S::AttachRight}),
            C(1089, K::CheckBox, "非重複でもシリアルナンバ1を付加する", {155, 262, 127, 10}),
            C(kNone, K::GroupBox, "拡張子の大文字・小文字変換設定", {10, 282, 285, 30}),
            C(1079, K::RadioButton, "大文字に変換", {15, 292, 57, 10}, {S::GroupStart}),
            C(1080, K::RadioButton, "小文字に変換", {80, 292, 57, 10}),
            C(1081, K::RadioButton, "大小の変換はしない", {145, 292, 75, 10}),
            C(1083, K::CheckBox,
              "スマートコピー(推奨)\n - 重複時上書き設定でファイル内容同一ならコピーをスキップ\n"
              " - 重複時シリアルナンバ付加設定でファイル内容同一のものを発見したらコピーをスキップ",
              {10, 317, 275, 25}, {S::MultiLine, S::CaptionTop}),
            C(kNone, K::GroupBox, "Lumra との連携", {5, 357, 290, 32}),
            C(1085, K::CheckBox, "Lumra と連携する", {10, 367, 68, 10}),
            C(kNone, K::Static, "Lumra.exe の\n所在場所", {80, 365, 42, 16}),
            C(1086, K::Edit, "", {124, 368, 146, 15}, {S::ReadOnly}),
            C(1087, K::PushButton, "...", {273, 368, 15, 14}),
            C(1, K::PushButton, "OK", {190, 395, 50, 14}, {S::DefaultButton}),
            C(2, K::PushButton, "キャンセル", {245, 395, 50, 14}),
        }};
}

// The only template without a system menu, which leaves the two buttons as the visible ways out: 1
// goes on, 2 stops. As 1 is the default, Enter means go on. List 1067 is described by its styles
// alone; its columns and rows have to be added once the control exists.
DialogTemplate ConfirmDialog() {
    return {
        104,
        "処理内容の確認",
        481,
        450,
        "ＭＳ Ｐゴシック",
        9,
        {D::ModalFrame, D::Centered, D::Foreground},
        {
            C(kNone, K::Static, "続行すると以下のようにファイルを処理します。よろしいですか?",
              {7, 7, 229, 13}),
            C(1067, K::ListView, "", {5, 25, 470, 380}, {S::ReportView, S::NoSortHeader, S::Border}),
            C(kNone, K::Static,
              "- "
              "このウィンドウを次回から出現させないためには「処理内容の確認」チェックボックスをオフにします",
              {5, 415, 322, 10}),
            C(kNone, K::Static, "- ファイル名重複チェックはコピー実行時に行います", {5, 430, 204, 10}),
            C(1, K::PushButton, "続行", {365, 430, 50, 14}, {S::DefaultButton}),
            C(2, K::PushButton, "中止", {420, 430, 50, 14}),
            C(1064, K::Static, "", {422, 5, 57, 12}, {S::Hidden}),
        }};
}

// The second label tells the user that the choice takes effect after a restart, so that text must
// change if the size is ever switched at once.
DialogTemplate WindowSizeDialog() {
    return {153,
            "ウィンドウサイズの切替",
            187,
            44,
            "MS UI Gothic",
            9,
            {D::ModalFrame, D::SystemMenu},
            {
                C(1090, K::CheckBox, "ウィンドウを小さくする", {12, 9, 78, 10}),
                C(kNone, K::Static, "- Kalvo 再起動から有効です", {11, 25, 87, 8}),
                C(1, K::PushButton, "OK", {130, 7, 50, 14}, {S::DefaultButton}),
                C(2, K::PushButton, "キャンセル", {130, 24, 50, 14}),
            }};
}

// Edit 1091 covers nearly the whole dialog, 187 of 188 in width and the full height, and both
// buttons lie within its rectangle, so they would sit over the text if they were shown. The help
// text itself is not part of the template.
DialogTemplate NamingHelpDialog() {
    return {154,
            "命名規則とは?",
            188,
            163,
            "ＭＳ ゴシック",
            9,
            {D::ToolWindow, D::SystemMenu},
            {
                C(1091, K::Edit, "", {0, 0, 187, 163},
                  {S::MultiLine, S::ReadOnly, S::VerticalScroll, S::SunkenEdge}),
                // Hidden, they only let Enter and Esc end the window.
                C(1, K::PushButton, "OK", {141, 77, 16, 6}, {S::Hidden}),
                C(2, K::PushButton, "ｷｬﾝｾﾙ", {147, 85, 14, 8}, {S::Hidden}),
            }};
}

}  // namespace

// The result points into a table shared by all callers: it is not theirs to free and stays valid
// until the program's static objects are destroyed. An unknown number gives null, so test the
// result before using it.
const DialogTemplate* BuiltInDialog(int number) {
    // Built once, on the first call, and the language makes that safe even when two threads call
    // at the same moment. A new dialog can be found only after its function is added here; its
    // place in the list does not matter.
    static const DialogTemplate kDialogs[] = {AboutDialog(),   MainDialog(),       OptionsDialog(),
                                              ConfirmDialog(), WindowSizeDialog(), NamingHelpDialog()};
    // By reference, because the address of the entry is returned; a copy would be gone when the
    // loop ends. The first match wins, so a number used twice would hide the later dialog.
    for (const DialogTemplate& dialog : kDialogs) {
        if (dialog.number == number) return &dialog;
    }
    // The numbers have gaps: 101, for instance, ends up here, as do those between 104 and 153.
    return nullptr;
}

}  // namespace kalvo
