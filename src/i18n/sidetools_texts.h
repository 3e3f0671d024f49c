/*
 * Gives names to the numbers that look up the side tools' texts, each in the 1000-based form that
 * Messages::text reduces modulo 1000.
 */
#pragma once
// Numbers of the side tools' texts in the string tables (the English
// number; the other languages add their block's offset).
namespace tamrel::ui {

// text() finds these under the value minus 1000, e.g. kShotFolder 1334 under 334, so their entries
// must carry n from 320 to 383, a range that starts just after the hotkey table's 316–319.
enum SideToolText : int {
    kShotDate = 1320, kShotDateHint = 1321, kShotBmp = 1322, kShotJpg = 1323, kShotBmpHint = 1324,
    kShotJpgHint = 1325, kShotQuality = 1326, kShotTargetLabel = 1327, kShotActiveWindow = 1328,
    kShotTopClient = 1329, kShotAllScreen = 1330, kShotNoName = 1331, kShotNoCapture = 1332, kShotNotSaved = 1333,
    kShotFolder = 1334,
    // 1337 has no name: 337 is already an entry of the script-error block, which is loaded first
    // and would keep that number.
    kAlarmOnOff = 1335, kAlarmScript = 1336, kAlarmScriptHint = 1338, kAlarmTime = 1339, kAlarmDelay = 1340,
    kMoveCountHint = 1342, kMoveSwapHint = 1343, kMoveMouse = 1344, kMovePickDelay = 1345, kMoveEnterDelay = 1346,
    kMoveStoreCount = 1347, kMoveSwap = 1348, kMoveCount = 1349,
    kGMPageHint = 1350, kGMPageFlash = 1351, kGMPageBeep = 1352, kGMPageError = 1353, kGMPageErrorCaption = 1354,
    kGMPageChoose = 1355,
    kShipGroup = 1356, kAnimalGroup = 1357, kHouseGroup = 1358, kHouseHint = 1359, kShipWindow = 1360,
    kAnimalWindow = 1361, kHouseWindow = 1362, kShipSlow = 1363, kShipNormal = 1364, kShipOne = 1365,
    kShipFull = 1366, kPetPrefix = 1367, kPetSuffix = 1368, kPanelHide = 1369, kPanelShow = 1370,
    kEditHouseCaption = 1371, kOk = 1372, kCancel = 1373, kPanelsLabel = 1374,
    kMacroBar = 1375, kMacroOptions = 1376, kMacroName = 1377, kMacroEnter = 1378, kMacroPause = 1379,
    kMacroNoClient = 1380, kMacroButton = 1381, kMacroHint = 1382, kMacroNotSaved = 1383,
};

}  // namespace tamrel::ui
