#!/usr/bin/env bash
# Fails, naming each file, when a C++ source differs from what .clang-format makes of it.
set -uo pipefail
top=${1:?usage: check_format.sh PROJECT_DIR}
cd "$top" || exit 2
command -v clang-format >/dev/null || { echo "clang-format is not installed"; exit 1; }
status=0
while IFS= read -r -d '' file; do
    if ! clang-format --dry-run -Werror "$file" >/dev/null 2>&1; then
        echo "differs from .clang-format: $file (run: clang-format -i $file)"
        status=1
    fi
done < <(find src apps tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
exit $status
