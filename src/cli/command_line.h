#pragma once
// The command line of tamrel-run.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tamrel::cli {

struct RunOptions {
    std::vector<std::string> scripts;  // loaded into slots 0, 1, 2 ...
    std::optional<std::string> procedures;  // loaded into the procedures slot
    bool help = false;
    bool check = false;  // check the scripts instead of running them
    bool strict = false;  // with check: notes of lines reaching outside the game count as problems
    bool json = false;    // with check: the findings as one JSON array (--format json)
    std::vector<int> startSlots{0};
    std::optional<std::string> delay;
    std::string emptyDelay = "0";
    int maxMs = 10000;
    std::vector<std::pair<std::string, std::string>> menuOptions;  // settings-file key, value as the file writes it
    // The simulated client windows, one per profile file (none: the
    // default profile), and the slots bound to other than the first.
    std::vector<std::string> clientProfiles;
    std::vector<std::pair<int, int>> binds;  // slot, client counted from 1
    std::string clientVersion = "2.0.3";
    std::optional<std::string> objectsFile;  // .tbl files of the object and target lists
    std::optional<std::string> targetsFile;
    std::string language = "en";
    bool vars = false;
    bool trace = false;
    bool input = false;
    bool literal = false;  // run line by line with no caches (the baseline of the benchmarks)
    std::optional<uint32_t> seed;
    int32_t macroSpeed = 100;  // the recorder's playback speed in percent  // seed of the random generator (default: the time of day)
};

// Parses argv; on a bad command line returns no value and sets `error`.
std::optional<RunOptions> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

extern const char* const kUsage;

}  // namespace tamrel::cli
