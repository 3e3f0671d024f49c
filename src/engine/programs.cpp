// Programs: exec starts a command line, terminate ends the process of a
// window found by its title.
#include <string>

#include "engine/handlers.h"
#include "engine/scan_thread.h"
#include "text/text1251.h"

namespace tamrel {
namespace {

constexpr uint32_t kProcessTerminateAccess = 0x0001;
// The exit code a process ended by terminate gets.
constexpr uint32_t kTerminateExitCode = 4;

}  // namespace

// exec command-line: the script names the program; starting it is the job.
// Whether it started is not the script's concern: it goes on at once.
void DoExec(TScanThread& t, LineState& s) {
    const std::string commandLine = t.Param(s, -1);
    if (!commandLine.empty()) (void)t.runtime().platform.processes().launch(commandLine, "");
}

// terminate title
void DoTerminate(TScanThread& t, LineState& s) {
    auto& platform = t.runtime().platform;
    const platform::WindowHandle window = platform.windows().findByTitle(Lower1251(t.Param(s, -1)));
    if (!window) return;
    const uint32_t pid = platform.windows().processId(window);
    if (!pid) return;
    platform::ProcessHandle process = platform.processes().open(pid, kProcessTerminateAccess);
    if (process) platform.processes().terminate(process.get(), kTerminateExitCode);
}

}  // namespace tamrel
