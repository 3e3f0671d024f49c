// Start of tamrel-run to its first line: spawns the runner with --trace on
// a one-line script and times until the first trace line comes through the
// pipe; the median of 20 starts.
//   bench_start TAMREL-RUN SCRIPT [--literal] [--runs N]
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "bench_args.h"

// Passed to posix_spawn so the runner inherits this program's environment.
extern char** environ;

using namespace tamrel::bench;

namespace {

// Milliseconds from the spawn to the first "line " output of one start; no
// value when the runner cannot start, prints no line or fails.
std::optional<double> TimeOneStart(const std::vector<std::string>& args) {
    // The child writes its standard output into out[1]; this process reads it from out[0].
    int out[2];
    if (pipe(out) != 0) {
        std::perror("pipe");
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    if (const int error = posix_spawn_file_actions_init(&actions)) {
        std::fprintf(stderr, "bench_start: posix_spawn_file_actions_init: %s\n", std::strerror(error));
        close(out[0]);
        close(out[1]);
        return std::nullopt;
    }
    // In the child, the write end becomes standard output and both original descriptors are
    // closed, leaving the pipe open there only as descriptor 1.
    int error = posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    if (!error) error = posix_spawn_file_actions_addclose(&actions, out[0]);
    if (!error) error = posix_spawn_file_actions_addclose(&actions, out[1]);
    if (error) {
        std::fprintf(stderr, "bench_start: posix_spawn_file_actions: %s\n", std::strerror(error));
        posix_spawn_file_actions_destroy(&actions);
        close(out[0]);
        close(out[1]);
        return std::nullopt;
    }
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // Taken before the spawn, so process creation counts toward the start time.
    const auto start = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Closing the parent's write end at once lets read return 0 when the child exits; a copy left
    // open here would keep the loop below waiting forever.
    close(out[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "bench_start: cannot start %s: %s\n", argv[0], std::strerror(spawned));
        close(out[0]);
        return std::nullopt;
    }

    std::optional<double> firstLineMs;
    std::string text;
    char buffer[4096];
    // Reading continues to end of file so the child never blocks on a full pipe and its output is
    // kept for the failure message; searching all text read so far finds "line " even across two
    // reads.
    for (;;) {
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        text.append(buffer, static_cast<size_t>(got));
        if (!firstLineMs && text.find("line ") != std::string::npos)
            firstLineMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    close(out[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            std::perror("waitpid");
            return std::nullopt;
        }
    }
    // A signal or a nonzero exit discards the time even if a line was seen.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_start: the runner failed:\n%s", text.c_str());
        return std::nullopt;
    }
    return firstLineMs;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_start TAMREL-RUN SCRIPT [--literal] [--runs N]\n");
        return 2;
    }
    // The runner's path comes first and the script path last, after the optional --literal.
    std::vector<std::string> args{argv[1], "--trace", "--delay", "0", "--seed", "1"};
    if (HasFlag(argc, argv, "--literal")) args.push_back("--literal");
    args.push_back(argv[2]);
    const int runs = static_cast<int>(NumberFlag(argc, argv, "--runs", 20));
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto one = TimeOneStart(args);
        if (!one) return 1;
        ms.push_back(*one);
    }
    // Sorting lets front and back be the extremes; with the default 20 runs the 50% nearest rank
    // is ceil(10) = 10, the tenth fastest start.
    std::sort(ms.begin(), ms.end());
    PrintFigures({{"median_ms", Percentile(ms, 0.5)}, {"min_ms", ms.front()}, {"max_ms", ms.back()}});
    return 0;
}
