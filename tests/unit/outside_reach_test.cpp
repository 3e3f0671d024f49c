// The lines of a script that reach outside the game, as the player is shown
// them before a script from someone else runs.
#include "engine/outside_reach.h"

#include <gtest/gtest.h>

namespace tamrel {
namespace {

using Lines = std::vector<std::string>;

Lines Notes(const Lines& script) {
    Lines out;
    for (const auto& r : ListOutsideReach(script)) out.push_back(std::to_string(r.line) + ": " + r.note);
    return out;
}

TEST(OutsideReach, EachKindIsListedWithWhatCanBeSeenBeforeTheRun) {
    const Lines script = {
        "exec cmd /c del x.txt  // tidy up",
        "EXEC notepad #file",
        "terminate Untitled - Notepad",
        "terminate $title",
        "save_array %loot ..\\..\\x.txt",
        "save_array %loot c:\\windows\\win.ini",
        "save_array %loot 1 1 $where",
        "load_array %keys /etc/passwd",
        "load_array %keys 2 1 ../secret.txt",
        "writemem 4206592 1 255",
        "set #a 1",
    };
    EXPECT_EQ(Notes(script),
              (Lines{"1: runs a program: \"cmd /c del x.txt\"",
                     "2: runs a program known only at run time: \"notepad #file\"",
                     "3: ends the program whose window is titled \"Untitled - Notepad\"",
                     "4: ends a program whose window title is known only at run time: \"$title\"",
                     "5: writes a file outside the program's folder: \"..\\..\\x.txt\"",
                     "6: writes a file outside the program's folder: \"c:\\windows\\win.ini\"",
                     "7: writes a file named only at run time: \"$where\"",
                     "8: reads a file outside the program's folder: \"/etc/passwd\"",
                     "9: reads a file outside the program's folder: \"../secret.txt\"",
                     "10: writes the client's memory: \"4206592 1 255\""}));
}

TEST(OutsideReach, ScriptsThatStayInTheGameHaveNone) {
    const Lines scripts[] = {
        {"set #a 1", "send hello", "left 10 20", "say exec is a word", "// exec cmd in a comment"},
        // Array files in the program's folder, by a plain name or a path
        // below it; the name of the array alone names the file too.
        {"save_array %loot loot.txt", "load_array %loot loot.txt", "save_array %loot", "load_array %a Scripts\\a.txt",
         "save_array %a 1 1 2 2 sub/out.txt"},
        {},
    };
    for (const auto& s : scripts) EXPECT_EQ(Notes(s), Lines{}) << (s.empty() ? "" : s[0]);
}

}  // namespace
}  // namespace tamrel
