#!/usr/bin/env bash
# Windows hold no SQL: every statement lives in an engine class of its area,
# where it is tested without widgets. Fails, naming file and line, when a file
# under a ui/ folder of src/ or a main.cpp holds a QSqlQuery or the text of an
# SQL statement.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

mapfile -t files < <(find src \( -path '*/ui/*' -o -name main.cpp \) \( -name '*.cpp' -o -name '*.h' \) | sort)

# A string literal that opens with a statement or one of its clauses.
sql='"\s*(select\s|insert\s+into\s|update\s+\w+\s+set\s|delete\s+(\*\s+)?from\s|create\s+(table|index|view)\s|drop\s+(table|index|view)\s|alter\s+table\s|from\s+\w+|where\s+\w+\s*(=|<|>|is\s|in\s*\(|like\s))'

found=0
if [ "${#files[@]}" -gt 0 ]; then
  if grep -nHP 'QSqlQuery' "${files[@]}"; then found=1; fi
  if grep -nHiP "$sql" "${files[@]}"; then found=1; fi
fi
if [ "$found" -ne 0 ]; then
  echo "SQL in a window: move the statement to an engine class of its area (no widgets, tested headless)." >&2
  exit 1
fi
echo "No SQL in windows (${#files[@]} files checked)."
