// Table files of the object and target lists: any bytes either read as three
// lines or are refused; a list filled from them keeps its limits, saves to a
// file that fills the same list again (in either display form), and a script
// that names a record by its number writes that record's identifier.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_fail.h"
#include "client/record_list.h"
#include "sandbox.h"
#include "text/faults.h"
#include "values/set_command.h"

using namespace tamrel;

namespace {


bool SameRows(const std::vector<RecordRow>& a, const std::vector<RecordRow>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].number != b[i].number || a[i].identifier != b[i].identifier || a[i].description != b[i].description)
            return false;
    return true;
}

fuzz::World& TheWorld() {
    static auto* world = new fuzz::World();
    return *world;
}

// Runs "set <word> <number>" and checks what the client then holds: the
// identifier of the first row numbered so (shown in `base`), or the number
// itself when it is above the list's range.
void CheckWrite(fuzz::World& world, TScanThread& t, platform::RawProcess process, const char* word, Reserved reserved,
                const std::vector<RecordRow>& rows, const std::string& number, int base) {
    if (number.empty()) return;
    // A value the client cannot hold before the write shows a write that did not happen.
    world.values->write(reserved, process, world.options.clientVersion, 0xDEADBEEF);
    t.StopFlag = false;
    bool failed = false;
    try {
        SetCommand(t, std::string("set ") + word + " " + number, 0);
    } catch (const ScriptFault&) {
        failed = true;
    } catch (const RunEndedByError&) {
        failed = true;
    }
    const auto held = world.values->read(reserved, 0, process, world.options.clientVersion, nullptr);
    const uint32_t value = static_cast<uint32_t>(std::stoll(number));
    std::optional<uint32_t> expected;
    if (value > 550) {
        expected = value;
    } else {
        for (const RecordRow& row : rows) {
            if (row.number != number) continue;
            if (!row.identifier.empty()) expected = static_cast<uint32_t>(std::stoull(row.identifier, nullptr, base));
            break;
        }
    }
    if (failed != !expected) Fail("a record write failed or succeeded against the list");
    if (!held || *held != std::to_string(expected.value_or(0xDEADBEEF))) {
        std::fprintf(stderr, "set %s %s: the client holds %s\n", word, number.c_str(), held ? held->c_str() : "nothing");
        Fail("the client holds another identifier");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto text = ParseTableFile(bytes, why);
    if (!text) return 0;

    for (bool hex : {false, true}) {
        RecordList list;
        list.fill(*text, hex);
        const auto rows = list.rows();
        if (rows.empty() || rows.size() > static_cast<size_t>(kMaxRecords)) Fail("a list outside 1 to 550 rows");
        const auto saved = ParseTableFile(TableFileText(list.text()), why);
        if (!saved) Fail("a saved table does not read back");
        RecordList reloaded;
        reloaded.fill(*saved, hex);
        if (!SameRows(rows, reloaded.rows())) Fail("a saved table fills a different list");
        // The other display form and back again.
        RecordList other, back;
        other.fill(list.text(), !hex);
        back.fill(other.text(), hex);
        if (!SameRows(rows, back.rows())) Fail("switching the display form changes the list");
    }

    // Scripts write through the lists by record number: a row's number puts
    // its identifier into the client; a number without a row, or a row
    // without an identifier, ends the run with an error.
    auto& world = TheWorld();
    world.lastObjects.fill(*text, false);
    world.lastTargets.fill(*text, true);
    auto t = world.slot(0);
    t->ClientVersion = static_cast<uint8_t>(world.options.clientVersion.load());  // as a run sets it
    const auto process = t->clientProcess();
    const auto objects = world.lastObjects.rows(), targets = world.lastTargets.rows();
    for (size_t i = 0; i < objects.size() && i < 4; ++i) {
        CheckWrite(world, *t, process, "lastobject", Reserved::LastObjectId, objects, objects[i].number, 10);
        CheckWrite(world, *t, process, "lasttargetid", Reserved::LastTargetId, targets, targets[i].number, 16);
    }
    CheckWrite(world, *t, process, "lastobject", Reserved::LastObjectId, objects, "0", 10);
    return 0;
}
