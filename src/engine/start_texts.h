#pragma once
// The texts a start of a slot can run: the slot's own lines, and the
// procedures of the procedures file that those lines call (and that those
// procedures call in turn), or the whole procedures file when a call names
// its procedure only at run time. A start is reviewed on all of them: a
// harmless script must not carry a procedure that runs a program past the
// question.
//
//     for (const StartText& t : TextsAStartCanRun(lines, procedures->lines()))
//         for (const OutsideReach& r : ListOutsideReach(t.lines)) ... line t.firstLine - 1 + r.line
#include <string>
#include <vector>

namespace tamrel {

struct StartText {
    bool procedures = false;  // a text of the procedures file
    int firstLine = 1;        // the line number of lines.front() in its file, counted from 1
    std::vector<std::string> lines;
    bool operator==(const StartText&) const = default;
};

// The slot's lines first, then each procedure of the procedures file that
// can be reached, once, in the order first reached; or, once any call is
// known only at run time, the whole procedures file in place of them.
// Bounded by the number of procedures in the file.
std::vector<StartText> TextsAStartCanRun(const std::vector<std::string>& lines,
                                         const std::vector<std::string>& procedures);

// The body of a procedure of the procedures file as the call runs it, as a
// text of that file.
StartText ProcedureStartText(int procLine, std::vector<std::string> body);

}  // namespace tamrel
