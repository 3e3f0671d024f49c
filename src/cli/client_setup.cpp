/*
 * Builds the client windows that the run's slots work against. Create picks the source by platform
 * type. On the simulated desktop it spawns one simulated client per profile, or one from the
 * default profile. Elsewhere it collects the top-level windows of the client's class. It then
 * loads the optional object and target lists, checks every --bind against the number of windows
 * found, and builds the memory-value reader over the two lists. bind is called afterwards for each
 * slot and reads only binds_ and clients_.
 */
#include "cli/client_setup.h"

#include "client/client_profile.h"
#include "client/default_profile.h"
#include "engine/binding.h"
#include "engine/scan_thread.h"
#include "platform/small_files.h"
#include "platform/sim/sim_desktop.h"
#include "text/text1251.h"

namespace tamrel::cli {
namespace {

// Simulated clients get consecutive pids starting here: the first profile gets 4242, the second
// 4243.
constexpr uint32_t kFirstSimulatedPid = 4242;

}  // namespace

std::unique_ptr<ClientSetup> ClientSetup::Create(platform::Platform& platform, const RunOptions& options,
                                                 std::string& error) {
    std::unique_ptr<ClientSetup> setup(new ClientSetup);
    if (dynamic_cast<platform::sim::SimDesktop*>(&platform)) {
        if (!setup->addSimulatedClients(platform, options, error)) return nullptr;
    } else if (!options.clientProfiles.empty()) {
        error = "--client works on the simulated desktop; on Windows start clientsim.exe with the profile instead";
        return nullptr;
    } else {
        setup->findRealClients(platform);
    }
    if (!setup->loadList(platform, options.objectsFile, setup->lastObjects_, error) ||
        !setup->loadList(platform, options.targetsFile, setup->lastTargets_, error))
        return nullptr;
    for (auto [slot, k] : options.binds) {
        // K counts from 1 (the parser refuses K below 1), so K equal to the window count is still
        // valid. With two windows, --bind 0=3 fails here; the count is only known once the windows
        // are found.
        if (static_cast<size_t>(k) > setup->clients_.size()) {
            error = "--bind " + std::to_string(slot) + "=" + std::to_string(k) + ": there are only " +
                    std::to_string(setup->clients_.size()) + " client windows";
            return nullptr;
        }
    }
    setup->binds_ = options.binds;
    setup->values_ =
        std::make_unique<ClientMemoryValues>(platform.processes(), setup->lastObjects_, setup->lastTargets_);
    return setup;
}

bool ClientSetup::addSimulatedClients(platform::Platform& platform, const RunOptions& options, std::string& error) {
    auto& desktop = dynamic_cast<platform::sim::SimDesktop&>(platform);
    std::vector<std::pair<std::string, std::string>> profiles;  // name, text
    if (options.clientProfiles.empty()) profiles.emplace_back("the default profile", DefaultClientProfileText());
    for (const auto& path : options.clientProfiles) {
        std::string why;
        auto bytes = platform::ReadSmallFile(platform.files(), Cp1251FromUtf8(path), why);
        if (!bytes) {
            error = path + ": " + why;
            return false;
        }
        profiles.emplace_back(path, std::move(*bytes));
    }
    for (size_t k = 0; k < profiles.size(); ++k) {
        std::string why;
        auto profile = ParseClientProfile(profiles[k].second, why);
        if (!profile) {
            error = profiles[k].first + ": " + why;
            return false;
        }
        // Each window is shifted 30 pixels right and down from the one before. The third profile
        // (k=2) gets the rectangle 160,140 to 800,620.
        const int offset = 30 * static_cast<int>(k);
        const auto pid = kFirstSimulatedPid + static_cast<uint32_t>(k);
        simulated_.push_back(std::make_unique<SimulatedClient>(
            desktop, *profile, pid, platform::Rect{100 + offset, 80 + offset, 740 + offset, 560 + offset}));
        clients_.push_back({simulated_.back()->window()});
    }
    return true;
}

void ClientSetup::findRealClients(platform::Platform& platform) {
    // The K-th client is counted in the window list's order: the system's
    // order of top-level windows, the topmost first.
    auto& windows = platform.windows();
    for (platform::WindowHandle w : windows.topLevelWindows()) {
        if (windows.className(w) != "Ultima Online") continue;
        clients_.push_back({w});
    }
}

bool ClientSetup::loadList(platform::Platform& platform, const std::optional<std::string>& file, RecordList& list,
                           std::string& error) {
    if (!file) return true;
    std::string why;
    auto bytes = platform::ReadSmallFile(platform.files(), Cp1251FromUtf8(*file), why);
    // A failed read leaves `why` set by ReadSmallFile and skips the parse, so a missing file and a
    // bad table both yield the same "file: reason" error.
    auto text = bytes ? ParseTableFile(*bytes, why) : std::nullopt;
    if (!text) {
        error = *file + ": " + why;
        return false;
    }
    list.fill(*text, false);
    return true;
}

void ClientSetup::bind(TScanThread& slot) const {
    // A slot without a --bind goes to client 1. If a slot is bound more than once, the last pair
    // wins, since the loop does not stop at the first match.
    size_t k = 1;
    for (auto [n, client] : binds_)
        if (n == slot.slot()) k = static_cast<size_t>(client);
    // This also covers the case of no client window at all: clients_ is empty and k is 1, so the
    // slot stays unbound.
    if (k > clients_.size()) return;
    BindWorkWindow(slot, clients_[k - 1].window, false);
}

}  // namespace tamrel::cli
