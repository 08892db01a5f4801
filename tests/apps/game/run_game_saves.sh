#!/usr/bin/env bash
# The run's summary and exit status tell what was saved: nothing when nothing
# changed, a failed final save as a failure (exit 3), and a second run on a
# folder in use stops at once (exit 2).
set -uo pipefail
game="$1"
content="$2"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
fail() { echo "$1"; exit 1; }

out="$("$game" --content "$content" --data "$root/idle" --time 0 --log-level off)"; rc=$?
[ "$rc" -eq 0 ] || fail "an idle run exited $rc: $out"
grep -q "nothing saved" <<<"$out" || fail "an idle run claimed a save: $out"
[ ! -e "$root/idle/prefs.json" ] || fail "an idle run wrote records"

out="$("$game" --content "$content" --data "$root/normal" --time 2 --log-level off)"; rc=$?
[ "$rc" -eq 0 ] || fail "a normal run exited $rc: $out"
grep -q "records saved to $root/normal/prefs.json" <<<"$out" || fail "a normal run did not say what it saved: $out"

err="$(flock -n "$root/normal/.lock" "$game" --content "$content" --data "$root/normal" --time 1 --log-level off 2>&1 >/dev/null)"; rc=$?
[ "$rc" -eq 2 ] || fail "a second run on a folder in use exited $rc: $err"
grep -q "already in use" <<<"$err" || fail "a second run did not say why it stopped: $err"

mkdir -p "$root/blocked/prefs.json/inside"
out="$("$game" --content "$content" --data "$root/blocked" --time 2 --log-level off)"; rc=$?
[ "$rc" -eq 3 ] || fail "a run whose final save failed exited $rc: $out"
grep -q "SAVE FAILED" <<<"$out" || fail "a failed final save was not reported: $out"
grep -q "records saved" <<<"$out" && fail "a failed save was reported as saved: $out"
echo "4 passed, 0 failed"
