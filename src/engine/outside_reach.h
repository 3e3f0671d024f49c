#pragma once
// The lines of a script that reach outside the game: they run a program,
// end a program by its window's title, write or read a file outside the
// program's folder, or write the client's memory. Shown to a player before a
// script from someone else runs, and by tamrel-run --check as notes.
#include <string>
#include <vector>

namespace tamrel {

struct OutsideReach {
    int line = 0;      // counted from 1
    std::string note;  // UTF-8: what the line does, with the words seen before the run
    // The same note for the window's languages: the number of its start in
    // the string tables (i18n/language_texts.h) and its quoted subject.
    int text = 0;
    std::string subject;
    // The line is the procedures file's, not the started script's.
    bool proceduresFile = false;
};

// Every outside-reaching line of `lines` (1251 text), in line order. A line
// whose program, title or file comes from variables or reserved words says
// that it is known only at run time.
std::vector<OutsideReach> ListOutsideReach(const std::vector<std::string>& lines);

}  // namespace tamrel
