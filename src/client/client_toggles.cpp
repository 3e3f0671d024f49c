/*
 * Reads and flips the client's option bytes and reads its console text through ClientMemoryReader.
 * The two calls that act on the first client find a window of class "Ultima Online" and open its
 * process before reading. Without such a window they return no value.
 */
#include "client/client_toggles.h"

namespace tamrel {
namespace {

// Query-information, memory-operation, read and write rights.
constexpr uint32_t kClientAccess = 0x438;

platform::ProcessHandle OpenFirstClient(platform::Platform& platform) {
    auto& windows = platform.windows();
    const platform::WindowHandle w = windows.findByClass("Ultima Online");
    // With no window of the class, an empty handle is returned, and callers test it before
    // reading.
    if (!w) return {};
    return platform.processes().open(windows.processId(w), kClientAccess);
}

}  // namespace

ToggleMarks ReadClientToggles(ClientMemoryReader& reader, platform::RawProcess process, int version) {
    ToggleMarks marks;
    for (int i = 0; i < kClientToggleCount; ++i)
        if (auto b = reader.readToggle(process, version, static_cast<ClientToggle>(i))) marks[static_cast<size_t>(i)] = *b != 0;
    return marks;
}

std::optional<bool> SwitchClientToggle(platform::Platform& platform, ClientMemoryReader& reader, int version,
                                       ClientToggle toggle) {
    platform::ProcessHandle client = OpenFirstClient(platform);
    if (!client) return std::nullopt;
    auto byte = reader.readToggle(client.get(), version, toggle);
    if (!byte) return std::nullopt;
    const bool checked = *byte != 1;
    reader.writeToggle(client.get(), version, toggle, checked);
    return checked;
}

std::optional<std::string> FirstClientConsoleText(platform::Platform& platform, ClientMemoryReader& reader,
                                                  int version) {
    platform::ProcessHandle client = OpenFirstClient(platform);
    if (!client) return std::nullopt;
    return reader.readConsoleText(client.get(), version);
}

}  // namespace tamrel
