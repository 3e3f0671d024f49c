#pragma once
// The memory reader behind the reserved words: reads a client's character
// values at the addresses of the script's client version, one read per group
// of values per expanded line, writes the writable words back, and looks up
// records of the object and target lists.
#include "client/memory_reader.h"
#include "client/record_list.h"
#include "values/reserved_words.h"

namespace tamrel {

class ClientMemoryValues final : public ClientValues {
public:
    ClientMemoryValues(platform::Processes& processes, RecordList& lastObjects, RecordList& lastTargets)
        : reader_(processes, addresses_), lastObjects_(lastObjects), lastTargets_(lastTargets) {}

    std::unique_ptr<Batch> newBatch() override;
    std::optional<std::string> read(Reserved w, int skill, platform::RawProcess process, int clientVersion,
                                    Batch* batch) override;
    bool write(Reserved w, platform::RawProcess process, int clientVersion, uint32_t value) override;
    std::optional<std::string> lookupRecord(Reserved w, std::string_view numberText) override;

    ClientMemoryReader& reader() { return reader_; }

private:
    ClientAddresses addresses_;
    ClientMemoryReader reader_;
    RecordList& lastObjects_;
    RecordList& lastTargets_;
};

}  // namespace tamrel
