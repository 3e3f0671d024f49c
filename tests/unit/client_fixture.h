#pragma once
// A script fixture with one simulated client window bound to slot 0, and
// the input that window (or the system) received.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/binding.h"
#include "script_fixture.h"

namespace tamrel::testing {

// One message, key, button or cursor event as the client side saw it.
struct Received {
    platform::sim::SimEvent::Kind kind;
    uint32_t msg;       // message, virtual key or mouse flags
    uint64_t wParam;    // wParam, scan code or x
    int64_t lParam;     // lParam, key flags or y
    bool operator==(const Received&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Received& r) {
    return out << "{kind " << static_cast<int>(r.kind) << ", 0x" << std::hex << r.msg << ", 0x" << r.wParam << ", 0x"
               << r.lParam << std::dec << "}";
}

using K = platform::sim::SimEvent::Kind;

class ClientFixture : public ScriptFixture {
public:
    static constexpr uint32_t kPid = 4242;
    static constexpr platform::Rect kClientRect{100, 80, 900, 680};

    ClientFixture() {
        client = desktop.addWindow({0, "Ultima Online", "Ultima Online - Bob (Shard)", kClientRect, kPid, true});
        BindWorkWindow(*slot(0), client, false);
    }

    // Events of the given kinds, in order.
    std::vector<Received> received(std::initializer_list<K> kinds) const {
        std::vector<Received> out;
        for (const auto& e : desktop.events())
            for (K k : kinds)
                if (e.kind == k)
                    out.push_back({e.kind, e.msg, static_cast<uint64_t>(e.wParam), static_cast<int64_t>(e.lParam)});
        return out;
    }
    std::vector<Received> messages() const { return received({K::Send, K::Post}); }

    // Runs the lines followed by end_script; the run must end.
    void runScript(std::vector<std::string> lines) {
        lines.push_back("end_script");
        ASSERT_TRUE(run(lines));
    }

    platform::WindowHandle client = 0;
};

}  // namespace tamrel::testing
