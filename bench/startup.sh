#!/usr/bin/env bash
# Start-up: time from process start to the first painted frame, and peak
# memory, over several runs of the Release binary given as $1.
# Runs on Xvfb when it is there (a real X server), else offscreen.
# With a third argument, the path of orbiqa_locked_keyring, each run gets a
# session bus of its own on which that program plays a locked keyring whose
# unlock prompt nobody answers; without it the runs have no keyring at all.
set -euo pipefail
binary=${1:?usage: bench/startup.sh path/to/orbiqa [runs] [path/to/orbiqa_locked_keyring]}
runs=${2:-10}
keyring=${3:-}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# The Map tab opens first: its tiles go to a closed loopback port, so the
# runs never ask the public tile servers and the figures hold no network time.
mkdir -p "$XDG_CONFIG_HOME/Orbiqa/Orbiqa"
closed='http://127.0.0.1:9/{z}/{x}/{y}.png'
printf '{"tile_url_light":{"type":"string","value":"%s"},"tile_url_dark":{"type":"string","value":"%s"}}\n' \
  "$closed" "$closed" >"$XDG_CONFIG_HOME/Orbiqa/Orbiqa/settings.json"

launcher=(env QT_QPA_PLATFORM=offscreen)
platform=offscreen
if command -v xvfb-run >/dev/null; then
  launcher=(xvfb-run -a -s "-screen 0 1920x1080x24")
  platform=xcb-on-Xvfb
fi

times=() rss=()
for ((i = 0; i < runs; i++)); do
  if [[ -n $keyring ]]; then
    # The keyring takes its name before the application starts.
    out=$(ORBIQA_REPORT_FIRST_FRAME=1 "${launcher[@]}" dbus-run-session -- bash -c \
      'coproc keyring { exec "$1" 2>/dev/null; }; read -r ready <&"${keyring[0]}"; [[ $ready == ready ]] || exit 1
       /usr/bin/time -f "maxrss-kb %M" "$2"; status=$?; kill "$keyring_PID"; exit $status' _ "$keyring" "$binary" 2>&1)
  else
    out=$(ORBIQA_REPORT_FIRST_FRAME=1 DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/orbiqa-no-bus \
      "${launcher[@]}" /usr/bin/time -f 'maxrss-kb %M' "$binary" 2>&1)
  fi
  times+=("$(awk '/first-frame-ms/ {print $2}' <<<"$out")")
  rss+=("$(awk '/maxrss-kb/ {print $2}' <<<"$out")")
done

printf '%s\n' "${times[@]}" | sort -n | awk -v p="$platform" -v n="$runs" \
  '{a[NR]=$1} END {printf "first frame (%s, %d runs): median %d ms, min %d ms, max %d ms\n", p, n, a[int((NR+1)/2)], a[1], a[NR]}'
printf '%s\n' "${rss[@]}" | sort -n | awk \
  '{a[NR]=$1} END {printf "peak memory (max RSS): median %.1f MB, max %.1f MB\n", a[int((NR+1)/2)]/1024, a[NR]/1024}'
