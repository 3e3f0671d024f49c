// Client profiles: any text either parses or is refused with a message; a
// profile that parses becomes a simulated client whose every character value
// the memory reader can read.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "client/client_memory_values.h"
#include "client/client_profile.h"
#include "client/record_list.h"
#include "client/simulated_client.h"
#include "platform/sim/sim_desktop.h"

using namespace tamrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto profile = ParseClientProfile(text, error);
    if (!profile) {
        if (error.empty()) {
            std::fprintf(stderr, "a profile was refused without a message\n");
            std::abort();
        }
        return 0;
    }
    platform::sim::SimDesktop desktop;
    SimulatedClient client(desktop, *profile, 4242, {0, 0, 640, 480});
    const auto process = desktop.open(4242, 0x438);
    RecordList objects, targets;
    ClientMemoryValues values(desktop.processes(), objects, targets);
    const auto batch = values.newBatch();
    for (size_t w = 0; w < static_cast<size_t>(Reserved::Count); ++w) {
        const auto word = static_cast<Reserved>(w);
        if (!IsClientValue(word)) continue;
        for (int skill : {0, 25, 49}) (void)values.read(word, skill, process.get(), profile->version, batch.get());
    }
    (void)profile->colourAt(10, 20);
    return 0;
}
