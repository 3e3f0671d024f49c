// load_array and save_array on any file: loading never fails on content,
// and what save_array writes loads back as the same array.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sandbox.h"
#include "text/faults.h"
#include "values/array_files.h"

using namespace tamrel;

namespace {

fuzz::World& TheWorld() {
    static fuzz::World* world = new fuzz::World();
    return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& world = TheWorld();
    auto t = world.slot(0);
    t->Vars.clear();
    world.platform.memoryFiles.clear();
    world.platform.memoryFiles.put("/in.txt", std::string(reinterpret_cast<const char*>(data), size));

    LoadArray(*t, "load_array %a /in.txt");
    SaveArray(*t, "save_array %a /out.txt");
    LoadArray(*t, "load_array %b /out.txt");
    const auto a = t->Vars.array("a"), b = t->Vars.array("b");
    if (!a || !b || a->rows != b->rows) {
        std::fprintf(stderr, "the saved array does not load back as the same array\n");
        std::abort();
    }
    // Windows into the file and the array: starts, counts, offsets.
    LoadArray(*t, "load_array %c 2 3 2 2 5 3 /in.txt");
    SaveArray(*t, "save_array %c 2 2 3 2 /part.txt");
    return 0;
}
