#pragma once

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

// A property every input must keep. It aborts rather than throws so that libFuzzer keeps the
// input, and it stays on in release builds, where the replay tests run.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace fuzz {

// Targets that paint or load pictures need a GUI application; made once, never destroyed.
void ensureGuiApplication();

} // namespace fuzz
