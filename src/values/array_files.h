#pragma once
// load_array and save_array: arrays from and to tab-separated text files,
// one array row per line, every field ended by a tab.
#include <string_view>

namespace tamrel {

class SlotValues;

// Run the prepared line of the command. A file that cannot be read or
// written is an EInOutError fault.
void LoadArray(SlotValues& t, std::string_view line);
void SaveArray(SlotValues& t, std::string_view line);

}  // namespace tamrel
