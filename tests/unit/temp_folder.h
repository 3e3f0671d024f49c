#pragma once
// A fresh folder under the system's temporary folder for one test. Tests run
// in processes side by side, so the name holds the process id and a count
// within the process; whatever an earlier process of the same id left there
// is removed first.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace tamrel::testing {

inline std::filesystem::path FreshTempFolder(const std::string& prefix) {
    static std::atomic<unsigned> count{0};
    const auto folder = std::filesystem::temp_directory_path() /
                        (prefix + std::to_string(::getpid()) + "_" + std::to_string(count++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace tamrel::testing
