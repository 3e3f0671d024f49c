/*
 * Keeps the recent script paths, newest first and free of duplicates, capped at kMax. add() moves
 * a path to the front, and read() appends stored paths after any already present. write() stores
 * the entries in order as Line_0 onward.
 */
#include "shell/recent_list.h"

#include <algorithm>

namespace tamrel {

void RecentList::add(std::string path) {
    // Any earlier copy is removed first, so the path appears once, at the front.
    entries_.erase(std::remove(entries_.begin(), entries_.end(), path), entries_.end());
    entries_.insert(entries_.begin(), std::move(path));
    // Overflow drops the oldest entries at the end.
    if (entries_.size() > kMax) entries_.resize(kMax);
}

void RecentList::read(const IniFile& ini) {
    // Names added before the file is read (the command line's) stay first.
    for (size_t i = 0; i < kMax && entries_.size() < kMax; ++i) {
        std::string path = ini.readString("LastScripts", "Line_" + std::to_string(i), "");
        // Paths already in the list, such as one given on the command line, are not added twice.
        if (!path.empty() && std::find(entries_.begin(), entries_.end(), path) == entries_.end())
            entries_.push_back(std::move(path));
    }
}

void RecentList::write(IniFile& ini) const {
    // Only as many lines as there are entries are written.
    for (size_t i = 0; i < entries_.size(); ++i) ini.writeString("LastScripts", "Line_" + std::to_string(i), entries_[i]);
}

}  // namespace tamrel
