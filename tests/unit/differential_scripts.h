#pragma once
// The scripts the differential test runs in both engine modes; the checker's
// agreement test reads their lines too.
#include <string>
#include <utility>
#include <vector>

namespace tamrel::testing::differential {

// Scripts written for this test: every family of commands, the edges of
// arithmetic and expansion, and the errors a line can end a run with.
inline const std::vector<std::pair<std::string, std::vector<std::string>>> kScripts = {
    {"arithmetic", {"set #a 2147483647", "set #b #a + 1", "set #c 0 - #b", "set #d #c - 1", "set #e #b / (0-1)",
                    "end_script"}},
    {"wrap and signs", {"set #a -5", "set #b #a * 3 + 2", "set #c 10 - #a", "set #d #a - -3", "set #e 7 / 0",
                        "set #f 007", "set #g 1 2 + 3", "set #h 4294967295 * 2", "set #i #a * -1", "end_script"}},
    {"missing variable", {"set #a #nosuch + 1", "end_script"}},
    {"dotted and joined", {"set #a 4", "set #b #a.0 + 1", "set #c 5", "set #d #c#c", "set $s x#c\"#c\"y",
                           "set #e #a.1", "end_script"}},
    {"strings", {"set #n 3", "set $a n is #n", "set $b $a and $a", "set $c \"quoted #n\"", "set $d hits", "set $e $e!",
                 "end_script"}},
    {"arrays", {"set #i 2", "set %a [1 1] one", "set %a [#i 2] #i * 10", "set $r %a [2]", "set delimiter ;",
                "set $s %a [2]", "set #x %a [2 2] + 1", "end_script"}},
    {"conditions", {"set #a 5", "set $s hello world", "if #a > 4", "set #r1 1", "end_if", "if #a = 5 and #a < 3",
                    "set #r2 1", "else", "set #r2 2", "end_if", "if (#a >= 5 or #a < 0) xor #a == 5", "set #r3 1",
                    "end_if", "if $s = world", "set #r4 1", "end_if", "if #a != 5", "set #r5 1", "end_if",
                    "if_not #a <= 4", "set #r6 1", "end_if", "if lastmsg hello", "set #r7 1", "end_if",
                    "if #a > x", "end_if", "end_script"}},
    {"loops", {"set #s 0", "for #i 1 10", "if #i = 7", "continue", "end_if", "set #s #s + #i", "end_for",
               "set #w 0", "while #w < 5", "set #w #w + 1", "repeat 2", "set #r #r + 1", "if #r > 6", "break 2",
               "end_if", "end_repeat", "end_while", "while_not #w > 100", "set #w #w * 3", "end_while",
               "end_script"}},
    {"jumps", {"set #n 0", ":top", "set #n #n + 1", "gosub sub", "if #n < 4", "goto top", "end_if", "goto end",
               ":sub", "set #g #g + #n", "return", ":end", "end_script"}},
    {"errors: missing end_if", {"set #a 1", "if #a = 1", "set #b 2", "end_script"}},
    {"errors: bad expression", {"set #a 1", "set #b 5 * * 3", "set #c 3", "end_script"}},
    {"errors: bad target and delay", {"set name 3", "set #a 1", "end_script"}},
    {"errors: unknown label", {"goto nowhere", "end_script"}},
    {"reserved words", {"set #h hits", "set #m maxhits + 1", "set $t lastmsg", "set #r random (10)",
                        "set #q random 100", "set $p spellname [3]", "set $w hits and #h", "end_script"}},
    {"reserved name", {"set $n name", "end_script"}},
    {"skills", {"set #k skills [1]", "end_script"}},
    {"input", {"send hello", "say hi #a", "sendex ^a", "left 10 20", "right 30 40", "move 5 5", "drag 1 1 2 2",
               "end_script"}},
    {"procedures", {"set #x 1", "call twice", "set #y #x", "end_script", "proc twice", "set #x #x * 2",
                    "end_proc"}},
    {"own script control", {"set #a 1", "pause_script 5", "start_script 7", "stop_script 8", "set #b 2",
                            "end_script"}},
    {"endless loop", {":a", "set #i #i + 1", "goto a"}},
    {"32-bit wrap", {"set #a 2147483647", "set #b #a + 1", "set #c #b - 1", "set #d #a * #a", "set #e #b * 2",
                     "set #f #b / 2", "set #g #b", "set #h 0 - #b", "set #k #a + #a + 2", "if #b < #a",
                     "set #l 1", "end_if", "for #i 2147483646 2147483647", "set #t #t + #i", "end_for",
                     "end_script"}},
    {"INT32_MIN / -1", {"set #a 0 - 2147483647", "set #a #a - 1", "set #m 0 - 1", "set #q #a / 1",
                        "set #r #a / #m", "set #s 1", "end_script"}},
    {"negative first operands", {"set #e -5", "set #f #e / 2", "set #g #e * 3 - 1", "set #h #e - #e", "set #k #e",
                                 "set #l #e * #e", "set #m 4 - #e", "set #n #e / 0", "set #o 9 / 0 + #e",
                                 "end_script"}},
    {"digits joined and constants", {"set #c 5", "set #d #c 5", "set #e 1 2 * #c", "set #f 007 + #c",
                                     "set #g #c + 010", "set #h 4294967296 + #c", "if #c = 05", "set #i 1",
                                     "end_if", "if #c == 5", "set #j 1", "end_if", "if #c => 5", "set #k 1",
                                     "end_if", "if #c > 0x4", "set #l 1", "end_if", "end_script"}},
    {"own slot by number", {"set #a 4", "set #b #a.0 * 2", "set #c #b + #a.0", "if #a.0 > 3", "set #d 1", "end_if",
                            "set #s 0", "for #i.0 1 3", "set #s #s.0 + #i.0", "end_for", "while #a.0 < 7",
                            "set #a.0 #a + 1", "end_while", "end_script"}},
    {"missing variables in loops", {"set #n 0", "while #n < 3", "set #n #n + 1", "set #m #m + 1", "end_while",
                                    "if #nosuch > 1", "set #x 1", "end_if", "end_script"}},
    {"procedures with loops", {"set #x 3", "call sq", "set #y #x * 2", "for #k 1 3", "call sq", "end_for",
                               "end_script", "proc sq", "for #j 1 2", "set #x #x * #x - #j", "end_for",
                               "end_proc"}},
    {"loops with else and not", {"set #s 0", "for #i 1 12", "if_not #i > 6", "set #s #s + #i", "else",
                                 "set #s #s - 1", "end_if", "end_for", "set #w 10", "while_not #w <= 0",
                                 "set #w #w - 3", "end_while", "end_script"}},
};

}  // namespace tamrel::testing::differential
