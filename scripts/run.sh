#!/usr/bin/env bash
# Builds the program and starts it on the database folder given as first
# argument, or on ~/QORZORPA when none is given.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${QOR_BUILD_DIR:-$here/build}
"$here/scripts/build.sh" --target qorzorpa
folder=${1:-$HOME/QORZORPA}
mkdir -p "$folder"
exec "$build/qorzorpa" "$folder"
