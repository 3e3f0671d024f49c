#pragma once
// The rules of the Help and About windows: which embedded document a
// language reads, when About shows by itself, how the Help window toggles,
// and where the focus goes when the hidden focus keeper is activated.
#include <string>
#include <string_view>

namespace tamrel {

inline constexpr std::string_view kProgramName = "Tamrel";
inline constexpr std::string_view kProgramVersion = "2.12";
inline constexpr std::string_view kReleaseDate = "2026-12-13";

enum class HelpDocument { History, Manual };

// Resource number of the embedded document: 1 and 2 hold the Russian texts
// (built-in and Russian interface), 11 and 12 the English ones (English and
// Portuguese interface).
int HelpDocumentId(HelpDocument document, int languageBase);

// "2.12" -> 21200: the version without its dot, times 100; 0 for a text that
// is not a version.
int VersionMarker(std::string_view version);

// Whether About shows at start-up for the stored "Fl" marker.
bool AboutDueAtStart(int storedMarker);

// A Markdown document as a plain multi-line edit control shows it: the
// lines of a paragraph or a list item joined, so that the control wraps them
// to its width; code blocks indented without their fences; headings, table
// rows and blank lines kept; every line ending as CR LF.
std::string DocumentForDisplay(std::string_view markdown);

// The Help window shows one document at a time. Asking for the document it
// shows closes it; asking for the other one switches to it.
class HelpToggle {
public:
    // True when the window is to be shown (with `document`), false when it
    // is to be closed.
    bool ask(HelpDocument document);
    // The window was closed by the user.
    void closed() { shown_ = false; }
    bool shown() const { return shown_; }
    HelpDocument document() const { return document_; }

private:
    bool shown_ = false;
    HelpDocument document_ = HelpDocument::Manual;
};

enum class FocusTarget { Editor, MainWindow, Nothing };

// Where the hidden focus keeper passes the focus when it is activated: the
// editor when the main window and the editor show and the editor can take
// it, else the main window when it shows.
FocusTarget ChooseFocusTarget(bool mainVisible, bool editorVisible, bool editorEnabled);

}  // namespace tamrel
