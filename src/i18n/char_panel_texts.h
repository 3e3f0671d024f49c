#pragma once
// Numbers of the character panel's and the object lists' texts (the English
// number).
namespace tamrel::ui {

enum CharPanelText : int {
    kTooManyRecords = 1430, kTableFilter = 1434, kTitleLoadTable = 1435, kTitleSaveTable = 1436,
    kCharPanelCaption = 1200, kLabelName = 1201,
    kStatusLabelFirst = 1202,  // 1202 to 1207: the six entries of the parameter list
    kLabelPosition = 1208, kLabelDirection = 1209, kLabelLastObject = 1210, kLabelLastTarget = 1211,
    kLabelLastSpell = 1212, kLabelLastSkill = 1213, kButtonSkills = 1214,
    kShowCheckFirst = 1215,  // 1215 to 1222: hits, mana, stam, armor, weight, gold, coords, drink timer
    kListLastObject = 1223, kListLastTarget = 1224, kButtonAddRecord = 1225, kButtonDeleteRecord = 1226,
    kMenuLoadTable = 1227, kMenuSaveTable = 1228, kMenuClearList = 1229, kLabelDrinkSeconds = 1230,
    kLabelCountdown = 1231, kMenuUOProperties = 1232,
    kToggleFirst = 1233,  // 1233 to 1237: names, transparency, criminal, pathfinding, always run
    kMenuCharSource = 1238, kMenuSourceScript = 1239, kMenuSourceTopClient = 1240, kMenuSourceTamrel = 1241,
    kMenuReadError = 1242, kMenuStopOnReadError = 1243, kMenuPauseOnReadError = 1244,
    kMenuInformOnReadError = 1245, kMenuShowHex = 1246, kMenuAutoOpenPanel = 1247, kMenuCharPanel = 1248,
    kHintNoComma = 1249, kTableNotLoaded = 1250, kTableNotSaved = 1251, kButtonCalibrate = 1252,
    kCalibrationNotNeeded = 1253, kCalibrationFailed = 1254, kLabelVariables = 1255, kColumnNumber = 1256,
    kColumnIdentifier = 1257, kColumnDescription = 1258, kColumnSkill = 1259,
};

}  // namespace tamrel::ui
