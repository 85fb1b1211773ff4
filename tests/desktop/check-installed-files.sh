#!/usr/bin/env bash
# Installs the build into a throw-away prefix and checks what the desktop
# reads there: the desktop entry and the AppStream file pass their
# validators, the icon exists in every hicolor size, the AppStream file names
# the project's version, and the running window's WM_CLASS is the one the
# entry's StartupWMClass promises (on Xvfb, read with xprop).
#   check-installed-files.sh <build folder> <desktop id> <version>
set -euo pipefail
build=${1:?build folder}
id=${2:?desktop id}
version=${3:?version}

for tool in desktop-file-validate appstreamcli xvfb-run xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (run scripts/setup)"; exit 1; }
done

scratch=$(mktemp -d -t orbiqa-install-XXXXXX)
trap 'rm -rf "$scratch"' EXIT

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
entry=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml

test -x "$prefix/bin/orbiqa" || { echo "FAIL: bin/orbiqa not installed"; exit 1; }
desktop-file-validate "$entry"
appstreamcli validate --no-net --explain "$metainfo"
# The tree as a whole: the metainfo file finds its desktop entry and icon.
appstreamcli validate-tree --no-net "$prefix"

grep -q "<release version=\"$version\"" "$metainfo" \
  || { echo "FAIL: $metainfo has no release entry for version $version"; exit 1; }

for size in 16 22 24 32 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  test -s "$icon" || { echo "FAIL: $icon missing"; exit 1; }
  # Width and height are the big-endian words at bytes 16 and 20 of a PNG.
  b=($(od -An -tu1 -j16 -N8 "$icon"))
  width=$((b[0] << 24 | b[1] << 16 | b[2] << 8 | b[3]))
  height=$((b[4] << 24 | b[5] << 16 | b[6] << 8 | b[7]))
  [[ $width == "$size" && $height == "$size" ]] || { echo "FAIL: $icon is ${width}x$height"; exit 1; }
done

# The class the desktop entry promises, and the class the window has.
promised=$(sed -n 's/^StartupWMClass=//p' "$entry")
[[ -n $promised ]] || { echo "FAIL: $entry has no StartupWMClass"; exit 1; }
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data \
       XDG_CACHE_HOME=$scratch/cache
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
class=$(xvfb-run -a -s "-screen 0 1280x1024x24" "$(dirname "$0")/window-class.sh" "$prefix/bin/orbiqa")
echo "window class: $class, StartupWMClass: $promised"
[[ $class == "$promised" ]] || { echo "FAIL: the window's WM_CLASS does not match StartupWMClass"; exit 1; }
echo "installed files and window class: PASS"
