// tamrel-run: loads scripts into slots, runs them against the desktop (the
// simulated one on Linux, the real one on Windows) and prints what they did.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/check_scripts.h"
#include "cli/command_line.h"
#include "cli/client_setup.h"
#include "client/client_versions.h"
#include "client/recorder.h"
#include "cli/input_lines.h"
#include "cli/print_bridge.h"
#include "text/faults.h"
#include "text/line_parsing.h"
#include "engine/binding.h"
#include "engine/scan_thread.h"
#include "text/text1251.h"
#include "platform/sim/sim_desktop.h"
#ifdef _WIN32
#include "platform/win32/win32_platform.h"
#endif

using namespace tamrel;

namespace {

// On Windows the real platform is used and both arguments are ignored. Elsewhere a simulated
// desktop is built, and its input events are printed only when printInput is set.
std::unique_ptr<platform::Platform> CreateHostPlatform(cli::PrintBridge& out, bool printInput) {
#ifdef _WIN32
    (void)out;
    (void)printInput;
    return platform::win32::CreateWin32Platform();
#else
    auto desktop = std::make_unique<platform::sim::SimDesktop>();
    if (printInput) {
        // The callback keeps a reference to out. Because main declares out before platform, the
        // bridge is destroyed after the desktop.
        desktop->onEvent([&out](const platform::sim::SimEvent& e) {
            if (auto line = cli::InputLine(e)) out.print(*line);
        });
    }
    return desktop;
#endif
}

// Loads a script file the way loading into a slot does: its lines, and the
// delay from its name (name.delay.ext) or the default delay.
bool LoadScript(platform::Platform& platform, const std::string& path, const std::string& defaultDelay,
                std::vector<std::string>& lines, std::string& delay) {
    // Both the read and the delay parsing use the Windows-1251 form of the path, while the error
    // messages show the UTF-8 path the user gave.
    const std::string path1251 = Cp1251FromUtf8(path);
    auto bytes = platform.files().read(path1251);
    if (!bytes) {
        std::fprintf(stderr, "tamrel-run: cannot read %s\n", path.c_str());
        return false;
    }
    lines = SplitScriptText(*bytes);
    try {
        delay = DelayFromFileName(path1251).value_or(defaultDelay);
    } catch (const EConvertError&) {
        std::fprintf(stderr, "tamrel-run: %s: the text between the last two dots of the name is not a delay\n",
                     path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
#ifdef _WIN32
    platform::win32::UseUtf8Console();
    const std::vector<std::string> args = platform::win32::CommandLineArguments();
    (void)argc;
    (void)argv;
#else
    // Skips argv[0], so args holds only the options and script paths.
    const std::vector<std::string> args(argv + 1, argv + argc);
#endif
    auto options = cli::ParseCommandLine(args, error);
    if (!options) {
        std::fprintf(stderr, "tamrel-run: %s\n%s", error.c_str(), cli::kUsage);
        // Exit codes: 2 for usage, setup or load failures, 1 when a run ended in error, 3 when the
        // time limit ended a run, and 0 otherwise.
        return 2;
    }
    if (options->help) {
        std::fputs(cli::kUsage, stdout);
        return 0;
    }

    cli::PrintBridge out(options->vars, options->trace);
    auto platform = CreateHostPlatform(out, options->input);
    Messages messages(Messages::BaseOfLanguageCode(options->language));
    // Check mode returns before any recorder, runtime or slot exists, so no script runs.
    if (options->check)
        return cli::CheckScripts(platform->files(), options->scripts,
                                 options->procedures ? &*options->procedures : nullptr, messages, options->strict,
                                 options->json ? cli::CheckFormat::Json : cli::CheckFormat::Text);
    EngineOptions engineOptions;
    engineOptions.emptyLineDelay.set(options->emptyDelay);
    for (const auto& [key, value] : options->menuOptions) engineOptions.setFromSettings(key, value);
    // An unrecognised client version falls back to kVersion203 without any message.
    engineOptions.clientVersion = ClientVersionIndex(options->clientVersion).value_or(kVersion203);
    // Declared before the runtime: it outlives the slots that play it.
    TRecorder recorder(*platform);
    recorder.SpeedChoice = options->macroSpeed;
    Runtime runtime(*platform, out, messages, engineOptions);
    runtime.literal = options->literal;
    runtime.recorder = &recorder;
    // Without --seed the seed is the number of milliseconds since local midnight, so 01:02:03.004
    // gives ((1*60+2)*60+3)*1000+4 = 3723004.
    runtime.random.setSeed(options->seed ? *options->seed : [&] {
        const auto t = platform->clock().localTime();
        return static_cast<uint32_t>(((t.hour * 60 + t.minute) * 60 + t.second) * 1000 + t.millisecond);
    }());

    auto clients = cli::ClientSetup::Create(*platform, *options, error);
    if (!clients) {
        std::fprintf(stderr, "tamrel-run: %s\n", error.c_str());
        return 2;
    }
    // The runtime keeps only a pointer into the client setup, so clients must stay alive until
    // every slot has been joined.
    runtime.clientValues = &clients->values();

    struct Loaded {
        std::vector<std::string> lines;
        std::string delay;
    };
    // There is one entry per script in command-line order, and script i is loaded into slot i.
    std::vector<Loaded> loaded(options->scripts.size());
    for (size_t i = 0; i < options->scripts.size(); ++i) {
        if (!LoadScript(*platform, options->scripts[i], engineOptions.defaultScriptDelay.get(), loaded[i].lines,
                        loaded[i].delay))
            return 2;
        // --delay replaces the delay from the name. LoadScript still parses the name first, so a
        // malformed delay in a file name fails even with --delay.
        if (options->delay) loaded[i].delay = Cp1251FromUtf8(*options->delay);
        auto slot = runtime.createSlot(static_cast<int>(i));
        slot->setLines(loaded[i].lines);
        slot->setLineDelay(loaded[i].delay);
        slot->ScriptFileName = Cp1251FromUtf8(options->scripts[i]);
        // Only the first script's slot is marked as shown.
        slot->Shown = i == 0;
        clients->bind(*slot);
    }

    // The procedures file always plays at delay "100". Any delay in its name and the --delay
    // option are both ignored, though a malformed name still fails the load.
    if (options->procedures) {
        std::vector<std::string> lines;
        std::string delay;
        if (!LoadScript(*platform, *options->procedures, "100", lines, delay)) return 2;
        auto procedures = runtime.createSlot(kProceduresSlot);
        procedures->setLines(std::move(lines));
        procedures->setLineDelay("100");
    }

    // Only the slots listed for starting are run; the others stay loaded and idle. at(n) is given
    // a number straight from the command line.
    for (int n : options->startSlots) {
        auto slot = runtime.ScanThreads.at(n);
        BindMissingWorkWindow(*slot);
        if (!slot->Start(slot->lines(), slot->lineDelay()))
            out.print("end " + std::to_string(n) + ": stopped");  // a script without lines does not start
    }

    // Wait until every slot that was ever started has ended, or the limit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options->maxMs);
    // Slots that were never started do not hold up the wait. This includes the procedures slot
    // unless something started it.
    auto allEnded = [&] {
        for (int n = 0; n < kSlotCount; ++n) {
            auto slot = runtime.ScanThreads.at(n);
            if (slot && slot->everStarted() && !slot->hasEnded()) return false;
        }
        return true;
    };
    // A procedure's end is told to nobody: looked for every few milliseconds.
    constexpr std::chrono::milliseconds kLookAgain{20};
    // Each wait lasts at most 20 ms or the time left, rounded up. A remainder of 0.3 ms therefore
    // becomes 1 ms rather than a zero wait that would spin.
    for (auto now = std::chrono::steady_clock::now(); !allEnded() && now < deadline;
         now = std::chrono::steady_clock::now())
        out.awaitRunEnd(std::min(kLookAgain, std::chrono::ceil<std::chrono::milliseconds>(deadline - now)));
    // Marked before the stops below, so runs ended by those stops report "limit" instead of
    // "stopped".
    if (!allEnded()) out.limitReached();
    // Every slot is asked to stop before any is joined, so no slot waits on another's join before
    // receiving its own stop request.
    for (int n = 0; n < kSlotCount; ++n)
        if (auto slot = runtime.ScanThreads.at(n)) slot->Stop();
    for (int n = 0; n < kSlotCount; ++n)
        if (auto slot = runtime.ScanThreads.at(n)) slot->Join();

    // An error outranks a limit when both happened.
    if (out.anyError()) return 1;
    if (out.anyLimit()) return 3;
    return 0;
}
