#!/usr/bin/env bash
# Plays the real start-up twice on a fresh data folder: the second launch must
# count 2 and read the first run's records; a start-up whose game scene cannot
# load must end the run with a non-zero exit instead of waiting on "Loading".
set -euo pipefail
game="$1"
content="$2"
fixtures="$3"
data="$(mktemp -d)"
trap 'rm -rf "$data" "$data-broken"' EXIT

first="$("$game" --content "$content" --data "$data" --time 2 --log-level error)"
grep -q "launch 1;" <<<"$first" || { echo "first run: $first"; exit 1; }
grep -q "scenes live 1 (MainMap)" <<<"$first" || { echo "first run: $first"; exit 1; }
test -s "$data/prefs.json" || { echo "no records written"; exit 1; }
grep -q '\\"level\\":1' "$data/prefs.json" || { echo "PlayerData missing"; exit 1; }

second="$("$game" --content "$content" --data "$data" --time 1 --log-level error)"
grep -q "launch 2;" <<<"$second" || { echo "second run: $second"; exit 1; }

if "$game" --content "$fixtures/missing_scene" --data "$data-broken" --time 2 --log-level off >/dev/null 2>&1; then
  echo "a start-up with a missing game scene exited 0"
  exit 1
fi
# A broken settings file stops the run before the first scene, naming the file.
mkdir -p "$data-broken/content/settings"
echo '{ "gravity": [0, -9.81' >"$data-broken/content/settings/physics.json"
if err="$("$game" --content "$data-broken/content" --data "$data-broken" --time 1 --log-level off 2>&1)"; then
  echo "a start-up with a broken physics.json exited 0"
  exit 1
fi
grep -q "physics.json" <<<"$err" || { echo "the error does not name physics.json: $err"; exit 1; }
echo "1 passed, 0 failed"
