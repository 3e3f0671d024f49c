#pragma once
// The command line of tamrel-run.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tamrel::cli {

struct RunOptions {
    std::vector<std::string> scripts;  // loaded into slots 0, 1, 2 ...
    std::vector<int> startSlots{0};
    std::optional<std::string> delay;
    std::string emptyDelay = "0";
    int maxMs = 10000;
    std::vector<std::pair<std::string, std::string>> menuOptions;  // settings-file key, value as the file writes it
    std::string language = "en";
    bool vars = false;
    bool trace = false;
    bool input = false;
};

// Parses argv; on a bad command line returns no value and sets `error`.
std::optional<RunOptions> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

extern const char* const kUsage;

}  // namespace tamrel::cli
