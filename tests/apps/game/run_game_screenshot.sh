#!/usr/bin/env bash
# The game's screenshot: a scene with a main camera and a box, drawn off-screen
# at a game time into a PNG of the asked size; bad screenshot options stop the
# run before anything starts.
set -euo pipefail
game="$1"
fixtures="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

out="$("$game" --content "$fixtures/screenshot_scene" --scene Shot --data "$work/data" \
  --screenshot "$work/shot.png" --at 0.5 --size 320x180 --log-level off)"
grep -q "screenshot: $work/shot.png (320 x 180) at game time 0.50 s" <<<"$out" || { echo "run: $out"; exit 1; }
test -s "$work/shot.png" || { echo "no picture written"; exit 1; }
# Signature, then IHDR's width and height (big-endian) at bytes 16..23.
header="$(od -An -tx1 -N24 "$work/shot.png" | tr -d ' \n')"
[ "${header:0:16}" = "89504e470d0a1a0a" ] || { echo "not a PNG: $header"; exit 1; }
[ "${header:32:16}" = "00000140000000b4" ] || { echo "not 320 x 180: $header"; exit 1; }

for bad in "--at 1" "--screenshot $work/x.png" "--screenshot $work/x.png --at 1 --size 12" \
  "--screenshot $work/x.png --at 5 --time 1"; do
  # shellcheck disable=SC2086
  if "$game" --content "$fixtures/screenshot_scene" --scene Shot --data "$work/data" $bad --log-level off \
    >/dev/null 2>"$work/err"; then
    echo "bad options '$bad' exited 0"
    exit 1
  fi
  grep -q "error: " "$work/err" || { echo "bad options '$bad' gave no error"; exit 1; }
done
echo "1 passed, 0 failed"
