/*
 * Backs the fuzz sandbox: MemoryFiles keeps path-to-bytes in a mutex-guarded map, QuietBridge
 * counts boxes, keeps what a user would see while recording is set and stops slots at their line
 * limit or third pass, and World wires a simulated desktop, a client of the default profile and a
 * Runtime together. FillVariables seeds slots 0 and 2, SplitScripts cuts input into per-slot
 * scripts, and RunSlots starts them, resumes paused ones until they end or time runs out, then
 * stops and joins each. The destructor resets the Runtime before any other member goes.
 */
#include "sandbox.h"

#include "client/client_profile.h"
#include "client/default_profile.h"
#include "engine/binding.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "text/line_parsing.h"

namespace tamrel::fuzz {

// ---- MemoryFiles -------------------------------------------------------------

std::optional<std::string> MemoryFiles::read(std::string_view path) {
    std::lock_guard lock(mutex_);
    auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

// An absent file is never too large: tooLarge is false and nullopt comes back. With limit 10, an
// 11-byte file sets tooLarge and also returns nullopt.
std::optional<std::string> MemoryFiles::readAtMost(std::string_view path, uint64_t limit, bool& tooLarge) {
    auto bytes = read(path);
    tooLarge = bytes && bytes->size() > limit;
    if (tooLarge) return std::nullopt;
    return bytes;
}

bool MemoryFiles::write(std::string_view path, std::string_view bytes) {
    // Checked before taking the lock; a refused write leaves any earlier bytes of that path in
    // place.
    if (bytes.size() > kMaxFileBytes) return false;
    std::lock_guard lock(mutex_);
    files_[std::string(path)] = bytes;
    return true;
}

bool MemoryFiles::exists(std::string_view path) {
    std::lock_guard lock(mutex_);
    return files_.find(path) != files_.end();
}

// Seeding bypasses the kMaxFileBytes cap, so a seeded file can be larger than write would accept.
void MemoryFiles::put(std::string path, std::string bytes) {
    std::lock_guard lock(mutex_);
    files_[std::move(path)] = std::move(bytes);
}

void MemoryFiles::clear() {
    std::lock_guard lock(mutex_);
    files_.clear();
}

// ---- QuietBridge -------------------------------------------------------------

void QuietBridge::note(std::string entry) {
    // With recording off nothing is kept, though showMessageBox still counts every box.
    if (!recording) return;
    std::lock_guard lock(logMutex_);
    log_.push_back(std::move(entry));
}

std::vector<std::string> QuietBridge::log() const {
    std::lock_guard lock(logMutex_);
    return log_;
}

void QuietBridge::showMessageBox(TScanThread&, std::string_view caption, std::string_view text) {
    boxes.fetch_add(1);
    note("box " + std::string(caption) + ": " + std::string(text));
}

void QuietBridge::runEnding(TScanThread& t, RunEnd how) {
    if (!recording) return;
    // One entry per run end: "end slot how", then a line per number (#), string ($), array name
    // (%) and each array element indented by a space.
    std::string entry = "end " + std::to_string(t.slot()) + " " + std::to_string(static_cast<int>(how)) + "\n";
    for (const auto& v : t.Vars.numbers()) entry += "#" + v.name + "=" + std::to_string(v.value) + "\n";
    for (const auto& v : t.Vars.strings()) entry += "$" + v.name + "=" + v.value + "\n";
    for (const auto& a : t.Vars.arrays()) {
        entry += "%" + a.name + "\n";
        for (const auto& row : a.rows)
            for (const auto& e : row) entry += " " + e + "\n";
    }
    note(std::move(entry));
}

void QuietBridge::lineStarting(TScanThread& t, int index, std::string_view) {
    note("line " + std::to_string(t.slot()) + ":" + std::to_string(index));
    const auto slot = static_cast<size_t>(t.slot());
    // Slots beyond the counters are logged but never stopped here.
    if (slot >= lines_.size()) return;
    const bool thirdPass = index == 0 && passes_[slot].fetch_add(1) + 1 >= 3;
    if (lines_[slot].fetch_add(1) + 1 >= lineLimit_ || thirdPass) t.Stop();
}

// ---- World -------------------------------------------------------------------

World::World(int lineLimit, std::string lastMessage) : ui(lineLimit) {
    // Set before the Runtime is built from these options.
    options.showTimerVariable = false;
    options.followRunningLine = false;
    constexpr uint32_t kPid = 4242;
    std::string error;
    auto profile = ParseClientProfile(DefaultClientProfileText(), error);
    if (!lastMessage.empty()) profile->character.LastMessage = std::move(lastMessage);
    client = std::make_unique<SimulatedClient>(platform.desktop, *profile, kPid, platform::Rect{100, 80, 900, 680});
    clientWindow = client->window();
    // Scripts read the memory addresses of the profile's version.
    options.clientVersion = profile->version;
    values = std::make_unique<ClientMemoryValues>(platform.desktop.processes(), lastObjects, lastTargets);
    runtime = std::make_unique<Runtime>(platform, ui, messages, options);
    runtime->clientValues = values.get();
    // A fixed seed makes random results repeat for the same input.
    runtime->random.setSeed(1);
}

World::~World() { runtime.reset(); }  // joins every run before the rest goes

std::shared_ptr<TScanThread> World::slot(int n) {
    // An existing slot is returned as is; only a newly created one is bound to the client window.
    if (auto t = runtime->ScanThreads.at(n)) return t;
    auto t = runtime->createSlot(n);
    BindWorkWindow(*t, clientWindow, false);
    return t;
}

void FillVariables(World& w) {
    // Both slots get the same names with values that differ by n: i is 5 in slot 0 and 7 in slot
    // 2, and the delimiter is a space in slot 0 and empty in slot 2.
    for (int n : {0, 2}) {
        auto t = w.slot(n);
        VarStore& v = t->Vars;
        v.setNum("i", 5 + n);
        v.setNum("j", -1);
        v.setNum("big", 2147483647);
        v.setStr("s", "$s");  // names itself: expansion must stay bounded
        v.setStr("a", "#i");
        v.setStr("q", "\"a, b\"");
        v.setStr("long", std::string(255, 'x'));
        // A 3-by-2 array whose elements include references to itself and to $s, exercising nested
        // expansion.
        v.findOrCreateArray("arr", 3, 2);
        v.setElement("arr", 1, 1, "544");
        v.setElement("arr", 1, 2, "800");
        v.setElement("arr", 2, 1, "%arr [1 1]");
        v.setElement("arr", 3, 2, "$s");
        t->Delimiter = n == 0 ? " " : "";
    }
}

void RunSlots(World& w, const std::vector<std::vector<std::string>>& scripts, int timeLimitMs) {
    using Clock = std::chrono::steady_clock;
    std::vector<std::shared_ptr<TScanThread>> started;
    for (size_t n = 0; n < scripts.size(); ++n) {
        // Empty scripts are skipped so a script's position stays its slot number; a slot whose
        // Start fails is never waited on.
        if (scripts[n].empty()) continue;
        auto t = w.slot(static_cast<int>(n));
        if (t->Start(scripts[n], "0")) started.push_back(t);
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeLimitMs);
    while (Clock::now() < deadline) {
        bool allEnded = true;
        for (auto& t : started) {
            if (t->hasEnded()) continue;
            allEnded = false;
            if (t->Paused) t->Unpause("0");
        }
        if (allEnded) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Every started slot is stopped, ended or not.
    for (auto& t : started) t->Stop();
    // A stopped run ends at its next line or poll; one that does not is a
    // fault of its own.
    const auto stopDeadline = Clock::now() + std::chrono::seconds(10);
    for (auto& t : started) {
        while (!t->hasEnded() && Clock::now() < stopDeadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!t->hasEnded()) {
            std::fprintf(stderr, "slot %d did not end within 10 s of being stopped\n", t->slot());
            std::abort();
        }
        t->Join();
    }
}

std::vector<std::vector<std::string>> SplitScripts(std::string_view input, size_t maxSlots) {
    // Begins with one script so lines before any "~~~" belong to slot 0. "a", "~~~", "b" gives
    // {{a},{b}}; with maxSlots 1 the first "~~~" ends the split and later lines are dropped, and a
    // trailing "~~~" leaves an empty last script that RunSlots skips.
    std::vector<std::vector<std::string>> scripts(1);
    for (auto& line : SplitScriptText(input)) {
        if (line == "~~~") {
            if (scripts.size() == maxSlots) break;
            scripts.emplace_back();
            continue;
        }
        scripts.back().push_back(std::move(line));
    }
    return scripts;
}

}  // namespace tamrel::fuzz
