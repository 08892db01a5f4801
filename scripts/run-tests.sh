#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite. With "asan" as the first argument
# it runs the suite under AddressSanitizer and UndefinedBehaviorSanitizer instead.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${1:-release}"
bash "$here/scripts/build.sh" "$preset"
cd "$here"
ctest --preset "$preset"
