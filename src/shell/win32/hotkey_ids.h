// Identifiers of the controls the hotkeys and the clicker views create.
#pragma once

#define IDC_HK_BOX_FIRST 2000     // the 27 check boxes: 2000 + entry
#define IDC_HK_KEYTEXT_FIRST 2100 // their key-text buttons: 2100 + entry
#define IDC_HK_EDIT_BUTTON 2200   // "Edit HotKeys" (a toggle button)
#define IDC_HK_KEY_LIST 2201      // the edit panel: key, modifiers, Apply, Close
#define IDC_HK_SHIFT 2202
#define IDC_HK_ALT 2203
#define IDC_HK_CTRL 2204
#define IDC_HK_APPLY 2205
#define IDC_HK_CLOSE 2206

#define IDC_CLICK_START_FIRST 2300    // btS0 ... btS5
#define IDC_CLICK_ACTION_FIRST 2310   // cb0 ... cb5
#define IDC_CLICK_INTERVAL_FIRST 2320 // ed0 ... ed5
#define IDC_CLICK_COUNT_FIRST 2330    // ec0 ... ec5
#define IDC_CLICK_BACKSPACE_FIRST 2340 // cbS1 ... cbS5 (2341 ... 2345)
