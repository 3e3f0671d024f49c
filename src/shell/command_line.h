#pragma once
// The program's command line: /c client path, /i settings file, /r slot to
// start, /s script for the first slot. The letter is case-insensitive and
// the rest of the argument is its value.
#include <string>
#include <vector>

namespace tamrel {

// One argument: a switch, or (letter 0) a bad argument with its message.
struct CommandLineItem {
    int index = 0;    // 1-based position of the argument
    char letter = 0;  // 'c', 'i', 'r' or 's'; 0 for an error
    std::string value;
    std::string argument;
    std::string error;
};

// In argument order; /r with a value that is not a number is left out.
std::vector<CommandLineItem> ParseShellCommandLine(const std::vector<std::string>& args);

// "Error in command line parameters (N):" CR argument.
std::string CommandLineErrorText(int index, const std::string& argument);

}  // namespace tamrel
