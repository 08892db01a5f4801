#!/usr/bin/env bash
# Fails when a C++ file of the project does not follow .clang-format.
# With "fix" as the first argument it reformats them instead.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.inl')
if [[ "${1:-}" == "fix" ]]; then
  clang-format -i "${files[@]}"
else
  clang-format --dry-run -Werror "${files[@]}"
fi
