#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from what clang-format makes of it (.clang-format).
# `scripts/check_format.sh --fix` formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/tricksters-format.$$; then
  grep -E "^[^ ].*: (error|warning):" /tmp/tricksters-format.$$ | cut -d: -f1 | sort -u | sed 's/^/not formatted: /'
  rm -f /tmp/tricksters-format.$$
  echo "format: run scripts/check_format.sh --fix (clang-format $(clang-format --version | grep -o '[0-9.]*' | head -1))"
  exit 1
fi
rm -f /tmp/tricksters-format.$$
echo "format: every C++ file is formatted"
