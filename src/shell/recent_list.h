#pragma once
// The list of recently used script files: at most ten, newest first.
#include <string>
#include <vector>

#include "shell/ini_file.h"

namespace tamrel {

class RecentList {
public:
    static constexpr size_t kMax = 10;
    const std::vector<std::string>& entries() const { return entries_; }
    // Puts the path at the top; a path already listed moves there. Taken by
    // value: the caller may pass one of entries() itself.
    void add(std::string path);
    // Section "LastScripts": "Line_0" ... "Line_9"; empty values are skipped.
    // Reading appends to what the list already holds.
    void read(const IniFile& ini);
    void write(IniFile& ini) const;

private:
    std::vector<std::string> entries_;
};

}  // namespace tamrel
