#pragma once
// A broken promise of the code under test: said on stderr, then abort, which
// both libFuzzer and the corpus replay report as a failure.
#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}
