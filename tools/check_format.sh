#!/usr/bin/env bash
# Fails naming every C++ file that differs from what .clang-format makes of it,
# so the tree keeps one layout and a reformat never hides inside a change of
# behaviour. The layout is clang-format 14's (Debian 12); another version lays
# some lines out differently, so the check is skipped there (exit 77), except
# on CI, where a missing or other clang-format fails.
# Usage: tools/check_format.sh    (to mend: clang-format-14 -i --style=file FILE...)
set -euo pipefail
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-$(command -v clang-format-14 || command -v clang-format || true)}
skip() {
  echo "check_format: $1" >&2
  if [[ -n "${CI:-}" ]]; then exit 1; fi
  exit 77
}
[[ -n "$format" ]] || skip "clang-format not found (Debian package clang-format)"
version=$("$format" --version | sed -n 's/.*version \([0-9]*\)\..*/\1/p')
[[ "$version" == 14 ]] || skip "$format is version ${version:-unknown}, the layout is clang-format 14's"
mapfile -d '' files < <(git ls-files -z '*.cpp' '*.h' '*.hpp' '*.cc')
if ! "$format" --style=file --dry-run --Werror "${files[@]}" 2> >(grep -E '^[^ ].*: error:' | sed 's/:\([0-9]*\):[0-9]*: error:.*/:\1/' | sort -u | sed 's/^/check_format: differs from .clang-format: /' >&2); then
  exit 1
fi
echo "check_format: ${#files[@]} files follow .clang-format"
