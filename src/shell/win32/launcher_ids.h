#pragma once
// Control ids of the "Run and login" group and of the "Select UO server"
// window; the page's and the window's own ranges.
#define IDC_START_UO 2600
#define IDC_LOGIN_UO 2601
#define IDC_SUO_PATH 2602
#define IDC_SUO_MIN 2603
#define IDC_SUO_ONLY 2604
#define IDC_UO_PRIORITY 2605

#define IDC_SERVER_PATH_LABEL 2620
#define IDC_SERVER_PATH 2621
#define IDC_SERVER_RELOAD 2622
#define IDC_SERVER_SAVE 2623
#define IDC_SERVER_ADD 2624
#define IDC_SERVER_CLOSE 2625
#define IDC_SERVER_GRID 2626
