#!/usr/bin/env bash
# Builds the benchmarks (release), starts a throwaway PostgreSQL cluster and runs
# every benchmark whose summary name starts with PREFIX (all without one).
# Each goal prints one line. A time goal is a ratio to a reference measured in the
# same run, one unmeasured pair then interleaved reference/figure pairs:
#   bench <area>.<name>: <median ratio> x <reference> [pairs <lowest>..<highest>; <figure> ms against <reference> ms] (goal <op> <bound>) ok|short
# (a rate goal, "x raw rows/s", is reference time over figure time). Counts and
# memory read: bench <area>.<name>: <figure> <unit> (goal <op> <bound>) ok|short
set -euo pipefail
cd "$(dirname "$0")"
# Compiler cache entries that any checkout of the project can reuse.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
. scripts/packages.sh
. scripts/pg_cluster.sh
prefix="${1:-}"

ensure_packages $ZAVRO_BUILD_PACKAGES $ZAVRO_BENCH_PACKAGES

build=build-bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZAVRO_TESTS=OFF -DZAVRO_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)"

start_pg_cluster
write_odbc_sources "$PWD/$build/odbc"
summary=$(mktemp)
# bench_<area> holds the goals named <area>.*; run the programs that can match the prefix.
for program in "$build"/bin/bench_*; do
  [ -x "$program" ] || continue
  area="${program##*/bench_}"
  case "$area." in "$prefix"*) ;; *) case "$prefix" in "$area."*) ;; *) continue ;; esac ;; esac
  ZAVRO_BENCH_PREFIX="$prefix" ZAVRO_BENCH_SUMMARY="$summary" "$program" || echo "bench_$area failed" >>"$summary"
done
echo
echo "Summary:"
cat "$summary"
rm -f "$summary"
