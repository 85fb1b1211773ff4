#!/usr/bin/env bash
# Start-up of the Map tab with its tiles on disk: time from process start to
# the first frame that holds every tile of the view, peak memory, and the tile
# requests each start sends. A tile server on loopback draws the tiles; the
# first (cold) start fills the disk cache, the runs after it are measured.
# Runs on Xvfb when it is there (a real X server), else offscreen.
set -euo pipefail
binary=${1:?usage: bench/map_startup.sh path/to/orbiqa [runs]}
runs=${2:-10}

scratch=$(mktemp -d)
server_pid=
cleanup() {
  [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
export HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" \
  XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/Orbiqa/Orbiqa" && chmod 700 "$XDG_RUNTIME_DIR"

# One PNG for every address, fresh for a day; each request is a line in the log.
/usr/bin/python3 - "$scratch/port" "$scratch/requests" <<'PY' &
import http.server, struct, sys, zlib
def png(w, h, rgb):
    raw = b"".join(b"\0" + bytes(rgb) * w for _ in range(h))
    chunk = lambda t, d: struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
tile = png(256, 256, (0xF2, 0xEF, 0xE9))
log = open(sys.argv[2], "a", buffering=1)
class Tiles(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        log.write(self.path + "\n")
        self.send_response(200)
        self.send_header("Content-Type", "image/png")
        self.send_header("Cache-Control", "max-age=86400")
        self.send_header("Content-Length", str(len(tile)))
        self.end_headers()
        self.wfile.write(tile)
    def log_message(self, *args):
        pass
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Tiles)
open(sys.argv[1], "w").write(str(server.server_address[1]))
server.serve_forever()
PY
server_pid=$!
for _ in $(seq 50); do [[ -s $scratch/port ]] && break; sleep 0.1; done
tiles="http://127.0.0.1:$(cat "$scratch/port")/{z}/{x}/{y}.png"
printf '{"tile_url_light":{"type":"string","value":"%s"},"tile_url_dark":{"type":"string","value":"%s"}}\n' \
  "$tiles" "$tiles" >"$XDG_CONFIG_HOME/Orbiqa/Orbiqa/settings.json"
touch "$scratch/requests"

launcher=(env QT_QPA_PLATFORM=offscreen)
platform=offscreen
if command -v xvfb-run >/dev/null; then
  launcher=(xvfb-run -a -s "-screen 0 1920x1080x24")
  platform=xcb-on-Xvfb
fi

start() {
  ORBIQA_REPORT_MAP_FRAME=1 "${launcher[@]}" /usr/bin/time -f 'maxrss-kb %M' "$binary" 2>&1
}

cold=$(start)
cold_requests=$(wc -l <"$scratch/requests")
echo "cold start (tiles from the server): $(awk '/map-frame-ms/ {print $2 " ms, " $4 " tiles"}' <<<"$cold"), $cold_requests tile requests"

times=() rss=() requests=()
for ((i = 0; i < runs; i++)); do
  before=$(wc -l <"$scratch/requests")
  out=$(start)
  times+=("$(awk '/map-frame-ms/ {print $2}' <<<"$out")")
  rss+=("$(awk '/maxrss-kb/ {print $2}' <<<"$out")")
  requests+=($(($(wc -l <"$scratch/requests") - before)))
done

printf '%s\n' "${times[@]}" | sort -n | awk -v p="$platform" -v n="$runs" \
  '{a[NR]=$1} END {printf "map frame with tiles from disk (%s, %d runs): median %d ms, min %d ms, max %d ms\n", p, n, a[int((NR+1)/2)], a[1], a[NR]}'
printf '%s\n' "${rss[@]}" | sort -n | awk \
  '{a[NR]=$1} END {printf "peak memory (max RSS): median %.1f MB, max %.1f MB\n", a[int((NR+1)/2)]/1024, a[NR]/1024}'
printf '%s\n' "${requests[@]}" | awk '{s+=$1} END {printf "tile requests in the warm starts: %d\n", s}'
