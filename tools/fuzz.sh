#!/bin/sh
# Builds the libFuzzer programs (clang, with AddressSanitizer and UndefinedBehaviorSanitizer) in
# build-fuzz/ and runs each for FUZZ_SECONDS (60 by default) from its seed corpus and its kept
# regression inputs. A crash, hang, leak or sanitizer report fails the run; the input that did
# it is left in build-fuzz/findings/<target>/. Extra arguments go to cmake's configure step.
set -eu
cd "$(dirname "$0")/.."
SECONDS_EACH="${FUZZ_SECONDS:-60}"
TARGETS="${FUZZ_TARGETS:-profilefile schemascript fields template}"

PACKAGES="clang libclang-rt-14-dev"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
missing=""
for p in $PACKAGES; do
    dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
if [ -n "$missing" ]; then
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y $missing
fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DQUOR_SANITIZE=address,undefined -DQUOR_BUILD_FUZZERS=ON -DQUOR_BUILD_BENCHMARKS=OFF "$@"
cmake --build build-fuzz -j2 --target fuzzers

UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
LSAN_OPTIONS="suppressions=$(pwd)/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS LSAN_OPTIONS
failed=""
for target in $TARGETS; do
    # New inputs go to a scratch corpus; the committed seeds and regressions are only read.
    scratch="build-fuzz/corpus/$target"
    findings="build-fuzz/findings/$target"
    log="build-fuzz/fuzz_$target.log"
    mkdir -p "$scratch" "$findings"
    seeds="fuzz/corpus/$target"
    [ -d "fuzz/regressions/$target" ] && seeds="$seeds fuzz/regressions/$target"
    echo "== fuzz_$target: $SECONDS_EACH s"
    # shellcheck disable=SC2086 # seeds is a list of folders
    if QT_QPA_PLATFORM=offscreen "build-fuzz/bin/fuzz_$target" -max_total_time="$SECONDS_EACH" \
        -timeout=10 -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$scratch" $seeds >"$log" 2>&1; then
        grep -E '^(stat::number_of_executed_units|stat::new_units_added|Done)' "$log" || true
    else
        tail -n 60 "$log"
        echo "fuzz_$target FAILED: the input is in $findings/ (keep it in fuzz/regressions/$target/ once fixed)"
        failed="$failed $target"
    fi
done
if [ -n "$failed" ]; then
    echo "fuzzing found faults in:$failed" >&2
    exit 1
fi
