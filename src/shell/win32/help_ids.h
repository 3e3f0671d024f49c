// Identifiers of the Help and About windows' controls and window classes.
#pragma once

#define IDC_HELP_TEXT 4700     // the Help window's read-only text
#define IDC_ABOUT_NAME 4710    // About: the program's name
#define IDC_ABOUT_PURPOSE 4711
#define IDC_ABOUT_VERSION 4712
#define IDC_ABOUT_RELEASED 4713
#define IDC_ABOUT_CLOSE 4714

#define TAMREL_HELP_CLASS L"TamrelHelp"
#define TAMREL_ABOUT_CLASS L"TamrelAbout"
#define TAMREL_FOCUS_KEEPER_CLASS L"TamrelFocusKeeper"
