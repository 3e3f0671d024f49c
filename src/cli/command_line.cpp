/*
 * Turns tamrel-run's arguments into RunOptions, checking each value as it is read and the
 * combinations once all are read. One pass walks the arguments. An option that takes a value
 * consumes the next argument through the value lambda. Anything that does not start with a dash,
 * or is a lone dash, is a script path. The first bad argument ends parsing with `error` set.
 * --help returns at once and skips every later check, including the one that a script was given.
 */
#include "cli/command_line.h"

#include <algorithm>

#include "client/client_versions.h"
#include "text/int_conv.h"
#include "engine/options.h"
#include "i18n/messages.h"

namespace tamrel::cli {

// This is printed text only and the parser never reads it, so a new option needs both a line here
// and a branch below.
const char* const kUsage =
    "usage: tamrel-run [options] SCRIPT [SCRIPT ...]\n"
    "       tamrel-run --check [--strict] [--format text|json] [--procedures FILE] SCRIPT [SCRIPT ...]\n"
    "  Loads the scripts into slots 0, 1, 2 ... and starts slot 0.\n"
    "  --procedures FILE     load FILE into the procedures slot (99)\n"
    "  --start N             also start slot N (repeatable)\n"
    "  --delay TEXT          delay between lines of every loaded slot\n"
    "  --empty-delay TEXT    delay after lines without a command (default 0)\n"
    "  --max-ms N            stop every slot after N milliseconds (default 10000)\n"
    "  --option KEY=VALUE    set an option by its settings-file key valued as the file writes it\n"
    "  --client PROFILE      add a simulated client window from a profile (repeatable)\n"
    "  --client-version NAME client version the slots read (default 2.0.3)\n"
    "  --bind SLOT=K         bind slot SLOT to the K-th client window (from 1), counted as the\n"
    "                        window list shows them: the system's order, topmost window first\n"
    "                        (with --client: the order of the profiles)\n"
    "  --objects FILE        load the last-objects list from a .tbl file\n"
    "  --targets FILE        load the last-targets list from a .tbl file\n"
    "  --language en|ru|pt   language of the messages (default en)\n"
    "  --vars                print the variables when a run ends\n"
    "  --trace               print each line as it starts\n"
    "  --input               print what the client windows receive\n"
    "  --literal             run every line as written, with no caches (the benchmarks' baseline)\n"
    "  --seed N              seed the random generator with N (default: the time of day)\n"
    "  --macro-speed N       macro playback speed in percent (default 100; 200 plays at half speed)\n"
    "  --check               report the problems of the scripts as FILE:LINE:COLUMN: error: message\n"
    "                        without running them; exit 0 when clean, 1 otherwise; then one\n"
    "                        FILE:LINE:COLUMN: note: ... for each line that reaches outside the game\n"
    "                        (runs or ends a program, writes or reads a file outside the\n"
    "                        program's folder, writes client memory)\n"
    "  --strict              with --check: the notes count as problems too\n"
    "  --format text|json    with --check: the findings as lines (default) or as one JSON array\n"
    "  --help                print this text\n";

std::optional<RunOptions> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    RunOptions o;
    bool formatGiven = false;
    // Moves i onto the value it returns, so the loop resumes after it. An option that is the last
    // argument has no value and is an error.
    auto value = [&](size_t& i, const std::string& name) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        return args[++i];
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--start" || a == "--max-ms") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            auto n = TryStrToInt(*v);
            // Start slots run from 0 to 99. --max-ms takes any non-negative int, 0 included.
            if (!n || *n < 0 || (a == "--start" && *n > 99)) {
                error = a + ": not a valid number: " + *v;
                return std::nullopt;
            }
            if (a == "--start") {
                // A repeated slot is stored once. Slot 0 is already in startSlots by default, so
                // --start 0 adds nothing.
                if (std::find(o.startSlots.begin(), o.startSlots.end(), *n) == o.startSlots.end())
                    o.startSlots.push_back(*n);
            } else {
                o.maxMs = *n;
            }
        } else if (a == "--delay" || a == "--empty-delay" || a == "--language" || a == "--procedures") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            if (a == "--procedures") o.procedures = *v;
            else if (a == "--delay") o.delay = *v;
            else if (a == "--empty-delay") o.emptyDelay = *v;
            else if (Messages::BaseOfLanguageCode(*v) < 0) {
                error = "--language: expected en, ru or pt, got " + *v;
                return std::nullopt;
            } else {
                o.language = *v;
            }
        } else if (a == "--option") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            const auto eq = v->find('=');
            const std::string key = v->substr(0, eq);
            const std::string text = eq == std::string::npos ? "" : v->substr(eq + 1);
            // The pair is applied to a throwaway EngineOptions only to validate the key and the
            // value; only the text pair is kept. An argument without '=' is refused even though
            // its whole text would then be the key.
            EngineOptions probe;
            if (eq == std::string::npos || !probe.setFromSettings(key, text)) {
                error = "--option: expected KEY=VALUE with a known settings key and a value of its kind, got " + *v;
                return std::nullopt;
            }
            o.menuOptions.emplace_back(key, text);
        } else if (a == "--client" || a == "--client-version" || a == "--objects" || a == "--targets") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            if (a == "--client") o.clientProfiles.push_back(*v);
            else if (a == "--objects") o.objectsFile = *v;
            else if (a == "--targets") o.targetsFile = *v;
            else if (!ClientVersionIndex(*v)) {
                error = "--client-version: not a known client version: " + *v;
                return std::nullopt;
            } else {
                o.clientVersion = *v;
            }
        } else if (a == "--bind") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            const auto eq = v->find('=');
            // Both halves must parse as integers. "3=2" gives slot 3 and client 2, while "3" or
            // "=2" fails. The client's upper bound is unknown here and is checked once the windows
            // are found.
            const auto slot = eq == std::string::npos ? std::nullopt : TryStrToInt(v->substr(0, eq));
            const auto client = eq == std::string::npos ? std::nullopt : TryStrToInt(v->substr(eq + 1));
            if (!slot || !client || *slot < 0 || *slot > 99 || *client < 1) {
                error = "--bind: expected SLOT=K (slot 0 to 99, client from 1), got " + *v;
                return std::nullopt;
            }
            o.binds.emplace_back(*slot, *client);
        } else if (a == "--vars") {
            o.vars = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--input") {
            o.input = true;
        } else if (a == "--literal") {
            o.literal = true;
        } else if (a == "--seed") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            auto n = TryStrToInt64(*v);
            // Read as 64-bit so that values up to 0xFFFFFFFF parse, then narrowed to uint32_t
            // without loss.
            if (!n || *n < 0 || *n > 0xFFFFFFFFLL) {
                error = "--seed: not a valid number: " + *v;
                return std::nullopt;
            }
            o.seed = static_cast<uint32_t>(*n);
        } else if (a == "--macro-speed") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            auto n = TryStrToInt(*v);
            // Zero and negative values are refused; values above 100 are accepted.
            if (!n || *n <= 0) {
                error = "--macro-speed: not a percentage above 0: " + *v;
                return std::nullopt;
            }
            o.macroSpeed = *n;
        } else if (a == "--check") {
            o.check = true;
        } else if (a == "--strict") {
            o.strict = true;
        } else if (a == "--format") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            if (*v != "text" && *v != "json") {
                error = "--format: expected text or json, got " + *v;
                return std::nullopt;
            }
            // The last --format wins. formatGiven records that one was given, so it can be refused
            // when --check is missing.
            o.json = *v == "json";
            formatGiven = true;
        } else if (a == "--help") {
            o.help = true;
            return o;
        } else if (a.size() > 1 && a[0] == '-') {
            error = "unknown option " + a;
            return std::nullopt;
        } else {
            o.scripts.push_back(a);
        }
    }
    if (o.scripts.empty()) {
        error = "no script given";
        return std::nullopt;
    }
    // These pairing checks run after the loop, so the order of --check and --strict on the line
    // does not matter.
    if (o.strict && !o.check) {
        error = "--strict goes with --check";
        return std::nullopt;
    }
    if (formatGiven && !o.check) {
        error = "--format goes with --check";
        return std::nullopt;
    }
    // Check mode stops here. The script limit and the start-slot check apply only to running, so
    // --check accepts more than 99 scripts.
    if (o.check) return o;
    if (o.scripts.size() > 99) {
        error = "at most 99 scripts";
        return std::nullopt;
    }
    // Script k goes into slot k, so a start slot must be below the script count. With two scripts,
    // only --start 0 and --start 1 pass.
    for (int slot : o.startSlots)
        if (slot >= static_cast<int>(o.scripts.size())) {
            error = "--start " + std::to_string(slot) + ": no script is loaded into that slot";
            return std::nullopt;
        }
    return o;
}

}  // namespace tamrel::cli
