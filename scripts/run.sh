#!/usr/bin/env bash
# Set up a fresh machine, build the release game and start it. Extra arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DVARUNEL_BENCH=OFF
exec "$root/build/release/app/varunel" --assets "$root/assets" "$@"
