/*
 * Builds a simulated client on a SimDesktop. It copies the memory blocks laid out for the
 * profile's character and version into the process's memory, then adds a window whose paint
 * callback takes colours from a copy of the profile and whose message handler records each command
 * text it receives. The texts live in a State shared with that handler, and injectionCommands
 * copies them under its mutex.
 */
#include "client/simulated_client.h"

#include <mutex>

#include "client/client_image.h"

namespace tamrel {

struct SimulatedClient::State {
    std::mutex mutex;
    std::vector<std::string> injection;
};

SimulatedClient::SimulatedClient(platform::sim::SimDesktop& desktop, const ClientProfile& profile, uint32_t pid,
                                 platform::Rect rect)
    : state_(std::make_shared<State>()), pid_(pid) {
    for (const MemoryBlock& b : LayOutClientMemory(profile.character, profile.version))
        desktop.pokeMemory(pid, b.address, b.bytes.data(), b.bytes.size());
    platform::sim::SimWindow w;
    w.className = "Ultima Online";
    w.caption = profile.caption;
    w.rect = rect;
    w.pid = pid;
    w.paint = [profile](platform::Point client) { return profile.colourAt(client.x, client.y); };
    // The receiver of a command owns its atom and deletes it.
    w.answer = [state = state_, &desktop](uint32_t msg, uintptr_t wParam, intptr_t lParam) -> intptr_t {
        // The handler holds State through the shared pointer but holds the desktop by reference,
        // so the desktop must outlive the window; other messages answer 0, and a first parameter
        // of 0 is the probe.
        if (msg != kInjectionMessage) return 0;
        if (wParam == 0) return kInjectionPresent;
        const auto atom = static_cast<uint16_t>(lParam);
        std::string text = desktop.globalName(atom);
        desktop.deleteGlobal(atom);
        std::lock_guard lock(state->mutex);
        state->injection.push_back(std::move(text));
        return 0;
    };
    window_ = desktop.addWindow(std::move(w));
}

std::vector<std::string> SimulatedClient::injectionCommands() const {
    std::lock_guard lock(state_->mutex);
    return state_->injection;
}

}  // namespace tamrel
