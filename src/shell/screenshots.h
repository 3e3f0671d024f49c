#pragma once
// Screenshots: the next free file name in the target folder, what is
// captured (the whole screen, the active window or the topmost client window
// with its frame) and how it is stored (BMP or JPEG). The file is written as
// a whole or not at all.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "shell/settings_schema.h"

namespace tamrel {

enum class ScreenshotTarget { AllScreen, ActiveWindow, TopClientWindow };

struct ScreenshotSettings {
    std::string folder;  // ends with the separator
    bool date = false;
    bool jpeg = true;
    int quality = 75;  // 1 to 100
    ScreenshotTarget target = ScreenshotTarget::AllScreen;
};

// From section "Screen_saver".
ScreenshotSettings ScreenshotSettingsFrom(const SettingsModel& settings);
// The choice key "ScreenType" of a target (4, 2, or 1 for the whole screen).
int ScreenTypeOf(ScreenshotTarget target);

// "Pic" + (the largest number of the "pic*" names + 1) with at least three
// digits. The number of a name lies between its first three letters and its
// first "."; names whose part there is not a number are passed over.
std::string NextNumberedName(const std::vector<std::string>& fileNames);

// "Pic" + "dd.mm_hh.nn.ss" of `now`, one second later while `taken` says a
// file of that name (without extension) exists. Empty when no free second
// is found within a day.
std::string DatedName(platform::LocalTime now, const std::function<bool(const std::string& stem)>& taken);

// One second after `t`, carrying into minutes, hours, days, months, years.
platform::LocalTime OneSecondLater(platform::LocalTime t);

enum class ScreenshotResult { Saved, NoName, CaptureFailed, SaveFailed };

struct ScreenshotOutcome {
    ScreenshotResult result = ScreenshotResult::NoName;
    std::string path;  // the file written
};

// Takes a screenshot. `wholeScreen` is the screen's rectangle; `folderNames`
// the names of the files in the target folder.
ScreenshotOutcome TakeScreenshot(platform::Platform& platform, const ScreenshotSettings& s,
                                 platform::Rect wholeScreen, const std::vector<std::string>& folderNames);

}  // namespace tamrel
