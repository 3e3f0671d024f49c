#pragma once
// Text rules of the script editor that do not depend on the control.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tamrel {

// What a command-template menu item inserts: its caption lowered and cut
// before the first "<", or, without one, before the first "[".
std::string InsertionTextOfCaption(std::string_view caption);

// The key names the point panel offers, in the order scripts look them up.
std::vector<std::string> PointPanelKeys();

// What the point panel's add-key button inserts for the key shown in its
// list: the name and a space; nothing when no key is shown (the window then
// asks the user to choose one).
std::optional<std::string> KeyInsertion(std::string_view shownKey);

// Spaces that Tab inserts.
std::string TabSpaces(int tabSize);

// The text that replaces a line break typed at `caret` (a column of `line`)
// while "Add spaces" is on: the rest of the indentation when the caret is
// inside it, CR LF, then the line's leading spaces.
std::string EnterWithIndent(std::string_view line, size_t caret);

// Character offset of the first character of line `index`, lines being
// joined by CR LF.
size_t OffsetOfLine(const std::vector<std::string>& lines, int index);

// File name without its folder ('\\' and '/' both separate).
std::string FileNameOnly(std::string_view path);

}  // namespace tamrel
