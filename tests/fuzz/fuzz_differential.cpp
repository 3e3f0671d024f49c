// One script run twice in the sandbox, by the literal engine and by the
// cached one: when both runs end by themselves (not cut by the time limit
// or left paused), they must have shown the same boxes, notices, grid
// reports and lines, ended with the same variables, written the same files
// and delivered the same input.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "reads_the_clock.h"
#include "sandbox.h"

using namespace tamrel;

namespace {

struct Outcome {
    bool endedAlone = false;
    std::vector<std::string> log;
    std::vector<std::string> events;
    std::vector<std::string> files;
};

Outcome RunOnce(const std::vector<std::string>& lines, bool literal) {
    fuzz::World world(400);
    world.runtime->literal = literal;
    world.ui.recording = true;
    world.platform.memoryFiles.put("/sandbox/Scripts/data.txt", "1\t2\t3\t\r\nfour\tfive\t\r\n\r\nx\r\n");
    auto t = world.slot(0);
    Outcome o;
    if (t->Start(lines, "0")) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (!t->hasEnded() && !t->Paused && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        o.endedAlone = t->hasEnded();
        t->Stop();
        t->Join();
    }
    o.log = world.ui.log();
    for (const auto& e : world.platform.desktop.events())
        o.events.push_back(std::to_string(static_cast<int>(e.kind)) + " " + std::to_string(e.msg) + " " +
                           std::to_string(e.wParam) + " " + std::to_string(e.lParam));
    for (const char* name : {"data.txt", "out.txt", "a.txt", "b.txt"})
        if (auto bytes = world.platform.memoryFiles.read(std::string("/sandbox/Scripts/") + name))
            o.files.push_back(std::string(name) + ":" + *bytes);
    return o;
}

void Compare(const char* what, const std::vector<std::string>& literal, const std::vector<std::string>& cached) {
    if (literal == cached) return;
    std::fprintf(stderr, "the literal and the cached engine differ in their %s\n", what);
    for (size_t i = 0; i < std::max(literal.size(), cached.size()); ++i) {
        const std::string a = i < literal.size() ? literal[i] : "(none)";
        const std::string b = i < cached.size() ? cached[i] : "(none)";
        if (a != b) {
            std::fprintf(stderr, "#%zu literal: %s\n#%zu cached:  %s\n", i, a.c_str(), i, b.c_str());
            break;
        }
    }
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (fuzz::ReadsTheClock(input)) return 0;
    const auto scripts = fuzz::SplitScripts(input, 1);
    if (scripts.empty()) return 0;
    const Outcome literal = RunOnce(scripts[0], true);
    const Outcome cached = RunOnce(scripts[0], false);
    if (!literal.endedAlone || !cached.endedAlone) return 0;  // cut short: nothing to hold them to
    Compare("messages, lines and variables", literal.log, cached.log);
    Compare("delivered input", literal.events, cached.events);
    Compare("files", literal.files, cached.files);
    return 0;
}
