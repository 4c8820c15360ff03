#!/usr/bin/env bash
# Configures and builds into build/ (or $QOR_BUILD_DIR), then prints the CPU
# time the build took, so that its growth is seen.
# Parallel jobs: $QOR_JOBS, else one per core as long as each has about 1.5 GB
# of available memory (a compile of a window file takes up to 0.6 GB, a link
# more).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
build=${QOR_BUILD_DIR:-$here/build}
if [ ! -f "$build/build.ninja" ]; then
  # A fresh build compiles in batches (QOR_UNITY_BUILD=OFF turns it off for a
  # folder that is rebuilt file by file while working).
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQOR_UNITY_BUILD="${QOR_UNITY_BUILD:-ON}"
fi
jobs=${QOR_JOBS:-}
if [ -z "$jobs" ]; then
  cores=$(nproc)
  mem_mb=$(awk '/^MemAvailable:/ {print int($2 / 1024)}' /proc/meminfo)
  jobs=$(( mem_mb / 1536 ))
  [ "$jobs" -gt "$cores" ] && jobs=$cores
  [ "$jobs" -lt 1 ] && jobs=1
fi
echo "Compilando com $jobs tarefas em paralelo"
TIMEFORMAT=$'Tempo da compilação: %3lR decorridos, %3lU de CPU (usuário) + %3lS (sistema)'
time cmake --build "$build" --parallel "$jobs" "$@"
