#!/bin/sh
# Installs what the program needs on Debian 12, builds it, and then either starts the demo
# ("demo") or runs every test ("test").
set -eu
cd "$(dirname "$0")/.."
MODE="${1:-test}"

PACKAGES="qt6-base-dev libqt6sql6-sqlite libqt6sql6-odbc libsqlite3-dev unixodbc-dev tdsodbc \
libsqliteodbc zlib1g-dev cmake g++ ninja-build libbenchmark-dev fonts-dejavu-core fonts-liberation2 fontconfig poppler-utils \
qt6-translations-l10n libxlsxwriter-dev libzint-dev libqrencode-dev unzip zbar-tools"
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

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j2

case "$MODE" in
test)
    QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j2
    ;;
demo)
    mkdir -p demo
    # The demo's current pay week is the one holding the day the database was written: a
    # database not used since an earlier day is written anew (same seed, same credentials).
    if [ -f demo/payroll-demo.db ] && [ "$(date -r demo/payroll-demo.db +%F)" != "$(date +%F)" ]; then
        rm -f demo/payroll-demo.db
    fi
    if [ ! -f demo/payroll-demo.db ]; then
        # Prints the demo supervisor, password and company as it creates the database.
        build/bin/quor-gendb --employees 60 --seed 1 --out demo/payroll-demo.db
    else
        build/bin/quor-gendb --print-credentials --out demo/payroll-demo.db
    fi
    cat > demo/config.ini <<INI
[CONFIG]
MOTOR=SQLITE
BD=$(pwd)/demo/payroll-demo.db
INI
    # The schema update the login runs from the working folder (the embedded engine's dialect).
    cp sql/sqlite/SupervV16.Sql demo/SupervV16.Sql
    cd demo && exec ../build/bin/QuorSupervisor
    ;;
*)
    echo "usage: tools/setup.sh [demo|test]" >&2
    exit 2
    ;;
esac
