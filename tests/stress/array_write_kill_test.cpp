// A writer killed in the middle of save_array leaves the old file whole:
// tamrel-run saves a large array over and over, is killed with SIGKILL at
// random moments, and the file is always one complete version. While it
// writes, the test reads the file again and again: a reader never sees a
// file half-written either.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace tamrel {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Large enough (3 MB) that a write takes a while to land in.
constexpr int kRows = 3000;
const std::string kPadding(1000, 'x');

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Empty when the file is one whole version: kRows lines "row\tpadding\tversion\t"
// with one version in the first and the last line. Otherwise what is wrong.
std::string WholeVersion(const std::string& text) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2)
        lines.push_back(text.substr(from, end - from));
    if (from != text.size()) return "the file ends inside a line";
    if (lines.size() != kRows) return std::to_string(lines.size()) + " lines";
    std::string firstVersion;
    for (int r = 1; r <= kRows; ++r) {
        const std::string& line = lines[static_cast<size_t>(r - 1)];
        const std::string head = std::to_string(r) + "\t" + kPadding + "\t";
        if (line.compare(0, head.size(), head) != 0) return "line " + std::to_string(r) + " is damaged";
        const std::string version = line.substr(head.size());
        if (r == 1) firstVersion = version;
        else if (r == kRows && version != firstVersion) return "first and last line of different versions";
        else if (r != kRows && version != "\t") return "line " + std::to_string(r) + " holds a version";
    }
    if (firstVersion.size() < 2) return "no version";
    return {};
}

// The smallest whole file: version 1.
size_t SmallestWholeSize() {
    size_t size = 0;
    for (int r = 1; r <= kRows; ++r) size += std::to_string(r).size() + 1 + kPadding.size() + 1 + 1 + 2;
    return size + 2;  // the version digit in the first and the last line
}

class ArrayWriteKill : public ::testing::Test {
protected:
    void SetUp() override {
        // save_array lowers its file name: a folder name without capitals.
        folder = fs::temp_directory_path() / ("tamrel-kill-" + std::to_string(getpid()));
        std::error_code ec;
        fs::remove_all(folder, ec);
        ASSERT_TRUE(fs::create_directory(folder, ec)) << ec.message();
        target = folder / "big.txt";
        script = folder / "saver.txt";
        // The writer loads the large array in one line and then saves it
        // over and over with a new version number in its first and last row.
        const fs::path seed = folder / "seed.txt";
        {
            std::ofstream rows(seed, std::ios::binary);
            for (int r = 1; r <= kRows; ++r) rows << r << "\t" << kPadding << "\t\t\r\n";
            ASSERT_TRUE(rows.good());
        }
        std::ofstream out(script, std::ios::binary);
        out << "load_array %a " << seed.string() << "\r\n"
            << ":again\r\n"
            << "set #v #v + 1\r\n"
            << "set %a [1 3] #v\r\n"
            << "set %a [" << kRows << " 3] #v\r\n"
            << "save_array %a " << target.string() << "\r\n"
            << "goto again\r\n";
        ASSERT_TRUE(out.good());
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    pid_t StartWriter() {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string log = (folder / "writer.log").string();
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        const std::string program = TAMREL_RUN_PROGRAM;
        const std::string scriptPath = script.string();
        std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>("--delay"),
                                   const_cast<char*>("0"), const_cast<char*>("--max-ms"),
                                   const_cast<char*>("600000"), const_cast<char*>(scriptPath.c_str()), nullptr};
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        return rc == 0 ? pid : -1;
    }

    // Files in the folder other than the target, the script and the log.
    std::vector<fs::path> Strangers() {
        std::vector<fs::path> found;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            const auto name = entry.path().filename();
            if (name != target.filename() && name != script.filename() && name != "writer.log" &&
                name != "seed.txt")
                found.push_back(entry.path());
        }
        return found;
    }
    bool StrangerBeside() { return !Strangers().empty(); }

    fs::path folder, target, script;
};

TEST_F(ArrayWriteKill, TheFileIsAlwaysOneWholeVersion) {
    std::mt19937 rng(std::random_device{}());
    constexpr int kKills = 20;
    const size_t minimalSize = SmallestWholeSize();
    for (int round = 0; round < kKills; ++round) {
        std::error_code ec;
        for (const auto& left : Strangers()) fs::remove(left, ec);  // temporary files of killed writers
        const pid_t pid = StartWriter();
        ASSERT_GT(pid, 0) << "cannot start " << TAMREL_RUN_PROGRAM;
        // The first round waits for a first version; later rounds already
        // have the last round's file, which must survive this kill as well.
        const auto deadline = Clock::now() + 60s;
        while (!fs::exists(target, ec) && Clock::now() < deadline) std::this_thread::sleep_for(1ms);
        // Even rounds kill at a random moment; odd rounds as soon as a new
        // file (the writer's temporary one) shows up beside the target, that
        // is, surely in the middle of a write.
        const auto killAt = Clock::now() + std::chrono::milliseconds(rng() % 400);
        for (long polls = 0; Clock::now() < killAt && !(round % 2 == 1 && StrangerBeside()); ++polls) {
            const auto size = fs::file_size(target, ec);
            if (!ec) {
                ASSERT_GE(size, minimalSize) << "a reader found the file half-written";
            }
            if (polls % 16 == 0) {
                ASSERT_EQ(WholeVersion(ReadAll(target)), "") << "read while the writer runs";
            }
        }
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed, status " << status << ":\n"
                                         << ReadAll(folder / "writer.log");
        ASSERT_TRUE(fs::exists(target, ec)) << "no file after round " << round;
        const std::string problem = WholeVersion(ReadAll(target));
        EXPECT_EQ(problem, "") << "round " << round;
    }
}

}  // namespace
}  // namespace tamrel
