#pragma once
// The clients tamrel-run's slots work against: on the simulated desktop one
// simulated client per profile; on Windows the windows of class "Ultima
// Online" already running. Slots bind to the first unless told otherwise.
#include <memory>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "client/client_memory_values.h"
#include "client/record_list.h"
#include "client/simulated_client.h"
#include "platform/platform.h"

namespace tamrel {
class TScanThread;
}

namespace tamrel::cli {

struct Client {
    platform::WindowHandle window = 0;
};

class ClientSetup {
public:
    // No value, and `error` set, when a profile, a list or a --bind is bad.
    static std::unique_ptr<ClientSetup> Create(platform::Platform& platform, const RunOptions& options,
                                               std::string& error);

    // Binds a slot to its client (none when there is no client window).
    void bind(TScanThread& slot) const;
    ClientValues& values() { return *values_; }

private:
    ClientSetup() = default;
    bool addSimulatedClients(platform::Platform& platform, const RunOptions& options, std::string& error);
    void findRealClients(platform::Platform& platform);
    bool loadList(platform::Platform& platform, const std::optional<std::string>& file, RecordList& list,
                  std::string& error);

    std::vector<std::unique_ptr<SimulatedClient>> simulated_;
    std::vector<Client> clients_;
    std::vector<std::pair<int, int>> binds_;
    RecordList lastObjects_, lastTargets_;
    std::unique_ptr<ClientMemoryValues> values_;
};

}  // namespace tamrel::cli
