#include "values/expansion_cache.h"

namespace tamrel {

ExpansionCache::Entry& ExpansionCache::entry(std::string_view line) {
    if (auto it = lines_.find(line); it != lines_.end()) return it->second;
    if (lines_.size() >= kMaxLines) lines_.clear();
    return lines_.try_emplace(std::string(line)).first->second;
}

}  // namespace tamrel
