#include "values/expansion_cache.h"

namespace tamrel {

ExpansionCache::Entry& ExpansionCache::entry(std::string_view line) {
    if (currentEntry_ && line == currentText_) return *currentEntry_;  // the running line, as stored
    if (auto it = lines_.find(line); it != lines_.end()) return it->second;
    return lines_.try_emplace(std::string(line)).first->second;
}

}  // namespace tamrel
