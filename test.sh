#!/usr/bin/env bash
# Builds the test build (AddressSanitizer + UndefinedBehaviorSanitizer), starts a
# throwaway PostgreSQL cluster and runs every test on SQLite and PostgreSQL (the
# data-access tests also through ODBC, with data sources of the build folder's own).
# Extra arguments go to ctest, e.g. ./test.sh -R Translation
set -euo pipefail
cd "$(dirname "$0")"
# Compiler cache entries that any checkout of the project can reuse.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
. scripts/packages.sh
. scripts/pg_cluster.sh

ensure_packages $ZAVRO_BUILD_PACKAGES $ZAVRO_TEST_PACKAGES

build=build-test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZAVRO_SANITIZE=ON -DZAVRO_TESTS=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
# The fuzz targets need Clang's libFuzzer: a small build of their own.
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAVRO_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)"

start_pg_cluster
write_odbc_sources "$PWD/$build/odbc"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@" || status=$?
ctest --test-dir build-fuzz --output-on-failure "$@" || status=$?
exit $status
