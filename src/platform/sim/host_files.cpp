#include "platform/sim/host_files.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>

namespace tamrel::platform::sim {
namespace fs = std::filesystem;
namespace {

constexpr int kMaxLinkHops = 40;  // as the system's own limit: a loop of links ends here

// The path a chain of links ends at; no value for a link that cannot be
// read or a loop.
std::optional<fs::path> FollowLinks(fs::path path) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code ec;
        if (fs::symlink_status(path, ec).type() != fs::file_type::symlink) return path;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) return std::nullopt;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return std::nullopt;
}

// Removes the temporary file; its removal's own failure changes nothing.
void RemoveQuietly(const fs::path& temp) {
    std::error_code ignored;
    fs::remove(temp, ignored);
}

}  // namespace

bool WriteHostFile(const fs::path& path, std::string_view bytes) {
    static const uint32_t process = std::random_device{}();  // tells this program's files from another's
    static std::atomic<uint64_t> writes{0};
    if (path.filename().empty()) return false;
    const auto target = FollowLinks(path);
    if (!target) return false;
    std::error_code ec;
    const fs::file_status status = fs::status(*target, ec);
    const bool existing = status.type() != fs::file_type::not_found;
    if (existing && status.type() != fs::file_type::regular) return false;

    fs::path temp = *target;
    temp += ".~" + std::to_string(process) + "-" + std::to_string(++writes) + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            RemoveQuietly(temp);
            return false;
        }
    }
    // The new file keeps the old one's permissions.
    if (existing) {
        fs::permissions(temp, status.permissions(), ec);
        if (ec) {
            RemoveQuietly(temp);
            return false;
        }
    }
    fs::rename(temp, *target, ec);
#ifdef _WIN32
    // Windows refuses to replace a file while another program (or another
    // writer's rename) holds it open; that lasts moments, so try again.
    for (int attempt = 0; ec && attempt < 50; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        fs::rename(temp, *target, ec);
    }
#endif
    if (ec) {
        RemoveQuietly(temp);
        return false;
    }
    return true;
}

}  // namespace tamrel::platform::sim
