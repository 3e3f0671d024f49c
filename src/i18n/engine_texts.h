#pragma once
// Numbers of the messages a script's run shows (the English number; the
// other languages add their block's offset), as the engine and the values
// name them.
namespace tamrel::msg {

enum EngineText : int {
    kCantDefineOperation = 1337,      // "): Can't define operation"
    kWrongDelay = 1425,               // "Wrong delay specified between lines"
    kTooManyLines = 1430,             // "Too much strings..."
    kNoWorkWindow = 1438,             // "Error in script execution. Can't find work window."
    kNoEndWhile = 1440,               // "Can't find end of While 'End_While', ..."
    kNoWhile = 1441,                  // "Can't find begin of While 'While', ..."
    kCantDefineVariable = 1442,       // "): Can't define variable name"
    kEndOfProcedure = 1444,           // "End of procedure " NAME ...
    kNotFoundInScript = 1445,         // ... " not found in script"
    kNotFoundInProcedures = 1446,     // ... " not found in procedures file"
    kNotFound = 1447,                 // ... " not found"
    kInjectionNotFound = 1448,        // "Injection v309.05+ not found"
    kNoEndCondition = 1449,           // "Can't find end of condition, ..."
    kNothingToBreak = 1450,           // "Nothing to break, check the script"
    kNoEndIf = 1453,                  // "Can't find end of IF: 'End_IF', ..."
    kLabelBefore = 1454,              // "Label '" NAME ...
    kLabelNotFound = 1455,            // ... "' not found, check the script"
    kErrorReadingChar = 1456,         // "Error reading char parameters"
    kRecordBefore = 1457,             // "Record with define number (" NUMBER ...
    kRecordNotFound = 1458,           // ... ") not found"
    kForError = 1459,                 // "Error in interpretation script (for)"
    kForCounterNotVariable = 1460,    // "): Can't define variable name"
    kNoEndFor = 1461,                 // "Can't find end of For 'End_For', ..."
    kForCounterUndefined = 1462,      // "): Can't define variable name (for)"
    kIllegalRandom = 1463,            // "Illegal parameter for Random"
    kCantDefineRandom = 1464,         // "Can't define Random parameter"
    kNoClosingBracket = 1465,         // "Can't find ')'"
    kRepeatError = 1466,              // "Error in interpretation script (repeat)"
    kNoEndRepeat = 1467,              // "Can't find end of Repeat 'End_Repeat', ..."
    kEndRepeatError = 1468,           // "Error in interpretation script (end_repeat)"
    kClientNotAnswering = 1476,       // "Client sooner dead, than alive..."
    kClientDead = 1477,               // "Cliend dead..."
    kUnrecognizedCommand = 1478,      // "Unrecognized command: "
    kCheckTheScript = 1479,           // "): Error, check the script!"
};

}  // namespace tamrel::msg
