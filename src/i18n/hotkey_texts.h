#pragma once
// Numbers of the hotkeys' and the clicker's texts (the English number).
namespace tamrel::ui {

enum HotkeyText : int {
    kClickTypeFirst = 1316,  // 1316 to 1319: the click types of channel 0
    kHotkeyCaptionFirst = 1600,  // 1600 to 1626: the fixed hotkeys' captions
    kSelectClickType = 1630, kSetCorrectInterval = 1631, kSecondWindowSet = 1632, kScriptNotCreated = 1633,
    kErrorReadingMemory = 1634, kEditHotkeys = 1635, kApply = 1636, kCloseEditor = 1637, kShiftBox = 1638,
    kAltBox = 1639, kCtrlBox = 1640, kClickerStart = 1641, kClickerInterval = 1642, kClickerCount = 1643,
    kClickerBackspace = 1644, kNotBuiltYet = 1645, kEnableHotkeysCaption = 1646, kClickerKey = 1647,
    kClickerMouse = 1648,
};

}  // namespace tamrel::ui
