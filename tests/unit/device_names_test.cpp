// The Windows device names a write treats as no file.
#include "platform/device_names.h"

#include <gtest/gtest.h>

namespace tamrel::platform {
namespace {

// Each row pins the verdict for one path: NUL as the last component discards, whatever its case,
// extension or trailing blank. CON, PRN, AUX, COM1 and LPT9 are refused. A device used as a
// folder, COM10, com0, longer words and the empty path are no device.
TEST(DeviceNames, NulDiscardsOtherDevicesAreRefused) {
    struct Case {
        const char* path;
        DeviceName name;
    } cases[] = {
        {"NUL", DeviceName::Discard},         {"c:\\scripts\\nul", DeviceName::Discard},
        {"nul.txt", DeviceName::Discard},     {"Scripts/Nul ", DeviceName::Discard},
        {"CON", DeviceName::Refused},         {"..\\con.log", DeviceName::Refused},
        {"COM1", DeviceName::Refused},        {"lpt9.txt", DeviceName::Refused},
        {"prn", DeviceName::Refused},         {"aux", DeviceName::Refused},
        {"null.txt", DeviceName::None},       {"nul\\file.txt", DeviceName::None},
        {"COM10", DeviceName::None},          {"com0", DeviceName::None},
        {"console.txt", DeviceName::None},    {"", DeviceName::None},
    };
    // Streaming the path names the row that failed.
    for (const auto& c : cases) EXPECT_EQ(WindowsDeviceName(c.path), c.name) << c.path;
}

}  // namespace
}  // namespace tamrel::platform
