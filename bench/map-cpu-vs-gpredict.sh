#!/usr/bin/env bash
# CPU of the "Map" tab beside Gpredict's, both on one Xvfb screen in a
# 1200 × 800 window for the same time: Orbiqa tracking six satellites whose
# positions are computed here, Gpredict with the six satellites of its
# default module (the element sets it ships: it has no network here), and
# Orbiqa idle (the map shown, not tracking). CPU is utime + stime from
# /proc/<pid>/stat over the measured time, after each has settled.
#
#   bench/map-cpu-vs-gpredict.sh [build folder] [seconds]
#
# Needs Xvfb, xdotool and gpredict (apt-get install gpredict xdotool), and
# the runner: cmake --build build --target orbiqa_map_cpu_run
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
seconds=${2:-60}
runner=$build/bench/orbiqa_map_cpu_run
[[ -x $runner ]] || { echo "no $runner: build the target orbiqa_map_cpu_run" >&2; exit 1; }
for tool in Xvfb xdotool gpredict; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done

scratch=$(mktemp -d)
xvfb_pid= gpredict_pid=
cleanup() {
  [[ -n $gpredict_pid ]] && kill "$gpredict_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $scratch/display ]] && break; sleep 0.1; done
export DISPLAY=":$(cat "$scratch/display")"
ticks=$(getconf CLK_TCK)

# utime + stime of a process, in ms (the name in field 2 holds no blank here).
cpu_ms() { awk -v t="$ticks" '{print int(($14 + $15) * 1000 / t)}' "/proc/$1/stat"; }

# Runs the map in a mode and prints its CPU ms over the measured seconds.
orbiqa() {
  local out=$scratch/orbiqa-$1
  env HOME="$scratch/home-$1" XDG_CONFIG_HOME="$scratch/home-$1/config" XDG_DATA_HOME="$scratch/home-$1/data" \
    XDG_CACHE_HOME="$scratch/home-$1/cache" dbus-run-session -- "$root/scripts/lib/with-keyring" \
    "$runner" "$1" "$seconds" >"$out" 2>"$out.err" &
  local wrapper=$!
  for _ in $(seq 600); do grep -q '^measuring' "$out" && break; sleep 0.1; done
  local pid
  pid=$(awk '/^measuring/ {print $2}' "$out")
  [[ -n $pid ]] || { echo "the map did not start ($1):" >&2; cat "$out.err" >&2; exit 1; }
  local before after
  before=$(cpu_ms "$pid")
  sleep "$seconds"
  after=$(cpu_ms "$pid")
  wait "$wrapper"
  echo $((after - before))
}

gpredict_ms() {
  HOME="$scratch/gpredict-home" gpredict >/dev/null 2>&1 &
  gpredict_pid=$!
  local window
  window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$gpredict_pid" --name . | head -1)
  xdotool windowsize "$window" 1200 800
  sleep 10
  local before after
  before=$(cpu_ms "$gpredict_pid")
  sleep "$seconds"
  after=$(cpu_ms "$gpredict_pid")
  kill "$gpredict_pid"
  wait "$gpredict_pid" 2>/dev/null || true
  gpredict_pid=
  echo $((after - before))
}

per_minute() { echo $(($1 * 60 / seconds)); }

tracking=$(per_minute "$(orbiqa tracking)")
gpredict=$(per_minute "$(gpredict_ms)")
idle=$(per_minute "$(orbiqa idle)")
echo "Orbiqa, map tracking 6 satellites computed here, 1200x800: $tracking ms CPU per minute"
echo "Gpredict, default module (6 satellites), 1200x800:         $gpredict ms CPU per minute"
awk -v a="$tracking" -v b="$gpredict" 'BEGIN {printf "ratio Orbiqa / Gpredict: %.2f\n", (b > 0 ? a / b : 0)}'
echo "Orbiqa, map shown, not tracking:                          $idle ms CPU per minute ($(awk -v a="$idle" 'BEGIN {printf "%.2f", a / 600}') % of a core)"
