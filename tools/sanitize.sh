#!/bin/sh
# Builds the libraries, the programs the tests start and the tests with AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer (GCC) in build-asan/ and runs every test there.
# Any sanitizer report fails its test, and so the run. Extra arguments go to cmake's configure
# step (for instance -DCMAKE_CXX_COMPILER_LAUNCHER=ccache).
set -eu
cd "$(dirname "$0")/.."

# -O1 keeps the tree quick to build and the reports' stacks readable; the benchmarks are left
# out (they are timed, not tested).
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DQUOR_SANITIZE=address,undefined -DQUOR_BUILD_BENCHMARKS=OFF "$@"
cmake --build build-asan -j2

# Leaks are checked at every test program's exit; undefined behaviour stops the program.
ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# tools/lsan.supp names the leaks inside system libraries that are not ours to mend.
LSAN_OPTIONS="suppressions=$(pwd)/tools/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS
QT_QPA_PLATFORM=offscreen ctest --test-dir build-asan --output-on-failure -j2
