// The commands that exchange values with the client and the programs
// around it: get, injection, readmem and writemem.
#include "client/memory_commands.h"
#include "engine/handlers.h"
#include "engine/scan_thread.h"
#include "i18n/engine_texts.h"
#include "values/get_command.h"

namespace tamrel {
namespace {

// The Injection assistant inside the client: a probe answered with
// kInjectionPresent, then the command text in a global atom.
constexpr uint32_t kInjectionMessage = 18209;
constexpr intptr_t kInjectionPresent = 17185;
// How long a script waits for the client to answer a message; a hung
// client must not hang the script.
constexpr uint32_t kClientAnswerMs = 3000;

}  // namespace

void DoGet(TScanThread& t, LineState& s) { GetCommand(t, s.line, s.index); }
void DoReadMem(TScanThread& t, LineState& s) { ReadMemCommand(t, s.line, s.index); }
void DoWriteMem(TScanThread& t, LineState& s) { WriteMemCommand(t, s.line, s.index); }

void DoInjection(TScanThread& t, LineState& s) {
    auto& platform = t.runtime().platform;
    auto& windows = platform.windows();
    const platform::WindowHandle window = t.RunWorkWindow;
    auto stopped = [&t] { return t.StopFlag.load(); };
    const auto probe = windows.sendMessageWithin(window, kInjectionMessage, 0, 0, kClientAnswerMs, stopped);
    if (t.StopFlag) return;
    if (probe.result != platform::SendResult::Answered || probe.answer != kInjectionPresent) {
        // Paused; the next line runs when the script is resumed.
        t.Paused = true;
        if (t.Shown) t.runtime().ui.showPauseDown(t);
        t.MessageText = t.Msg(msg::kInjectionNotFound);
        t.ShowMessageBox();
        return;
    }
    const uint16_t atom = platform.atoms().addGlobal(t.Param(s, -1));
    if (atom == 0) return;
    // The receiver owns the atom; one that never took it is freed here.
    if (windows.sendMessageWithin(window, kInjectionMessage, 1, atom, kClientAnswerMs, stopped).result !=
        platform::SendResult::Answered)
        platform.atoms().deleteGlobal(atom);
}

}  // namespace tamrel
