/*
 * Takes a screenshot and saves it under a name that is not yet used. The settings turn into a
 * ScreenshotSettings (folder with a trailing separator, clamped quality, capture target).
 * TakeScreenshot then picks a numbered or dated stem against the folder's names, captures the
 * whole screen or one window's rectangle, encodes it as JPEG or BMP and writes it. The outcome
 * carries the path and whether capture or saving failed.
 */
#include "shell/screenshots.h"

#include <algorithm>
#include <cstdio>


namespace tamrel {
namespace {

constexpr std::string_view kClientClass = "Ultima Online";

// Setting bit 0x20 folds ASCII upper-case letters to lower case.
bool SameLetters(char a, char b) { return (a | 0x20) == (b | 0x20); }

bool StartsWithPic(std::string_view name) {
    return name.size() >= 3 && SameLetters(name[0], 'p') && SameLetters(name[1], 'i') && SameLetters(name[2], 'c');
}

bool ExistsIgnoringCase(const std::vector<std::string>& names, const std::string& wanted) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) {
        return n.size() == wanted.size() && std::equal(n.begin(), n.end(), wanted.begin(), SameLetters);
    });
}

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && LeapYear(year)) return 29;
    // The clamp keeps a month outside 1 to 12 inside the table.
    return days[std::clamp(month, 1, 12) - 1];
}

std::string TwoDigits(int n) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

}  // namespace

ScreenshotSettings ScreenshotSettingsFrom(const SettingsModel& settings) {
    ScreenshotSettings s;
    s.folder = settings.get(key::ShotPath);
    // The folder is given a trailing backslash unless it already ends in "\" or "/"; an empty one
    // becomes "\".
    if (s.folder.empty() || (s.folder.back() != '\\' && s.folder.back() != '/')) s.folder += '\\';
    s.date = settings.get(key::ShotDate);
    s.jpeg = settings.get(key::ShotJpg);
    // The JPEG quality is held between 1 and 100.
    s.quality = std::clamp(settings.get(key::ShotJpgQuality), 1, 100);
    // Stored code 4 means the active window and 2 the top client window; any other code means the
    // whole screen, and ScreenTypeOf writes that one back as 1.
    switch (settings.get(key::ShotScreenType)) {
        case 4: s.target = ScreenshotTarget::ActiveWindow; break;
        case 2: s.target = ScreenshotTarget::TopClientWindow; break;
        default: s.target = ScreenshotTarget::AllScreen; break;
    }
    return s;
}

int ScreenTypeOf(ScreenshotTarget target) {
    switch (target) {
        case ScreenshotTarget::ActiveWindow: return 4;
        case ScreenshotTarget::TopClientWindow: return 2;
        case ScreenshotTarget::AllScreen: break;
    }
    return 1;
}

std::string NextNumberedName(const std::vector<std::string>& fileNames) {
    int64_t largest = 0;
    for (const std::string& name : fileNames) {
        if (!StartsWithPic(name)) continue;
        const size_t dot = name.find('.');
        // The digits run from after "pic" to the first dot, or to the end of the name when it has
        // no dot.
        const std::string_view digits = std::string_view(name).substr(3, dot == std::string::npos ? dot : dot - 3);
        // At most nine digits, so stoll cannot overflow.
        if (digits.empty() || digits.size() > 9 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        largest = std::max<int64_t>(largest, std::stoll(std::string(digits)));
    }
    char buffer[32];
    // For example, "Pic007.bmp" and "pic12.jpg" give a largest number of 12 and the name "Pic013";
    // numbers are padded to at least three digits.
    std::snprintf(buffer, sizeof buffer, "Pic%03lld", static_cast<long long>(largest + 1));
    return buffer;
}

platform::LocalTime OneSecondLater(platform::LocalTime t) {
    // Each field carries into the next; for example, 31 December 23:59:59 becomes 1 January of the
    // next year, 00:00:00.
    if (++t.second < 60) return t;
    t.second = 0;
    if (++t.minute < 60) return t;
    t.minute = 0;
    if (++t.hour < 24) return t;
    t.hour = 0;
    if (++t.day <= DaysInMonth(t.year, t.month)) return t;
    t.day = 1;
    if (++t.month <= 12) return t;
    t.month = 1;
    ++t.year;
    return t;
}

std::string DatedName(platform::LocalTime now, const std::function<bool(const std::string& stem)>& taken) {
    constexpr int kSecondsInADay = 24 * 60 * 60;
    // Tries one stem per second, up to a day ahead, in the form "PicDD.MM_hh.mm.ss", and gives an
    // empty stem when all are taken.
    for (int step = 0; step < kSecondsInADay; ++step, now = OneSecondLater(now)) {
        const std::string stem = "Pic" + TwoDigits(now.day) + "." + TwoDigits(now.month) + "_" +
                                 TwoDigits(now.hour) + "." + TwoDigits(now.minute) + "." + TwoDigits(now.second);
        if (!taken(stem)) return stem;
    }
    return {};
}

ScreenshotOutcome TakeScreenshot(platform::Platform& platform, const ScreenshotSettings& s,
                                 platform::Rect wholeScreen, const std::vector<std::string>& folderNames) {
    ScreenshotOutcome outcome;
    const std::string stem =
        s.date ? DatedName(platform.clock().localTime(),
                           [&](const std::string& name) {
                               // A stem counts as taken when either extension exists, compared
                               // without regard to case.
                               return ExistsIgnoringCase(folderNames, name + ".bmp") ||
                                      ExistsIgnoringCase(folderNames, name + ".jpg");
                           })
               : NextNumberedName(folderNames);
    if (stem.empty() || s.folder.empty()) return outcome;

    platform::Rect area = wholeScreen;
    if (s.target != ScreenshotTarget::AllScreen) {
        platform::Windows& windows = platform.windows();
        const platform::WindowHandle w = s.target == ScreenshotTarget::ActiveWindow ? windows.foreground()
                                                                                     : windows.findByClass(kClientClass);
        // No foreground or client window found means a failed capture.
        if (!w) {
            outcome.result = ScreenshotResult::CaptureFailed;
            return outcome;
        }
        area = windows.windowRect(w);
    }
    const platform::Image image = platform.screen().capture(area);
    if (image.width <= 0 || image.height <= 0) {
        outcome.result = ScreenshotResult::CaptureFailed;
        return outcome;
    }
    const std::vector<uint8_t> bytes =
        s.jpeg ? platform.screen().encodeJpeg(image, s.quality) : platform.screen().encodeBmp(image);
    outcome.path = s.folder + stem + (s.jpeg ? ".jpg" : ".bmp");
    const bool written =
        !bytes.empty() && platform.files().write(outcome.path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    outcome.result = written ? ScreenshotResult::Saved : ScreenshotResult::SaveFailed;
    return outcome;
}

}  // namespace tamrel
