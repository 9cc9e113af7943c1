#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, naming them, when a source file, script, build file or man page of the repository
# lacks the one-line SPDX licence identifier near its top (a script's first line may be
# its interpreter line).
set -euo pipefail
cd "$(dirname "$0")/.."
missing=0
while IFS= read -r file; do
  if ! head -n 3 "$file" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later'; then
    echo "no SPDX licence identifier: $file" >&2
    missing=1
  fi
done < <(git ls-files -- '*.cpp' '*.h' '*.sh' '*.py' 'CMakeLists.txt' '*/CMakeLists.txt' '*.cmake' \
           '*.1' '*.1.in' '*.desktop' '.ci/run')
exit "$missing"
