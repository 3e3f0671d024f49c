/*
 * Splits shell arguments into items of a one-letter switch (c, i, r or s, in either case) with the
 * text after it, or into error items that carry the argument's 1-based index and a message.
 */
#include "shell/command_line.h"

#include "text/int_conv.h"

namespace tamrel {

std::string CommandLineErrorText(int index, const std::string& argument) {
    // e.g. index 2 and "/x" give "Error in command line parameters (2):\r/x".
    return "Error in command line parameters (" + std::to_string(index) + "):\r" + argument;
}

std::vector<CommandLineItem> ParseShellCommandLine(const std::vector<std::string>& args) {
    std::vector<CommandLineItem> out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const int index = static_cast<int>(i) + 1;
        char letter = 0;
        if (arg.size() >= 2 && arg[0] == '/') {
            // OR-ing 0x20 folds an ASCII capital to lower case, so "/R5" and "/r5" both match.
            letter = static_cast<char>(arg[1] | 0x20);
            if (letter != 'c' && letter != 'i' && letter != 'r' && letter != 's') letter = 0;
        }
        if (!letter) {
            // An argument that does not start with '/' and a known letter, such as "/" alone,
            // becomes an error item with letter 0.
            out.push_back({index, 0, {}, arg, CommandLineErrorText(index, arg)});
            continue;
        }
        std::string value = arg.substr(2);
        // A slot that is not a number is ignored.
        if (letter == 'r') {
            auto slot = TryStrToInt(value);
            if (!slot) continue;
            // A slot outside 0 to 99, e.g. "/r100", is an error item; "/r7" keeps the text "7" as
            // its value.
            if (*slot < 0 || *slot > 99) {
                out.push_back({index, 0, {}, arg, CommandLineErrorText(index, arg)});
                continue;
            }
        }
        // The values of c, i and s are not checked and may be empty, e.g. "/c".
        out.push_back({index, letter, std::move(value), arg, {}});
    }
    return out;
}

}  // namespace tamrel
