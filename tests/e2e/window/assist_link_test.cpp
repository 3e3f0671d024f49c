// Tamrel.exe and a stand-in UOAssist: the main window's link registers with
// UOAssist once it runs and unregisters when the program ends.
#include "../assist_sim.h"
#include "tamrel_process.h"

namespace tamrel_window_test {
namespace {

using tamrel_e2e::AssistSim;
using tamrel_e2e::TickOfLine;

std::string ProgramFolder() {
    const std::string path = e2e::ProgramPath1251();
    return path.substr(0, path.find_last_of('\\'));
}

TEST_F(TamrelWindowTest, UOAssistStartedLaterSeesTheRegistrationAndTheUnregistration) {
    TamrelProcess tamrel("/s" + script_ + " /i" + ini_);
    ASSERT_TRUE(tamrel.ready());

    AssistSim uoa(ProgramFolder(), folder_ + "\\assist.log");
    ASSERT_TRUE(uoa.ready());
    // The link looks for UOAssist once a second and toggles its registration
    // on: wParam its window, lParam 1.
    ASSERT_TRUE(WaitUntil([&] { return uoa.log().find("-> 1 t=") != std::string::npos; }, 15000)) << uoa.log();
    const std::string log = uoa.log();
    const size_t at = log.find("register ");
    const std::string notify = log.substr(at + 9, log.find(' ', at + 9) - at - 9);
    EXPECT_NE(log.find("msg 1224 " + notify + " 0x1 "), std::string::npos) << log;
    // How long it took, for the record (timing under Wine is not asserted).
    RecordProperty("registration_ms", static_cast<int>(TickOfLine(log, "register ") - TickOfLine(log, "ready")));
    std::printf("registered %lld ms after assistsim was ready\n", TickOfLine(log, "register ") - TickOfLine(log, "ready"));

    ASSERT_TRUE(tamrel.closeAndWait());
    const std::string after = uoa.log();
    EXPECT_NE(after.find("register " + notify + " -> 2"), std::string::npos) << after;
    // Registered once and unregistered once: no toggle was lost or doubled.
    size_t toggles = 0;
    for (size_t p = after.find("msg 1224 "); p != std::string::npos; p = after.find("msg 1224 ", p + 1)) ++toggles;
    EXPECT_EQ(toggles, 2u) << after;
}

}  // namespace
}  // namespace tamrel_window_test
