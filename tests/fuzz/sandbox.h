#pragma once
// A closed world for the fuzz targets: the simulated desktop with its files
// kept in memory, a simulated client for the reserved words and a user
// interface that answers every box at once. Nothing in it starts, ends or
// touches a real process, a file on disk or the registry: the simulated
// desktop only records launches and keeps its registry in memory, and every
// file a script names lands in MemoryFiles.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "client/client_memory_values.h"
#include "client/record_list.h"
#include "client/simulated_client.h"
#include "engine/scan_thread.h"
#include "platform/sim/sim_desktop.h"

namespace tamrel::fuzz {

// Files in a map, path to bytes; a write larger than the cap fails as a
// full disk would.
class MemoryFiles final : public platform::Files {
public:
    static constexpr size_t kMaxFileBytes = 1 << 20;

    std::optional<std::string> read(std::string_view path) override;
    std::optional<std::string> readAtMost(std::string_view path, uint64_t limit, bool& tooLarge) override;
    bool write(std::string_view path, std::string_view bytes) override;
    bool exists(std::string_view path) override;
    std::string programFolder() override { return "/sandbox"; }
    char separator() override { return '/'; }

    void put(std::string path, std::string bytes);
    void clear();

private:
    std::mutex mutex_;
    std::map<std::string, std::string, std::less<>> files_;
};

// The simulated desktop with MemoryFiles in place of the host's files.
class SandboxPlatform final : public platform::Platform {
public:
    platform::Windows& windows() override { return desktop.windows(); }
    platform::Input& input() override { return desktop.input(); }
    platform::Processes& processes() override { return desktop.processes(); }
    platform::Screen& screen() override { return desktop.screen(); }
    platform::Registry& registry() override { return desktop.registry(); }
    platform::Atoms& atoms() override { return desktop.atoms(); }
    platform::Sound& sound() override { return desktop.sound(); }
    platform::Clock& clock() override { return desktop.clock(); }
    platform::Files& files() override { return memoryFiles; }
    std::unique_ptr<platform::Sleeper> newSleeper() override { return desktop.newSleeper(); }
    platform::InputRecorder& inputRecorder() override { return desktop.inputRecorder(); }

    platform::sim::SimDesktop desktop;
    MemoryFiles memoryFiles;
};

// Answers every box at once; stops a slot that has started `lineLimit`
// lines or its third pass, so scripts that loop for ever end quickly.
class QuietBridge final : public UiBridge {
public:
    explicit QuietBridge(int lineLimit) : lineLimit_(lineLimit) {}
    void showMessageBox(TScanThread&, std::string_view caption, std::string_view text) override;
    void showNotice(TScanThread&, std::string_view text) override { note("notice " + std::string(text)); }
    void showVariable(TScanThread&, std::string_view name, std::string_view value, bool) override {
        note("grid " + std::string(name) + "=" + std::string(value));
    }
    void lineStarting(TScanThread& t, int index, std::string_view) override;
    void runEnding(TScanThread& t, RunEnd how) override;

    std::atomic<int> boxes{0};
    // With `recording` set, what the user would see, in order.
    bool recording = false;
    std::vector<std::string> log() const;

private:
    void note(std::string entry);

    const int lineLimit_;
    mutable std::mutex logMutex_;
    std::vector<std::string> log_;
    std::array<std::atomic<int>, kSlotCount> lines_{};
    std::array<std::atomic<int>, kSlotCount> passes_{};
};

// Everything a script runs against, with a client window bound to a
// simulated client of the default profile (its last message replaced when
// one is given).
struct World {
    explicit World(int lineLimit = 400, std::string lastMessage = {});
    ~World();

    // Slot n, created on first use and bound to the client window.
    std::shared_ptr<TScanThread> slot(int n);

    SandboxPlatform platform;
    QuietBridge ui;
    Messages messages{1000};
    EngineOptions options;
    RecordList lastObjects, lastTargets;
    std::unique_ptr<ClientMemoryValues> values;
    std::unique_ptr<SimulatedClient> client;
    platform::WindowHandle clientWindow = 0;
    std::unique_ptr<Runtime> runtime;
};

// Variables the value targets expand: numbers, strings (one naming itself),
// arrays, a delimiter, and variables of slot 2 for ".2".
void FillVariables(World& w);

// Runs the slots that have lines until each ends, is stopped by its line
// limit or `timeLimitMs` passes; paused slots are resumed as a user would.
// Aborts when a stopped slot does not end: a line the stop cannot end.
void RunSlots(World& w, const std::vector<std::vector<std::string>>& scripts, int timeLimitMs);

// Splits fuzz input into the scripts of slots 0, 1, 2...: a line "~~~"
// starts the next slot's script. At most `maxSlots` scripts.
std::vector<std::vector<std::string>> SplitScripts(std::string_view input, size_t maxSlots);

}  // namespace tamrel::fuzz
