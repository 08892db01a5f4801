#!/usr/bin/env bash
# Builds the libFuzzer targets (the `fuzz` preset) and runs each for SECONDS
# (default 60), FUZZ_JOBS of them at a time (default 4). Seeds: fuzz/corpus/<target>
# (saved files, input scripts, loader texts) and, for the content loaders, every
# file under content/. What a run adds is kept in build/fuzz/corpus/<target>;
# a finding (crash, leak, failed check, timeout) is written to build/fuzz/findings
# and fails the script.
#
#   bash scripts/run-fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
seconds="${1:-60}"
shift || true
jobs="${FUZZ_JOBS:-4}"

bash scripts/setup.sh >/dev/null
cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j"${FUZZ_BUILD_JOBS:-8}" --target fuzz_all

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_record_serializer fuzz_preference_store fuzz_save_file fuzz_scene fuzz_asset
           fuzz_input_script fuzz_services fuzz_text_loaders)
fi

out="build/fuzz/corpus"
findings="build/fuzz/findings"
logs="build/fuzz/logs"
mkdir -p "$out" "$findings" "$logs"

# Seeds from the content folder. The targets that read several inputs take a
# first byte choosing which (see the target's source).
seed() {  # seed TARGET PREFIX-BYTE-OR-EMPTY FILE...
  local target="$1" prefix="$2"
  shift 2
  mkdir -p "$out/$target"
  local f
  for f in "$@"; do
    [ -f "$f" ] || continue
    local name
    name="content-$(echo "$f" | tr '/' '_')"
    if [ -n "$prefix" ]; then
      { printf "\\x$prefix"; cat "$f"; } >"$out/$target/$name"
    else
      cp "$f" "$out/$target/$name"
    fi
  done
}
mapfile -t scenes < <(find content/scenes -name '*.json' | sort)
mapfile -t assets < <(find content/assets -name '*.json' | sort)
seed fuzz_scene "" "${scenes[@]}"
[ -d content/prefabs ] && mapfile -t prefabs < <(find content/prefabs -name '*.json' | sort) && seed fuzz_scene "" "${prefabs[@]}"
seed fuzz_asset "" "${assets[@]}"
seed fuzz_services 00 content/settings/services.json
seed fuzz_services 01 content/settings/remote_config.json
seed fuzz_text_loaders 04 content/settings/physics.json
seed fuzz_text_loaders 05 content/settings/project.json
mapfile -t wavs < <(find content/assets -name '*.wav' | sort)
seed fuzz_text_loaders 07 "${wavs[@]}"

run_one() {
  local target="$1"
  local corpus="$out/$target"
  mkdir -p "$corpus"
  local dirs=("$corpus")
  [ -d "fuzz/corpus/$target" ] && dirs+=("fuzz/corpus/$target")
  # -rss_limit_mb: a single input must not take the memory of the machine;
  # -timeout: an input running this long is a hang (every input here takes
  # milliseconds; the margin is for a shared, busy machine).
  if build/fuzz/fuzz/"$target" -max_total_time="$seconds" -timeout="${FUZZ_TIMEOUT:-60}" -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$findings/$target-" "${dirs[@]}" >"$logs/$target.log" 2>&1; then
    echo "fuzz: $target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$logs/$target.log" | grep -o '[0-9]*$') runs, no finding"
  else
    echo "fuzz: $target: FINDING (see $logs/$target.log and $findings/)" >&2
    tail -n 40 "$logs/$target.log" >&2
    return 1
  fi
}
export -f run_one
export out findings logs seconds

status=0
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} || status=1
exit $status
