#!/usr/bin/env bash
# The whole process of a headless race: start, load Level_1, race until a bot has won
# (the player's racer is left alone), exit. Runs it five times under GNU time and prints
# the median wall time and the median and largest peak resident set size.
#
#   bench/race_process.sh [FROSTLANE_BINARY] [SECONDS]
#
# SECONDS is simulated time: with the default seed the camera's intro starts the race
# at 9 s and a bot crosses the finish line about 35 s later (the first track has no
# dogs); 85 leaves a wide margin. The game's network probe goes to a loopback port that
# nothing listens on: the game plays offline, as on a machine without a network, but
# without waiting out a name lookup that can take seconds and is no cost of the game's.
set -euo pipefail
cd "$(dirname "$0")/.."
exe="${1:-build/bench/app/frostlane}"
seconds="${2:-85}"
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
rss=()
for _ in $(seq "$runs"); do
  out="$(ALSOFT_DRIVERS=null /usr/bin/time -f '%e %M' "$exe" --headless --scene Level_1 --seconds "$seconds" \
    --data-dir "$data" --log-level error --set network.probeUrl=http://127.0.0.1:9/ 2>&1 >/dev/null | tail -n 1)"
  walls+=("${out%% *}")
  rss+=("${out##* }")
done
median() { printf '%s\n' "$@" | sort -g | sed -n "$((($# + 1) / 2))p"; }
max() { printf '%s\n' "$@" | sort -g | tail -n 1; }
echo "race_process: $runs runs of $seconds s of Level_1 (${walls[*]} s)"
echo "median wall time: $(median "${walls[@]}") s"
echo "peak RSS: median $(($(median "${rss[@]}") / 1024)) MB, largest $(($(max "${rss[@]}") / 1024)) MB"
