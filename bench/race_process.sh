#!/usr/bin/env bash
# The whole process of a headless race: start, load a track, race for a while of
# simulated time (the player's racer is left alone), exit. Runs it five times under GNU
# time and prints the median wall time, the median CPU time (user + system, which other
# load on the machine blurs less than wall time) and the median and largest peak
# resident set size.
#
#   bench/race_process.sh [FROSTLANE_BINARY] [TRACK] [SECONDS]
#
# TRACK is a scene of the scene list (default Level_1). SECONDS is simulated time; its
# default is the track's: with the default seed the camera's intro starts the race at
# 9 s on Level_1 and a bot crosses the finish line about 35 s later (the first track has
# no dogs), so 85 leaves a wide margin; the busiest track, Level_10 (four racers, eight
# dogs), runs 100. The older form `race_process.sh BINARY SECONDS` still means Level_1.
# The game's network probe goes to a small loopback page that the script serves: offline,
# the game would show its "no internet" notice and hold the race under it, and the run
# would time a race that stands still; a real address would add name lookups that are
# no cost of the game's.
set -euo pipefail
cd "$(dirname "$0")/.."
exe="${1:-build/bench/app/frostlane}"
track="${2:-Level_1}"
seconds="${3:-}"
if [[ "$track" =~ ^[0-9.]+$ ]]; then
  seconds="$track"
  track=Level_1
fi
if [ -z "$seconds" ]; then
  case "$track" in
    Level_10) seconds=100 ;;
    *) seconds=85 ;;
  esac
fi
runs=5
if [ ! -x /usr/bin/time ]; then
  echo "race_process: GNU time (/usr/bin/time) is missing; scripts/setup installs it" >&2
  exit 1
fi
if [ ! -x "$exe" ]; then
  echo "race_process: no game binary at $exe (scripts/build bench)" >&2
  exit 1
fi
data="$(mktemp -d)"
probe_pid=""
trap 'rm -rf "$data"; [ -z "$probe_pid" ] || kill "$probe_pid" 2>/dev/null || true' EXIT
# Any path answers 200 with an empty page; the port is the first free one, read back.
python3 -u -c '
import http.server
class Probe(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Length", "0")
        self.end_headers()
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Probe)
print(server.server_address[1])
server.serve_forever()
' >"$data/probe.port" &
probe_pid=$!
for _ in $(seq 50); do [ -s "$data/probe.port" ] && break; sleep 0.1; done
port="$(head -n 1 "$data/probe.port")"
if [ -z "$port" ]; then
  echo "race_process: the loopback probe page did not start" >&2
  exit 1
fi
walls=()
cpus=()
rss=()
for _ in $(seq "$runs"); do
  # GNU time's line is told from the game's own log by its first word.
  out="$(ALSOFT_DRIVERS=null /usr/bin/time -f 'race_process %e %U %S %M %x' "$exe" --headless --scene "$track" \
    --seconds "$seconds" --data-dir "$data" --log-level error --set "network.probeUrl=http://127.0.0.1:$port/" 2>&1 >/dev/null |
    grep '^race_process ' | tail -n 1 || true)"
  if [ -z "$out" ]; then
    echo "race_process: GNU time reported nothing for $exe" >&2
    exit 1
  fi
  read -r _ wall user sys peak status <<<"$out"
  if [ "$status" != 0 ]; then
    echo "race_process: $exe --scene $track exited with status $status" >&2
    exit 1
  fi
  walls+=("$wall")
  cpus+=("$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }')")
  rss+=("$peak")
done
median() { printf '%s\n' "$@" | sort -g | sed -n "$((($# + 1) / 2))p"; }
max() { printf '%s\n' "$@" | sort -g | tail -n 1; }
echo "race_process: $runs runs of $seconds s of $track (wall ${walls[*]} s; user+sys ${cpus[*]} s)"
echo "median wall time: $(median "${walls[@]}") s"
echo "median CPU time (user+sys): $(median "${cpus[@]}") s"
echo "peak RSS: median $(($(median "${rss[@]}") / 1024)) MB, largest $(($(max "${rss[@]}") / 1024)) MB"
