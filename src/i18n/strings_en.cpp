#include "i18n/messages.h"

namespace tamrel {

// English block (1000 + n).
const StringEntry kEnglishStrings[] = {
    {337, "): Can't define operation"},
    {425, "Wrong delay specified between lines"},
    {430, "Too much strings..."},
    {438, "Error in script execution. Can't find work window."},
    {440, "Can't find end of While 'End_While', check the script"},
    {441, "Can't find begin of While 'While', check the script"},
    {442, "): Can't define variable name"},
    {444, "End of procedure "},
    {445, " not found in script"},
    {446, " not found in procedures file"},
    {447, " not found"},
    {448, "Injection v309.05+ not found"},
    {449, "Can't find end of condition, check the script"},
    {450, "Nothing to break, check the script"},
    {453, "Can't find end of IF: 'End_IF', check the script"},
    {454, "Label '"},
    {455, "' not found, check the script"},
    {456, "Error reading char parameters"},
    {457, "Record with define number ("},
    {458, ") not found"},
    {459, "Error in interpretation script (for)"},
    {460, "): Can't define variable name"},
    {461, "Can't find end of For 'End_For', check the script"},
    {462, "): Can't define variable name (for)"},
    {463, "Illegal parameter for Random"},
    {464, "Can't define Random parameter"},
    {465, "Can't find ')'"},
    {466, "Error in interpretation script (repeat)"},
    {467, "Can't find end of Repeat 'End_Repeat', check the script"},
    {468, "Error in interpretation script (end_repeat)"},
    {476, "Client sooner dead, than alive..."},
    {477, "Cliend dead..."},
    {478, "Unrecognized command: "},
    {479, "): Error, check the script!"},
    {0, nullptr},
};

}  // namespace tamrel
