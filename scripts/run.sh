#!/usr/bin/env bash
# Set up a fresh machine, build the release game and start it. Extra arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/configure_release.sh" "$root/build/release" -DVARUNEL_BENCH=OFF
cmake --build "$root/build/release" --parallel "$(nproc)"
exec "$root/build/release/app/varunel" --assets "$root/assets" "$@"
