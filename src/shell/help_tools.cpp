#include "shell/help_tools.h"

namespace tamrel {

int HelpDocumentId(HelpDocument document, int languageBase) {
    const int number = document == HelpDocument::History ? 1 : 2;
    const bool english = languageBase == 1000 || languageBase == 3000;
    return english ? number + 10 : number;
}

int VersionMarker(std::string_view version) {
    long long digits = 0;
    int dots = 0, count = 0;
    for (char c : version) {
        if (c == '.') {
            if (++dots > 1 || count == 0) return 0;
            continue;
        }
        if (c < '0' || c > '9') return 0;
        digits = digits * 10 + (c - '0');
        if (++count > 7) return 0;  // keeps the marker within 32 bits
    }
    if (count == 0 || dots != 1 || version.back() == '.') return 0;
    return static_cast<int>(digits * 100);
}

bool AboutDueAtStart(int storedMarker) { return VersionMarker(kProgramVersion) > storedMarker; }

std::string WithCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

bool HelpToggle::ask(HelpDocument document) {
    if (shown_ && document_ == document) {
        shown_ = false;
        return false;
    }
    shown_ = true;
    document_ = document;
    return true;
}

FocusTarget ChooseFocusTarget(bool mainVisible, bool editorVisible, bool editorEnabled) {
    if (mainVisible && editorVisible && editorEnabled) return FocusTarget::Editor;
    if (mainVisible) return FocusTarget::MainWindow;
    return FocusTarget::Nothing;
}

}  // namespace tamrel
