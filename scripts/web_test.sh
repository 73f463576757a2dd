#!/usr/bin/env bash
# Builds the browser game (scripts/web.sh) and plays it in headless Chromium (tests/web/browser_test.mjs): a
# new game to the hub and through one paper, the save after a reload, fps on the title and the dialogue at
# 390 x 844. Pictures and figures go to build/screenshots/web/. Chromium comes from Debian's package and the
# test's driver (playwright-core) from npm, at the version tests/web/package-lock.json pins.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/web.sh"

if ! command -v chromium > /dev/null && [ -z "${VARUNEL_CHROMIUM:-}" ]; then
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends chromium
fi
(cd "$root/tests/web" && npm ci --no-audit --no-fund --silent)
echo "== the browser game in headless Chromium"
status=0
node "$root/tests/web/browser_test.mjs" "$root/build/web" "$root/build/screenshots/web" || status=$?
if [ $status -eq 77 ]; then
  echo "== browser test SKIPPED: Chromium cannot start here"
  exit 0
fi
exit $status
