#pragma once
// The main window's size follows the page shown: the Script page remembers
// its own size and maximised state; every other page holds the window at
// its minimum size.
namespace tamrel {

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

inline constexpr WindowSize kMinWindowSize{242, 343};
inline constexpr WindowSize kDesignedMaxSize{812, 500};
inline constexpr WindowSize kPageControlSize{233, 289};

class PageSizing {
public:
    // Start-up: the stored Script-page size (0 means the minimum).
    void setScriptSize(WindowSize size) { scriptSize_ = size; }
    WindowSize scriptSize() const { return scriptSize_; }

    // Size changes of the window: becoming maximised or restored.
    void windowMaximised(bool maximised) { maximised_ = maximised; }
    bool maximisedRemembered() const { return maximised_; }

    // Leaving the Script page: the caller restores a maximised window first
    // (the state stays remembered), then passes the restored size.
    void leaveScriptPage(WindowSize restoredSize) { scriptSize_ = restoredSize; }
    // The size the window takes when the Script page is shown.
    WindowSize scriptPageSize() const;

private:
    WindowSize scriptSize_;
    bool maximised_ = false;
};

// Where the separate script window opens: at its stored place when positions
// are saved and none of the four stored values is -1, else half the screen
// wide and high, centred.
struct WindowRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowRect&) const = default;
};
WindowRect ScriptWindowPlace(bool savePositions, const WindowRect& stored, WindowSize screen);

}  // namespace tamrel
