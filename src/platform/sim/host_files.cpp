#include "platform/sim/host_files.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/temp_names.h"
#include "text/text1251.h"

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

// Removes what earlier writes of the target left when they were killed
// half-way: this program's temporary files of that target, old enough that
// no writer is still busy with them.
void RemoveStaleTemps(const fs::path& target) {
    std::error_code ec;
    const std::string name = target.filename().string();
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(target.parent_path().empty() ? fs::path(".") : target.parent_path(), ec), end;
         !ec && it != end; it.increment(ec)) {
        if (!IsOwnTempName(name, it->path().filename().string())) continue;
        std::error_code timeError;
        const auto written = fs::last_write_time(it->path(), timeError);
        if (timeError || now - written < std::chrono::seconds(kStaleTempSeconds)) continue;
        RemoveQuietly(it->path());
    }
}

// A new temporary file beside the target, opened; its name is drawn again
// while the drawn one is taken.
std::optional<fs::path> CreateTemp(const fs::path& target, std::ofstream& out) {
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        fs::path temp = target;
        temp += TempNameSuffix(FreshTempToken());
        std::error_code ec;
        if (fs::symlink_status(temp, ec).type() != fs::file_type::not_found) continue;
        out.open(temp, std::ios::binary | std::ios::trunc);
        if (!out) return std::nullopt;
        return temp;
    }
    return std::nullopt;
}

// A name as Windows compares it: lowered; none for a name with characters
// outside 1251, which is then matched only as written.
std::optional<std::string> FoldedName(const fs::path& name) {
    const auto u8 = name.u8string();
    const std::string utf8(reinterpret_cast<const char*>(u8.data()), u8.size());
    std::string text = Cp1251FromUtf8(utf8);
    if (Utf8From1251(text) != utf8) return std::nullopt;
    return Lower1251(text);
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

}  // namespace

fs::path ResolveHostPath(const fs::path& given) {
    if (Exists(given)) return given;
    fs::path out;
    for (const fs::path& part : given) {
        fs::path next = out / part;
        const bool name = part.has_filename() && part != "." && part != "..";
        if (name && !Exists(next)) {
            const auto folded = FoldedName(part);
            std::error_code ec;
            if (folded)
                for (fs::directory_iterator it(out.empty() ? fs::path(".") : out, ec), end; !ec && it != end;
                     it.increment(ec))
                    if (FoldedName(it->path().filename()) == folded) {
                        next = out / it->path().filename();
                        break;
                    }
        }
        out = std::move(next);
    }
    return out;
}

bool WriteHostFile(const fs::path& path, std::string_view bytes) {
    if (path.filename().empty()) return false;
    const auto target = FollowLinks(path);
    if (!target) return false;
    std::error_code ec;
    const fs::file_status status = fs::status(*target, ec);
    const bool existing = status.type() != fs::file_type::not_found;
    if (existing && status.type() != fs::file_type::regular) return false;

    RemoveStaleTemps(*target);
    fs::path temp;
    {
        std::ofstream out;
        const auto created = CreateTemp(*target, out);
        if (!created) return false;
        temp = *created;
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
