#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks an installation the way a distribution's package build makes it: `cmake --install`
# of the built tree into a staging folder (DESTDIR), then
# - every file lies where the desktop and the distribution look for it (the help page with
#   the program's data in share/virelo, nothing in share/doc, the licence in
#   share/licenses/virelo, both manual pages);
# - the launcher and the AppStream description pass their validators, the launcher opens
#   MP3 files and dropped folders (%F) without claiming every folder of the desktop;
# - the manual pages format without a warning;
# - the AppStream release, the manual pages and `virelo --version` carry CMake's version;
# - the installed programs hold no path of the source or build folder, so that the build is
#   reproducible and the installation can move (they find their data relative to
#   themselves). Debug information, which a distribution strips into a package of its own,
#   is left out of that search;
# - a package build (without the tests) is configured without Google Benchmark, GoogleTest
#   and Qt Test, which the benchmarks, the tests and the screenshot tool alone need.
# Run after the build (build/ holds the configured and built project).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
source_dir=$(sed -n 's/^Virelo_SOURCE_DIR:STATIC=//p' "$build/CMakeCache.txt")
fail() { echo "installation check: $*" >&2; failed=1; }
failed=0

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
usr=$stage/usr

expected=(
  bin/virelo
  bin/virelo-cli
  share/applications/virelo.desktop
  share/metainfo/io.github.virelo.Virelo.metainfo.xml
  share/icons/hicolor/scalable/apps/virelo.svg
  share/virelo/help.html
  share/man/man1/virelo.1
  share/man/man1/virelo-cli.1
  share/licenses/virelo/LICENSE
)
for size in 16 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/virelo.png")
done
for file in "${expected[@]}"; do
  [ -s "$usr/$file" ] || fail "not installed: /usr/$file"
done
cmp -s LICENSE "$usr/share/licenses/virelo/LICENSE" || fail "the installed licence is not LICENSE"
# Distributions may leave share/doc out; nothing the program needs may lie there.
[ ! -e "$usr/share/doc" ] || fail "files installed in /usr/share/doc: $(cd "$usr/share/doc" && find . -type f)"

desktop=$usr/share/applications/virelo.desktop
metainfo=$usr/share/metainfo/io.github.virelo.Virelo.metainfo.xml
desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the launcher"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses the AppStream description"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ -x "$usr/bin/${exec_line%% *}" ] || fail "Exec=$exec_line does not name an installed program"
[[ " $exec_line " == *" %F "* ]] || fail "Exec=$exec_line does not take the dropped files and folders (%F)"
mime_types=$(sed -n 's/^MimeType=//p' "$desktop")
[[ "$mime_types" == *"audio/mpeg;"* ]] || fail "the launcher does not open MP3 files: MimeType=$mime_types"
[[ "$mime_types" != *"inode/directory"* ]] || fail "the launcher offers itself for every folder: MimeType=$mime_types"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "no project_license GPL-3.0-or-later"
grep -q '<metadata_license>' "$metainfo" || fail "no metadata_license"

for page in "$usr"/share/man/man1/*.1; do
  warnings=$(groff -man -ww -z "$page" 2>&1) || fail "groff cannot format $page"
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] && [ -n "$source_dir" ] || fail "no project version or source folder in $build/CMakeCache.txt"
grep -q "<release version=\"$version\" date=\"[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]\"" "$metainfo" ||
  fail "the AppStream release is not $version: $(grep '<release ' "$metainfo")"
for page in virelo virelo-cli; do
  th=$(grep '^\.TH ' "$usr/share/man/man1/$page.1")
  [[ "$th" == *"\"Virelo $version\""* ]] || fail "$page.1 is not of version $version: $th"
done
[ "$("$usr/bin/virelo" --version)" = "virelo $version" ] || fail "virelo --version is not $version"

# Qt keeps string literals as UTF-16 as well: both encodings are searched.
for program in virelo virelo-cli; do
  stripped=$stage/$program.stripped
  objcopy --strip-debug "$usr/bin/$program" "$stripped"
  found=$({ strings -a "$stripped"; strings -a -e l "$stripped"; } | grep -F "$source_dir" | head -3 || true)
  [ -z "$found" ] || fail "/usr/bin/$program holds paths of the build: $found"
done

# A package build, with those packages made unfindable.
package_build=$stage/package-build
if ! cmake -S "$source_dir" -B "$package_build" -DVIRELO_TESTS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
     -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON >"$stage/package-build.log" 2>&1; then
  cat "$stage/package-build.log" >&2
  fail "a build without the tests cannot be configured without Google Benchmark, GoogleTest and Qt Test"
fi

# virelo-cli --version tells the same version.
[ "$("$usr/bin/virelo-cli" --version)" = "virelo-cli $version" ] || fail "virelo-cli --version is not $version"

[ "$failed" -eq 0 ]
echo "installation: every file in place, valid and of version $version; no build path in the programs; package build configures"
