// Menu command and control identifiers of the character panel.
#pragma once

// Main-menu commands
#define ID_CP_TOGGLE_FIRST 1480  // 1480 to 1484: names, transparency, criminal, pathfinding, always run
#define ID_CP_PANEL 1485
#define ID_CP_SOURCE_FIRST 1486  // 1486 to 1488: the shown script, the upper client, this program's client
#define ID_CP_STOP_ON_ERROR 1489
#define ID_CP_PAUSE_ON_ERROR 1490
#define ID_CP_INFORM_ON_ERROR 1491
#define ID_CP_SHOW_HEX 1492
#define ID_CP_AUTO_OPEN 1493
// The lists' pop-up menu
#define ID_CP_LOAD_TABLE 1494
#define ID_CP_SAVE_TABLE 1495
#define ID_CP_CLEAR_LIST 1496

// Controls of the "Char parameters" window
#define IDC_CP_NAME 2200
#define IDC_CP_STATUS_FIRST 2201  // 2201 to 2206: the parameter list
#define IDC_CP_POSITION 2207
#define IDC_CP_DIRECTION 2208
#define IDC_CP_LAST_OBJECT 2209
#define IDC_CP_LAST_TARGET 2210
#define IDC_CP_LAST_SPELL 2211
#define IDC_CP_LAST_SKILL 2212
#define IDC_CP_SHOW_FIRST 2213  // 2213 to 2220: cbHits, cbMana, cbStam, cbAr, cbWght, cbGold, cbShowCoords, cbDrinkTimer
#define IDC_CP_SKILLS_BUTTON 2221
#define IDC_CP_SKILLS 2222
#define IDC_CP_VARIABLES 2223
#define IDC_CP_OBJECTS 2224
#define IDC_CP_TARGETS 2225
#define IDC_CP_OBJECT_ADD 2226
#define IDC_CP_OBJECT_DELETE 2227
#define IDC_CP_TARGET_ADD 2228
#define IDC_CP_TARGET_DELETE 2229
#define IDC_CP_DRINK_SECONDS 2230
#define IDC_CP_DRINK_SPIN 2231
#define IDC_CP_COUNTDOWN 2232
#define IDC_CP_LAYOUT_FIRST 2233  // 2233 to 2238: sbCFCP1, 2, 3, 4, 5, 7
#define IDC_CP_CALIBRATE 2239
#define IDC_CP_DESCRIPTION_EDIT 2240
#define IDC_CP_LABEL_FIRST 2250  // the labels, in the order the panel creates them
