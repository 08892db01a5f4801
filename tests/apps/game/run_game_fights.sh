#!/usr/bin/env bash
# Plays MainMap with the bare-hands fight script on the run's landscape
# screen and reads the player's line of the run summary: a fresh record's
# bare hands sit in the first weapon slot and a tap takes them in hand; the
# combo kills the training target (mastery experience once, one kill); the
# tackle rushes the player forward and pays its mana, the smash pays its
# mana, and the dash carries the player on. No animation the fight asks for
# is missing from the hand controller. The next launch brings the mastery back
# from the saved record, and a second tap on the slot puts the hands away.
set -euo pipefail
game="$1"
content="$2"
data="$(mktemp -d)"
work="$(mktemp -d)"
trap 'rm -rf "$data" "$work"' EXIT
script="$content/input/MainMapBareHandsFight.jsonl"

run() {  # seconds [script]: the player's summary line of a run on a fresh record
  rm -rf "$data" && mkdir -p "$data"
  "$game" --content "$content" --data "$data" --log-level warning --input-script "${2:-$script}" --time "$1" \
    2>"$work/stderr" | grep "summary: player"
}
expect() {
  grep -Eq "$2" <<<"$1" || { echo "expected /$2/ in: $1"; exit 1; }
}
hands="holding fighting_0001 at mastery 1 \(exp 20\), kills 1"

# The combo: the target falls to the fourth punch; the player stays put.
expect "$(run 3.5)" "player at \(12\.00, 0\.08, 0\.00\), .*, grounded, $hands, mana 100/100"
# The tackle's rush goes forward where the target stood; it costs 15 mana.
expect "$(run 5.5)" "player at \(12\.00, 0\.08, [5-8]\.[0-9]+\), .*, $hands, mana 85/100"
# The smash costs 25 more (mana comes back slowly).
expect "$(run 7.5)" "player at \(12\.00, 0\.08, [5-8]\.[0-9]+\), .*, $hands, mana 6[0-9]/100"
# The dash carries the player further on.
expect "$(run 10)" "player at \(12\.00, 0\.08, 1[0-9]\.[0-9]+\), level 1, HP 100/100, grounded, $hands, mana [67][0-9]/100"
if grep -q "no state" "$work/stderr"; then
  echo "an animation the fight plays is missing:"
  grep "no state" "$work/stderr"
  exit 1
fi

# Next launch on the same record: the slot holds the hands again with their
# mastery; one tap takes them in hand, a second puts them away.
cat >"$work/tap.jsonl" <<'TAPS'
{"time": 0.5, "event": "touch_down", "finger": 0, "x": 1500, "y": 980}
{"time": 0.6, "event": "touch_up", "finger": 0}
TAPS
cat >"$work/tap-twice.jsonl" <<'TAPS'
{"time": 0.5, "event": "touch_down", "finger": 0, "x": 1500, "y": 980}
{"time": 0.6, "event": "touch_up", "finger": 0}
{"time": 1.0, "event": "touch_down", "finger": 0, "x": 1500, "y": 980}
{"time": 1.1, "event": "touch_up", "finger": 0}
TAPS
again() {
  "$game" --content "$content" --data "$data" --log-level error --input-script "$1" --time 2 | grep "summary: player"
}
run 4 >/dev/null
expect "$(again "$work/tap.jsonl")" "holding fighting_0001 at mastery 1 \(exp 20\), kills 0"
expect "$(again "$work/tap-twice.jsonl")" "empty-handed, kills 0"
# Without a tap nothing is in hand.
echo "# no touches" >"$work/none.jsonl"
expect "$(run 1 "$work/none.jsonl")" "empty-handed, kills 0, mana 100/100"
echo "1 passed, 0 failed"
