#!/bin/sh
# Runs the T-SQL checker for CTest. Exit 77 (the test's SKIP_RETURN_CODE) when the checker
# cannot run here, naming what is missing.
#   run.sh STATUS DOTNET DLL check CORPUS [OBJECTS]   every statement must pass
#   run.sh STATUS DOTNET DLL expect CORPUS            records named *:valid* must pass, all others
#                                                     must be reported with their origin
set -u
status="$1" dotnet="$2" dll="$3" mode="$4" corpus="$5" objects="${6:-}"
if [ -z "$dotnet" ] || [ "${dotnet%NOTFOUND}" != "$dotnet" ] || ! command -v "$dotnet" >/dev/null 2>&1; then
    echo "SKIPPED: the .NET SDK ('dotnet' command) is not installed; install it to check the T-SQL corpus"
    exit 77
fi
if [ ! -f "$status" ]; then
    echo "SKIPPED: the T-SQL checker has not been built (build the 'tsqlcheck' target)"
    exit 77
fi
if [ "$(cat "$status")" != ok ]; then
    echo "SKIPPED: $(cat "$status")"
    exit 77
fi
export DOTNET_CLI_TELEMETRY_OPTOUT=1 DOTNET_NOLOGO=1
case "$mode" in
check)
    if [ -n "$objects" ]; then
        exec "$dotnet" "$dll" "$corpus" --objects "$objects"
    fi
    exec "$dotnet" "$dll" "$corpus"
    ;;
expect)
    out=$("$dotnet" "$dll" "$corpus")
    rc=$?
    echo "$out"
    [ "$rc" -eq 1 ] || { echo "FAIL: exit code $rc, expected 1"; exit 1; }
    failed=0
    for origin in $(sed -n 's/^--@ //p' "$corpus"); do
        reported=no
        echo "$out" | grep -q "^$origin: " && reported=yes
        case "$origin" in
        *:valid*) [ $reported = no ] || { echo "FAIL: $origin reported"; failed=1; } ;;
        *) [ $reported = yes ] || { echo "FAIL: $origin not reported"; failed=1; } ;;
        esac
    done
    exit $failed
    ;;
esac
echo "usage: run.sh STATUS DOTNET DLL check|expect CORPUS [OBJECTS]" >&2
exit 2
