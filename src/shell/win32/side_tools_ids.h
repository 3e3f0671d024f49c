#pragma once
// Control identifiers of the side tools' controls and windows.

// The class of the phrase panels' windows, the message tool bar and their editors.
#define TAMREL_SIDE_TOOL_CLASS L"TamrelSideTool"

// Screenshots (the "General" page)
#define IDC_SHOT_FOLDER_LABEL 5600
#define IDC_SHOT_FOLDER 5601
#define IDC_SHOT_DATE 5602
#define IDC_SHOT_BMP 5603
#define IDC_SHOT_JPG 5604
#define IDC_SHOT_QUALITY_LABEL 5605
#define IDC_SHOT_QUALITY 5606
#define IDC_SHOT_QUALITY_SPIN 5607
#define IDC_SHOT_TARGET_LABEL 5608
#define IDC_SHOT_TARGET 5609

// Alarm (the "Misc." page)
#define IDC_ALARM_TIME_LABEL 5620
#define IDC_ALARM_HOUR 5621
#define IDC_ALARM_HOUR_SPIN 5622
#define IDC_ALARM_MINUTE 5623
#define IDC_ALARM_MINUTE_SPIN 5624
#define IDC_ALARM_DELAY_LABEL 5625
#define IDC_ALARM_DELAY 5626
#define IDC_ALARM_SCRIPT 5627
#define IDC_ALARM_SWITCH 5628

// Auto-move: point n's button, count and swap box at FIRST + n - 1.
#define IDC_MOVE_POINT_FIRST 5640
#define IDC_MOVE_COUNT_FIRST 5645
#define IDC_MOVE_SWAP_FIRST 5650
#define IDC_MOVE_COUNT_LABEL 5655
#define IDC_MOVE_MOUSE 5656
#define IDC_MOVE_PICK_LABEL 5657
#define IDC_MOVE_PICK_DELAY 5658
#define IDC_MOVE_ENTER_LABEL 5659
#define IDC_MOVE_ENTER_DELAY 5660
#define IDC_MOVE_STORE_COUNT 5661

// GM page
#define IDC_GM_WINDOW 5670
#define IDC_GM_FLASH 5671
#define IDC_GM_BEEP 5672

// The panels' group and its buttons
#define IDC_PANELS_GROUP 5680
#define IDC_PANEL_SHIP 5681
#define IDC_PANEL_ANIMAL 5682
#define IDC_PANEL_HOUSE 5683
#define IDC_PANEL_MACROS 5684

// Inside the panel windows: button n at FIRST + n.
#define IDC_SHIP_BUTTON_FIRST 5700
#define IDC_SHIP_SPEED_FIRST 5720
#define IDC_PET_BUTTON_FIRST 5730
#define IDC_PET_PREFIX_ON 5750
#define IDC_PET_PREFIX 5751
#define IDC_PET_SUFFIX_ON 5752
#define IDC_PET_SUFFIX 5753
#define IDC_HOUSE_BUTTON_FIRST 5760
#define IDC_PANEL_HIDE 5770
#define IDC_EDIT_TEXT 5771
#define IDC_EDIT_OK 5772
#define IDC_EDIT_CANCEL 5773

// The message tool bar and its editor
#define IDC_MACRO_BUTTON_FIRST 5780
#define IDC_MACRO_NAME_LABEL 5792
#define IDC_MACRO_NAME 5793
#define IDC_MACRO_LINES 5794
#define IDC_MACRO_ENTER 5795
#define IDC_MACRO_PAUSE_LABEL 5796
#define IDC_MACRO_PAUSE 5797
