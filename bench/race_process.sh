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
# The game's network probe goes to a loopback port that nothing listens on: the game
# plays offline, as on a machine without a network, but without waiting out a name
# lookup that can take seconds and is no cost of the game's.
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
trap 'rm -rf "$data"' EXIT
walls=()
cpus=()
rss=()
for _ in $(seq "$runs"); do
  # GNU time's line is told from the game's own log by its first word.
  out="$(ALSOFT_DRIVERS=null /usr/bin/time -f 'race_process %e %U %S %M %x' "$exe" --headless --scene "$track" \
    --seconds "$seconds" --data-dir "$data" --log-level error --set network.probeUrl=http://127.0.0.1:9/ 2>&1 >/dev/null |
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
