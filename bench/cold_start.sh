#!/usr/bin/env bash
# Cold start in a window: from the moment the process is started to the moment the first
# frame of "HomeScene" has been drawn and presented (the first frame that begins with the
# home scene active, once swapped). Each run is a first launch: an empty data folder, so
# the first-run defaults are written too. Runs it several times under a private Xvfb and
# prints the median and the spread.
#
#   bench/cold_start.sh [FROSTLANE_BINARY] [RUNS]
#
# What is left out, and why: the splash ends at whichever comes first of the first
# app-open ad's close (or its failure to load) and a fixed 10 s timer. A shown ad waits
# for the player, so the runs have no app-open ad to fill: its failure hands over at once
# and the 10 s timer never runs out. The consent question (a first launch's dialog, which
# also waits for the player) is switched off, and the ad stand-in's pretended network
# latencies (consent 0.2 s, start-up 0.3 s, app-open 0.8 s by default) are set to zero:
# they stand for a network's answer, not for work of the game. The connectivity probe is
# pointed at a closed loopback port, so nothing leaves the machine; the remote switches
# come from the bundled file as they do by default.
set -euo pipefail
cd "$(dirname "$0")/.."
exe="${1:-build/release/app/frostlane}"
runs="${2:-7}"
if [ ! -x "$exe" ]; then
  echo "cold_start: no game binary at $exe (scripts/build release)" >&2
  exit 1
fi
command -v Xvfb >/dev/null || { echo "cold_start: Xvfb is missing; scripts/setup installs it" >&2; exit 1; }

# A display nobody uses: the first free number from 60 on.
for n in $(seq 60 199); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { disp=":$n"; break; }
done
Xvfb "$disp" -screen 0 540x960x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
work="$(mktemp -d)"
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do
  [ -e "/tmp/.X11-unix/X${disp#:}" ] && break
  sleep 0.05
done

run_once() {
  local data="$work/data-$1"
  local started
  started="$(date +%s.%N)"
  DISPLAY="$disp" ALSOFT_DRIVERS=null "$exe" --data-dir "$data" --quit-at-scene HomeScene --frames 600 \
    --log-level error \
    --set consent.required=false --set consent.latencySeconds=0 \
    --set ads.house.initSeconds=0 --set ads.house.appOpen.fill=false --set ads.house.appOpen.latencySeconds=0 \
    --set network.probeUrl=http://127.0.0.1:9/ >"$work/out-$1" 2>&1 || {
    echo "cold_start: run $1 failed: $(tail -n 3 "$work/out-$1")" >&2
    exit 1
  }
  local line
  line="$(grep 'first frame of HomeScene presented' "$work/out-$1")" || {
    echo "cold_start: run $1 printed no presented frame: $(tail -n 3 "$work/out-$1")" >&2
    exit 1
  }
  # "... frame N, S s after main began, at unix time T"
  local frame inMain at
  frame="$(sed -E 's/.*frame ([0-9]+),.*/\1/' <<<"$line")"
  inMain="$(sed -E 's/.*, ([0-9.]+) s after main.*/\1/' <<<"$line")"
  at="$(sed -E 's/.*unix time ([0-9.]+).*/\1/' <<<"$line")"
  echo "$(awk -v a="$at" -v s="$started" 'BEGIN { printf "%.3f", a - s }') $inMain $frame"
}

# One run first, not counted: it brings the binary and the content into the page cache.
run_once warm >/dev/null
totals=()
mains=()
frames=()
for i in $(seq "$runs"); do
  read -r total inMain frame < <(run_once "$i")
  totals+=("$total")
  mains+=("$inMain")
  frames+=("$frame")
done
median() { printf '%s\n' "$@" | sort -g | sed -n "$((($# + 1) / 2))p"; }
echo "cold_start: $runs first launches to the first presented frame of HomeScene (${totals[*]} s)"
echo "median: $(median "${totals[@]}") s from process start ($(median "${mains[@]}") s of it after main began)," \
  "frame $(median "${frames[@]}"); fastest $(printf '%s\n' "${totals[@]}" | sort -g | head -n 1) s," \
  "slowest $(printf '%s\n' "${totals[@]}" | sort -g | tail -n 1) s; goal 0.5 s"
