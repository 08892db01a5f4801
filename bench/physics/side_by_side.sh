#!/usr/bin/env bash
# Runs our physics benchmark and the peer benchmark interleaved (A, B, A, B...)
# on this machine and prints both medians and their ratio. The machines drift
# in speed, so only runs interleaved in one job are compared.
#
#   bench/physics/side_by_side.sh [pairs] [--bodies=200 --areas=50 --warmup=100 --frames=1000]
# Environment: BUILD_DIR (default build/release), PEER_DIR (default /work/shared/peer-bench/godot3).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
pairs=5
if [[ $# -gt 0 && "$1" =~ ^[0-9]+$ ]]; then pairs="$1"; shift; fi
knobs=("$@")
[[ ${#knobs[@]} -eq 0 ]] && knobs=(--bodies=200 --areas=50 --warmup=100 --frames=1000)
build_dir="${BUILD_DIR:-$root/build/release}"
peer_dir="${PEER_DIR:-/work/shared/peer-bench/godot3}"
ours="$build_dir/bench/physics/bench_physics_peer"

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

field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" | tail -1; }
ours_ms=()
peer_ms=()
for ((i = 1; i <= pairs; ++i)); do
  a="$("$ours" "${knobs[@]}")"
  b="$(LANG=C.UTF-8 godot3-server --path "$peer_dir" --fixed-fps 50 "${knobs[@]}" 2>/dev/null | grep -E '^(RESULT|FRAMES)')"
  ours_ms+=("$(echo "$a" | grep RESULT | field wall_ms_per_frame)")
  peer_ms+=("$(echo "$b" | grep RESULT | field wall_ms_per_frame)")
  echo "pair $i: ours ${ours_ms[-1]} ms  peer ${peer_ms[-1]} ms"
  echo "  ours: $(echo "$a" | tr '\n' ' ')"
  echo "  peer: $(echo "$b" | tr '\n' ' ')"
done

median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
mo="$(median "${ours_ms[@]}")"
mp="$(median "${peer_ms[@]}")"
echo "median wall_ms_per_frame: ours=$mo peer=$mp ratio(ours/peer)=$(awk -v a="$mo" -v b="$mp" 'BEGIN {printf "%.3f", a / b}')"
