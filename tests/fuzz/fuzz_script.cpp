// Whole scripts in up to three slots (a line "~~~" starts the next slot's
// script), run on the sandboxed simulated desktop for at most 400 lines a
// slot and 200 ms.
#include "sandbox.h"

using namespace tamrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    fuzz::World world(400);
    world.platform.memoryFiles.put("/sandbox/Scripts/data.txt", "1\t2\t3\t\r\nfour\tfive\t\r\n\r\nx\r\n");
    fuzz::RunSlots(world, fuzz::SplitScripts(input, 3), 200);
    return 0;
}
