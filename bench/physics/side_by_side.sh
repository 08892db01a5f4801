#!/usr/bin/env bash
# Times our physics benchmark against the peer benchmark on this machine, in
# one interleaved job: each repetition runs ours, the peer, and the peer with
# its movement replaced by plain moves, one after the other. The machines
# drift in speed, so only figures from one such job are compared, as ratios
# of medians.
set -euo pipefail

usage() {
  cat <<'EOF'
usage: bench/physics/side_by_side.sh [options] [pairs] [-- knobs...]

Runs bench_physics_peer (ours), the peer scene, and the peer scene with
--plain-moves=1, interleaved, `pairs` times (default 5), and prints:
  - each run's wall time per frame, bodies on the floor and the machine's
    load (uptime) when it ran;
  - the medians and two ratios: ours over the peer's whole frame, and ours
    over the peer's character physics alone (normal minus plain: the peer's
    movers are interpreted scripts, which the plain run still pays for).

Options:
  --cpus=LIST    pin every run to these cores (taskset -c LIST, e.g. 4 or 4-5)
  --baseline=DIR also run DIR's bench_physics_peer (another build of ours,
                 e.g. before a change) in every repetition, with its ratios
  --callgrind    also count our instructions per frame once (valgrind), a
                 figure that does not move with the machine's load
  -h, --help     this text
Knobs (passed to both engines): --bodies=200 --areas=50 --warmup=100 --frames=1000

Environment:
  BUILD_DIR  our build (default: build/release in this project)
  PEER_DIR   the peer's project folder (default: ../shared/peer-bench/godot3,
             relative to this project's root)
EOF
}

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
pairs=5
cpus=""
callgrind=0
baseline=""
knobs=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    -h | --help) usage; exit 0 ;;
    --cpus=*) cpus="${1#--cpus=}" ;;
    --callgrind) callgrind=1 ;;
    --baseline=*) baseline="${1#--baseline=}" ;;
    --) shift; knobs+=("$@"); break ;;
    --bodies=* | --areas=* | --warmup=* | --frames=*) knobs+=("$1") ;;
    *)
      if [[ "$1" =~ ^[0-9]+$ ]]; then
        pairs="$1"
      else
        echo "unknown option '$1' (see --help)" >&2
        exit 2
      fi
      ;;
  esac
  shift
done
[[ ${#knobs[@]} -eq 0 ]] && knobs=(--bodies=200 --areas=50 --warmup=100 --frames=1000)
build_dir="${BUILD_DIR:-$root/build/release}"
peer_dir="${PEER_DIR:-$root/../shared/peer-bench/godot3}"
ours="$build_dir/bench/physics/bench_physics_peer"

if [[ ! -f "$peer_dir/project.godot" ]]; then
  echo "no peer project in '$peer_dir' (set PEER_DIR)" >&2
  exit 2
fi
if ! command -v godot3-server >/dev/null 2>&1; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "godot3-server is missing; run as root to install it (apt-get install godot3-server)" >&2
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y godot3-server >/dev/null
fi
if [[ ! -x "$ours" ]]; then
  echo "building bench_physics_peer in $build_dir" >&2
  cmake --build "$build_dir" --target bench_physics_peer >/dev/null
fi
base=""
if [[ -n "$baseline" ]]; then
  base="$baseline/bench/physics/bench_physics_peer"
  [[ -x "$base" ]] || { echo "no bench_physics_peer in '$baseline'" >&2; exit 2; }
fi

pin=()
if [[ -n "$cpus" ]]; then pin=(taskset -c "$cpus"); fi
load() { uptime | sed 's/.*load average: //'; }
field() { sed -n "s/.*$1=\([0-9./]*\).*/\1/p" | tail -1; }
peer() { LANG=C.UTF-8 "${pin[@]}" godot3-server --path "$peer_dir" --fixed-fps 50 "${knobs[@]}" "$@" 2>/dev/null | grep -E '^(RESULT|FRAMES)'; }

echo "machine: $(nproc) cores, pinned to: ${cpus:-none}; knobs: ${knobs[*]}"
ours_ms=()
peer_ms=()
plain_ms=()
base_ms=()
for ((i = 1; i <= pairs; ++i)); do
  if [[ -n "$base" ]]; then
    l0="$(load)"
    z="$("${pin[@]}" "$base" "${knobs[@]}")"
    base_ms+=("$(echo "$z" | grep RESULT | field wall_ms_per_frame)")
    echo "run $i: baseline ${base_ms[-1]} ms (on floor $(echo "$z" | field on_floor); load $l0)"
  fi
  l1="$(load)"
  a="$("${pin[@]}" "$ours" "${knobs[@]}")"
  l2="$(load)"
  b="$(peer)"
  l3="$(load)"
  c="$(peer --plain-moves=1)"
  ours_ms+=("$(echo "$a" | grep RESULT | field wall_ms_per_frame)")
  peer_ms+=("$(echo "$b" | grep RESULT | field wall_ms_per_frame)")
  plain_ms+=("$(echo "$c" | grep RESULT | field wall_ms_per_frame)")
  echo "run $i: ours ${ours_ms[-1]} ms (on floor $(echo "$a" | field on_floor); load $l1)" \
    " peer ${peer_ms[-1]} ms (on floor $(echo "$b" | field on_floor); load $l2)" \
    " peer-plain ${plain_ms[-1]} ms (load $l3)"
done

median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
mo="$(median "${ours_ms[@]}")"
mp="$(median "${peer_ms[@]}")"
mq="$(median "${plain_ms[@]}")"
echo "median wall_ms_per_frame: ours=$mo peer=$mp peer-plain=$mq (load at the end $(load))"
ratios() {
  awk -v who="$1" -v a="$2" -v b="$mp" -v c="$mq" 'BEGIN {
    printf "ratio %s/peer whole frame = %.3f\n", who, a / b
    if (b > c) printf "ratio %s/peer physics only (peer - plain = %.4f ms) = %.3f\n", who, b - c, a / (b - c)
    else print "ratio " who "/peer physics only: the plain run was not faster; no figure"
  }'
}
ratios ours "$mo"
if [[ -n "$base" ]]; then
  mb="$(median "${base_ms[@]}")"
  echo "median baseline=$mb"
  ratios baseline "$mb"
fi

if [[ $callgrind -eq 1 ]]; then
  if ! command -v valgrind >/dev/null 2>&1; then
    echo "callgrind: valgrind is not installed" >&2
    exit 1
  fi
  out="$(mktemp)"
  trap 'rm -f "$out"' EXIT
  # Frames only (not the scene's construction): warm-up and measured frames together.
  warm="$(printf '%s\n' "${knobs[@]}" | sed -n 's/^--warmup=//p')"
  meas="$(printf '%s\n' "${knobs[@]}" | sed -n 's/^--frames=//p')"
  frames=$(( ${warm:-100} + ${meas:-1000} ))
  count() {
    valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect='bench::PeerScene::Frame()' \
      "$2" "${knobs[@]}" >/dev/null 2>&1
    local total
    total="$(sed -n 's/^summary: *//p' "$out" | awk '{print $1}')"
    echo "callgrind: $1 $(awk -v t="$total" -v f="$frames" 'BEGIN {printf "%.0f", t / f}') instructions per frame ($frames frames)"
  }
  count ours "$ours"
  if [[ -n "$base" ]]; then count baseline "$base"; fi
fi
