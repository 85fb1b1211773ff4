#!/usr/bin/env bash
# Starts the given orbiqa binary on the X display it is given, waits for its
# main window (titled with the English product name) and prints the class
# part of the window's WM_CLASS, as xprop reads it.
#   window-class.sh <orbiqa binary>
set -euo pipefail
unset QT_QPA_PLATFORM
"${1:?orbiqa binary}" >/dev/null 2>&1 &
app=$!
trap 'kill "$app" 2>/dev/null; wait "$app" 2>/dev/null || true' EXIT

window=
while [[ -z $window ]] && kill -0 "$app" 2>/dev/null; do
  # The main window, not Qt's 1x1 group leader of the same name, has a class.
  read -r window < <(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "Orbiqa": ("/\1 /p') || true
  window=${window%% *}
  [[ -n $window ]] || sleep 0.2
done
[[ -n $window ]] || { echo "FAIL: orbiqa ended before showing its window" >&2; exit 1; }
# WM_CLASS(STRING) = "orbiqa", "Orbiqa": the instance, then the class.
xprop -id "$window" WM_CLASS | sed -n 's/.*, "\(.*\)"$/\1/p'
