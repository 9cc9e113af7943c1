#!/usr/bin/env bash
# Checks what the desktop sees of Virelo: the launcher and the AppStream description pass
# their validators, and an installation into a scratch folder puts every file where the
# desktop looks for it. Run after the build (build/ holds the configured project).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

desktop-file-validate data/virelo.desktop
appstreamcli validate --no-net data/io.github.virelo.Virelo.metainfo.xml
# The manual page must format without complaints.
if command -v groff >/dev/null; then
  warnings=$(groff -man -ww -z docs/virelo-cli.1 2>&1)
  if [ -n "$warnings" ]; then echo "$warnings" >&2; exit 1; fi
fi

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null

expected=(
  usr/bin/virelo
  usr/bin/virelo-cli
  usr/share/applications/virelo.desktop
  usr/share/metainfo/io.github.virelo.Virelo.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/virelo.svg
  usr/share/doc/virelo/help.html
  usr/share/man/man1/virelo-cli.1
)
for size in 16 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/virelo.png")
done
missing=0
for file in "${expected[@]}"; do
  if [ ! -s "$stage/$file" ]; then
    echo "not installed: /$file" >&2
    missing=1
  fi
done
# The installed launcher must still be valid where it lies, and name an installed program.
desktop-file-validate "$stage/usr/share/applications/virelo.desktop"
exec_word=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$stage/usr/share/applications/virelo.desktop")
[ -x "$stage/usr/bin/$exec_word" ] || { echo "Exec=$exec_word is not an installed program" >&2; missing=1; }
[ "$missing" -eq 0 ]
echo "desktop files: valid and installed"
