/*
 * Works out the sizes at which the main window's Script page and the separate script window open.
 */
#include "shell/window_sizing.h"

#include <algorithm>

namespace tamrel {

WindowSize PageSizing::scriptPageSize() const {
    // Each dimension is raised to the minimum on its own, so a stored 0 gives the minimum.
    return {std::max(scriptSize_.width, kMinWindowSize.width), std::max(scriptSize_.height, kMinWindowSize.height)};
}

WindowRect ScriptWindowPlace(bool savePositions, const WindowRect& stored, WindowSize screen) {
    if (savePositions && stored.left != -1 && stored.top != -1 && stored.width != -1 && stored.height != -1)
        return stored;
    const int width = screen.width / 2, height = screen.height / 2;
    // A 1920 by 1080 screen gives 960 by 540 at 480, 270.
    return {(screen.width - width) / 2, (screen.height - height) / 2, width, height};
}

}  // namespace tamrel
