#!/usr/bin/env bash
# Plays MainMap with the sample input script and reads the player's line of
# the run summary: standing on the starter island at first, in the air at the
# double jump, swimming in the sea, and on the jungle island at the end.
set -euo pipefail
game="$1"
content="$2"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
script="$content/input/MainMapWalkJumpSwim.jsonl"

run() {
  rm -rf "$data" && mkdir -p "$data"
  "$game" --content "$content" --data "$data" --log-level error --input-script "$script" --time "$1" | grep "summary: player"
}
expect() {
  grep -Eq "$2" <<<"$1" || { echo "expected /$2/ in: $1"; exit 1; }
}

expect "$(run 0.4)" "player at \(12\.00, 0\.08, 0\.00\), level 1, HP 100/100, grounded, empty-handed, kills 0"
expect "$(run 1.6)" "in the air"
expect "$(run 4)" "player at \([23][0-9]\.[0-9]+, -0\.[0-9]+, 0\.00\), level 1, HP 100/100, swimming"
expect "$(run 9)" "player at \(4[1-9]\.[0-9]+, 0\.08, 0\.00\), level 1, HP 100/100, grounded"
# No game time: the game scene is not live yet, so there is no player to report.
expect "$("$game" --content "$content" --data "$data" --log-level error --time 0 | grep "summary: no player")" "no player"
# The sailing script: aboard the harbour dinghy at 8 s, ashore on the jungle island at 14 s, which is
# then the island the player is on and an unlocked one.
sail() {
  rm -rf "$data" && mkdir -p "$data"
  "$game" --content "$content" --data "$data" --log-level error --input-script "$content/input/MainMapSail.jsonl" \
    --time "$1" | grep -E "summary: (player|world)"
}
expect "$(sail 0.4)" "world: on pirate starter island; islands unlocked: pirate starter island$"
expect "$(sail 8)" "aboard a boat"
expect "$(sail 14)" "player at \(4[1-9]\.[0-9]+, 0\.08, 12\.00\), level 1, HP 100/100, grounded"
expect "$(sail 14)" "world: on jungle island; islands unlocked: pirate starter island, jungle island$"
echo "1 passed, 0 failed"
