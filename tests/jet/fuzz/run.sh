#!/usr/bin/env bash
# Runs the translator's fuzz target for a while (seconds, default 60) on
# the statements of tests/jet/data as seeds. With clang: a build of its own
# under build-fuzz/ (or $QOR_FUZZ_BUILD_DIR) and libFuzzer; without clang:
# nothing to do.
set -euo pipefail
here=$(cd "$(dirname "$0")/../../.." && pwd)
seconds=${1:-60}
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz_jet: clang++ não encontrado; fuzzing não executado"
  exit 0
fi
build=${QOR_FUZZ_BUILD_DIR:-$here/build-fuzz}
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQOR_BUILD_FUZZ=ON -DQOR_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target fuzz_jet --parallel "${QOR_FUZZ_JOBS:-$(nproc)}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/seeds" "$work/corpus"
# One seed per statement (blocks separated by lines holding only ";"), one
# per quoted fragment.
awk -v dir="$work/seeds" '
  /^--/ { next }
  /^[ \t]*;[ \t]*$/ { if (s != "") { n++; printf "%s", s > (dir "/s" n); close(dir "/s" n) } s = ""; next }
  { s = s $0 "\n" }
  END { if (s != "") { n++; printf "%s", s > (dir "/s" n) } }' "$here/tests/jet/data/corpus.sql"
awk -F'\t' -v dir="$work/seeds" '!/^#/ && NF > 1 { n++; printf "%s", $2 > (dir "/f" n); close(dir "/f" n) }' \
  "$here/tests/jet/data/fragments.txt"

"$build/tests/jet/fuzz/fuzz_jet" -max_total_time="$seconds" -max_len=4096 -timeout=5 \
  -dict="$here/tests/jet/fuzz/jet.dict" -print_final_stats=1 -artifact_prefix="$work/" \
  "$work/corpus" "$work/seeds" 2>&1 | tail -n 25 || {
  status=$?
  for f in "$work"/crash-* "$work"/timeout-* "$work"/leak-* "$work"/oom-*; do
    [ -e "$f" ] || continue
    echo "fuzz_jet: entrada que falhou ($f):"
    head -c 2000 "$f" | od -c | head -n 40
  done
  exit $status
}
