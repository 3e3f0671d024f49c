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
};

}  // namespace tamrel::testing::differential
