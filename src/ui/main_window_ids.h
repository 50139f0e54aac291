/*
 * Gives the window's code its names for the controls and menu commands it handles. The code looks
 * controls up by these numbers and passes over those it does not find, so a number that differs
 * from the template's leaves a control without its handler and reports no error.
 */
#pragma once

// The control numbers of the main window's template, and its window-menu commands.
namespace kalvo::ids {

constexpr int kExit = 1;
constexpr int kExecute = 1001;
constexpr int kHiddenProgress = 1000;
constexpr int kOutputFolder = 1003;
constexpr int kInputFolders = 1004;
constexpr int kThumbnailFolder = 1005;
constexpr int kStatus = 1006;
constexpr int kDeleteSources = 1008;
constexpr int kThumbnails = 1009;
constexpr int kThumbnailWidth = 1010;
constexpr int kTurnPictures = 1012;
constexpr int kThumbnailHeight = 1013;
constexpr int kEjectAfter = 1014;
constexpr int kSave = 1015;
constexpr int kStrip = 1018;
constexpr int kQuitAfter = 1019;
constexpr int kNamePattern = 1020;
constexpr int kThumbnailPattern = 1021;
constexpr int kAbort = 1022;
constexpr int kProgressBar = 1023;
constexpr int kAddSerial = 1030;
constexpr int kNoCopy = 1031;
constexpr int kAutoDetect = 1035;
constexpr int kManualInput = 1036;
constexpr int kCardList = 1037;
constexpr int kOverwrite = 1039;
constexpr int kFileCount = 1040;
constexpr int kEject = 1041;
constexpr int kHelp = 1043;
constexpr int kAddInput = 1047;
constexpr int kScene = 1048;
constexpr int kBrowseOutput = 1049;
constexpr int kBrowseThumbnails = 1050;
constexpr int kRemoveInput = 1051;
constexpr int kOptions = 1061;
constexpr int kConfirm = 1066;
constexpr int kCounterPanel = 1075;
constexpr int kNamingHelp = 1092;
// A second button for the same help: the window gives it the handler and the tip of kNamingHelp.
constexpr int kNamingHelpToo = 1093;
constexpr int kSizeRule = 1094;
constexpr int kPadSwatch = 1095;
constexpr int kAutoStart = 1097;

// Window-menu commands.
constexpr int kMenuAbout = 16;
// RunMenuCommand switches on these values, so they must differ from one another; two equal ones
// would not compile as case labels.
constexpr int kMenuOptions = 32;
constexpr int kMenuSave = 48;
constexpr int kMenuAbort = 64;
constexpr int kMenuExecute = 80;
constexpr int kMenuWindowSize = 81;
constexpr int kMenuHelpPage = 82;

}  // namespace kalvo::ids
