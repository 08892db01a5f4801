#!/usr/bin/env bash
# Sets up, builds and runs the game from the "Loading" scene. Arguments go to `game`.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/build.sh" release
exec "$here/build/release/apps/game/game" --content "$here/content" "$@"
