#!/usr/bin/env bash
# The game in a desktop window on a virtual X display: it runs until the
# window is closed (here by the signal SDL turns into a quit), then saves the
# player's records as on the phone and exits 0.
set -euo pipefail
game="$1"
content="$2"
work="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

xvfb-run -a -s "-screen 0 800x600x24" \
  "$game" --content "$content" --data "$work/data" --window --size 320x240 --log-level error >"$work/out" 2>&1 &
pid=$!
for _ in $(seq 1 120); do
  grep -q "game time 2.00 s" "$work/out" && break
  sleep 0.5
done
grep -q "game time 2.00 s" "$work/out" || { echo "the window run did not get going:"; cat "$work/out"; exit 1; }
# xvfb-run's child is the game: close it.
game_pid="$(pgrep -P "$pid" -f "$(basename "$game")" | head -n1 || true)"
[ -z "$game_pid" ] && game_pid="$(pgrep -f -- "--data $work/data" | head -n1)"
kill -TERM "$game_pid"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || { echo "exit $status"; cat "$work/out"; exit 1; }
grep -q "records saved to" "$work/out" || { echo "no save on close:"; cat "$work/out"; exit 1; }
test -s "$work/data/prefs.json" || { echo "no prefs.json"; exit 1; }
echo "1 passed, 0 failed"
