#pragma once
// Numbers of the review of outside-reaching scripts, of the failures of the
// settings file and of the start-up, and of the cursor coordinates' marks
// (the English number).
namespace tamrel::ui {

enum LanguageText : int {
    kReviewIntro = 1116, kReviewRun = 1117, kReviewCancel = 1118, kReviewLine = 1119,
    // 1120 to 1128: what an outside-reaching line does, before its subject
    kReachRuns = 1120, kReachRunsLater = 1121, kReachEnds = 1122, kReachEndsLater = 1123,
    kReachWritesLater = 1124, kReachReadsLater = 1125, kReachWritesOutside = 1126, kReachReadsOutside = 1127,
    kReachWritesMemory = 1128,
    kSettingsNotWritten = 1129, kMainWindowNotCreated = 1130, kInfoCaption = 1131,
    kCoordsAbsolute = 1132, kCoordsRelative = 1133, kReportRequest = 1134,
    kReviewProcedureLine = 1135,
    // A start by start_script, and a call, of texts the player has not reviewed.
    kStartNotReviewed = 1136, kStartNotReviewedEnd = 1137, kCallNotReviewed = 1138, kCallNotReviewedEnd = 1139,
};

}  // namespace tamrel::ui
