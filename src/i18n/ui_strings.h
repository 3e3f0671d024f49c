/*
 * Names the main window's text numbers, from menus and pages to dialogs and file filters, in the
 * 1000-based form that Messages::text reduces modulo 1000.
 */
#pragma once
// Numbers of the main window's texts in the string tables (the English
// number; the other languages add their block's offset).
#include "i18n/messages.h"

namespace tamrel::ui {

// Values reduce to n 1–115, 159–160, 190–198 and 409–410; the UI row is loaded second, after the
// script-error row, so a clash with that row loses and a clash with any later row wins.
enum Text : int {
    // Values start at 1001 because 1000 would reduce to n 0, the terminator value, and such an
    // entry would end Load's walk.
    kMenuScript = 1001, kMenuNew = 1002, kMenuOpen = 1003, kMenuReopen = 1004, kMenuProcOpen = 1005,
    kPageGeneral = 1006, kMenuSave = 1007, kMenuSaveAs = 1008, kMenuPauseCurrent = 1009, kMenuPauseAll = 1010,
    kMenuExit = 1011, kMenuExitWoSave = 1012, kMenuMacros = 1013, kMenuSettings = 1014, kMenuScriptHelp = 1015,
    kMenuHistory = 1016, kMenuAbout = 1017, kMenuSaveOptions = 1018, kMenuSaveOnExit = 1019,
    kMenuShowRunning = 1020, kMenuShowFileNames = 1021, kMenuMinToTray = 1022, kMenuLanguage = 1023,
    kMenuLangDefault = 1024, kMenuLangRus = 1025, kMenuLangEng = 1026, kMenuLangPor = 1027,
    kMenuStopUnknown = 1028, kMenuPauseOnClientClose = 1029, kMenuShowProcessing = 1030, kMenuShowTimer = 1031,
    kMenuLockOnStartup = 1032, kMenuShowAllWindows = 1033, kPageScript = 1034, kMenuFont = 1035,
    kMenuAddSpaces = 1036, kMenuSelColor = 1037, kMenuShowCoords = 1038, kMenuRelative = 1039,
    kMenuAbsolute = 1040, kMenuHideOnMaximize = 1041, kMenuRecord = 1042, kMenuRecordStop = 1043,
    kMenuPlay = 1044, kHintDelay = 1045, kButtonLoad = 1046, kLabelMs = 1047, kCheckStep = 1048,
    kPageMisc = 1049, kMenuCut = 1050, kMenuCopy = 1051, kMenuPaste = 1052, kMenuUndo = 1053,
    kMenuMaximize = 1054, kMenuMinimize = 1055, kGroupVariables = 1056, kGroupTime = 1057,
    kGroupCharParams = 1058, kGroupLastObjects = 1059, kPageHotkeys = 1060, kItemTarget = 1061,
    kGroupFunctions = 1062, kGroupGet = 1063, kGroupMouse = 1064, kGroupCycles = 1065, kGroupConditions = 1066,
    kGroupSubPrograms = 1067, kGroupScripts = 1068, kGroupPrograms = 1069, kLabelPoint = 1070,
    kLabelColor = 1071, kCheckInsertXY = 1072, kCheckInsertXYabs = 1073, kCheckInsertColor = 1074,
    kHintEditor = 1075, kPageAdd = 1076, kTitleLoadScript = 1078, kTitleSaveScript = 1079,
    kTitleLoadProcedures = 1080, kAskClearScript = 1081, kNoticeNoWorkWindow = 1082, kNoWorkWindow = 1083,
    kSetKey = 1084, kErrorOnExit = 1085, kErrorLoadingHotkeys = 1086, kErrorLoadingScriptHotkeys = 1087,
    kDefaultLanguageSelected = 1088, kEditorCaption = 1089, kTrayClose = 1090, kLabelClientVersion = 1091,
    kLabelTabSize = 1092, kLabelDefaultDelay = 1093, kLabelEmptyDelay = 1094, kLabelSendExDelay = 1095,
    kLabelClicksDelay = 1096, kCheckEnableHotkeys = 1097, kGroupClicker = 1098, kGroupScreenshot = 1099,
    kGroupAlarm = 1100, kGroupAutoMove = 1101, kGroupGMPage = 1102, kGroupRunLogin = 1103,
    kGroupHotkeyList = 1104, kAboutText = 1105, kCommandLineError = 1106, kMenuRepeat = 1107,
    kButtonHide = 1108, kButtonShow = 1109, kButtonStart = 1111, kButtonPause = 1112,
    // Captions of the point panel's check boxes where their full texts find no room.
    kShortInsertXY = 1113, kShortInsertXYabs = 1114, kShortInsertColor = 1115,
    // Values 1116–1139 would reach n 116–139 of the language table and hide its texts, since this
    // row loads first; these values start again at 1190.
    kMenuSpeed = 1190, kMenuRepeatOnce = 1191, kMenuRepeat5 = 1192, kMenuRepeat15 = 1193, kMenuRepeat100 = 1194,
    kMenuRepeatEndless = 1195, kTitleSaveMacros = 1196, kTitleLoadMacros = 1197, kFilterMacros = 1198,
    // These three break the ascending order; the enum's order carries no meaning, only each
    // value's n must stay unique across all tables, or emplace drops one of the two texts.
    kFilterScripts = 1159, kFilterScriptsSave = 1160, kGridName = 1409, kGridValue = 1410,
};

}  // namespace tamrel::ui
