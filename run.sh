#!/usr/bin/env bash
# Builds the release build and starts zavro-host on the embedded demo database.
# Arguments after -- go to the host, e.g. ./run.sh -- --language 3 --modal
set -euo pipefail
cd "$(dirname "$0")"
# Compiler cache entries that any checkout of the project can reuse.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
. scripts/packages.sh

host_arguments=()
if [ "${1:-}" = "--" ]; then
  shift
  host_arguments=("$@")
elif [ $# -gt 0 ]; then
  echo "usage: ./run.sh [-- HOST-ARGUMENTS]" >&2
  exit 2
fi

ensure_packages $ZAVRO_BUILD_PACKAGES

build=build-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZAVRO_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

needs_display=1
for argument in "${host_arguments[@]}"; do
  case "$argument" in --init-db|--screenshots) needs_display=0 ;; esac
done
if [ $needs_display -eq 1 ] && [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  echo "There is no display. Run it under a virtual one:  xvfb-run -a ./run.sh ${*:+-- $*}" >&2
  exit 2
fi
exec "$build/bin/zavro-host" "${host_arguments[@]}"
