#!/usr/bin/env bash
# Set up a fresh machine and run every test: the normal build, the release build the run command makes (with
# the benchmarks, built only there; the Debian package is made from the same tree), the ASan+UBSan build, the
# thread tests under TSan (only their targets are built), and each fuzz target for VARUNEL_FUZZ_SECONDS (default
# 30), as many at once as there are cores.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
fuzz_seconds=${VARUNEL_FUZZ_SECONDS:-30}
# The Debug, sanitizer and fuzz trees are unity builds (CMake compiles a target's sources eight to a file), which
# nearly halves their compile time; the release tree compiles every file on its own and without the precompiled
# header, so a missing include still shows there. Names local to a source file must therefore not repeat within
# one library or test folder.
unity=-DCMAKE_UNITY_BUILD=ON
"$root/scripts/deps.sh"

echo "== normal build (Debug)"
"$root/scripts/build.sh" "$root/build/debug" -DCMAKE_BUILD_TYPE=Debug -DVARUNEL_BENCH=OFF "$unity"
# The scene tests that draw the paper's screens (the countdown, a paper with figures, an aid's panel and show),
# the hub's (before and after a paper, the introduction, both offers), the online configuration's (its strip,
# list and update prompt over the game, fed by the loopback document server's example site) and the results
# keep their pictures for CI in build/screenshots/{paper,en/paper,hub,online,en/online}/<shape>/ and
# build/screenshots/results/.
mkdir -p "$root/build/screenshots/results"
VARUNEL_SCREENSHOT_DIR="$root/build/screenshots" VARUNEL_RESULTS_SCREENSHOTS="$root/build/screenshots/results" \
  ctest --test-dir "$root/build/debug" --output-on-failure -j "$jobs"

echo "== screenshots (kept as CI output in build/screenshots: the gallery, the screens of a new game, the hub, the results, the mini-game)"
mkdir -p "$root/build/screenshots"
shot_data=$(mktemp -d)
"$root/build/debug/app/varunel" --scene gallery --frames 30 --screenshot "$root/build/screenshots/gallery.png" \
  --data-dir "$shot_data"
rm -rf "$shot_data"
shot_data=$(mktemp -d)
"$root/build/debug/app/varunel" --script "$root/tests/app/main/screens.txt" --screenshot-dir "$root/build/screenshots" \
  --data-dir "$shot_data"
rm -rf "$shot_data"
shot_data=$(mktemp -d)
"$root/build/debug/app/varunel" --lang en --script "$root/tests/app/main/screens.txt" \
  --screenshot-dir "$root/build/screenshots/en" --data-dir "$shot_data"
rm -rf "$shot_data"
# The platform services: a rewarded video and the banner in the gallery, the Tap channel's verification window.
for run in "--scene gallery --script tests/app/gallery/platform_screens.txt" "--channel Tap --script tests/app/main/verify_screens.txt"; do
  shot_data=$(mktemp -d)  # word splitting of $run is intended
  (cd "$root" && ./build/debug/app/varunel $run --screenshot-dir build/screenshots/platform --data-dir "$shot_data"); rm -rf "$shot_data"
done

# The results (every reveal stage, the letter, the review and the result card) of a student who has handed
# in all six papers, also in English and on a tall screen.
for shot in "en 1920 results/en" "cn 2340 results/tall"; do
  read -r shot_lang shot_height shot_dir <<<"$shot"
  mkdir -p "$root/build/screenshots/$shot_dir"
  VARUNEL_RESULTS_LANGUAGE=$shot_lang VARUNEL_RESULTS_HEIGHT=$shot_height \
    VARUNEL_RESULTS_SCREENSHOTS="$root/build/screenshots/$shot_dir" \
    "$root/build/debug/tests/app/main/app_main_tests" --gtest_filter='Results.EveryRevealStageTheReviewAndTheCardAreDrawn'
done

# The catching mini-game (its own scene): the start screen, a level being played, its end panel with the
# tower and the tip, and the start screen again, in both languages.
for shot in "cn minigame" "en en/minigame"; do
  read -r shot_lang shot_dir <<<"$shot"
  shot_data=$(mktemp -d)
  "$root/build/debug/app/varunel" --scene minigame --lang "$shot_lang" --script "$root/tests/app/minigame/minigame.txt" \
    --screenshot-dir "$root/build/screenshots/$shot_dir" --data-dir "$shot_data"
  rm -rf "$shot_data"
done

echo "== a whole run headless: a new student sits all six subjects and reaches the finish group"
run_data=$(mktemp -d)
"$root/build/debug/app/varunel" --headless --script "$root/tests/app/main/playthrough.txt" --data-dir "$run_data"
rm -rf "$run_data"

echo "== release build (what scripts/run.sh builds and starts, and the benchmarks; the package is made from it)"
"$root/scripts/configure_release.sh" "$root/build/release" -DVARUNEL_BENCH=ON
cmake --build "$root/build/release" --parallel "$jobs"
release_data=$(mktemp -d)
"$root/build/release/app/varunel" --assets "$root/assets" --headless --frames 60 --data-dir "$release_data"
rm -rf "$release_data"

echo "== Debian package (lintian, then installed, played and removed on a clean Debian 12 root where possible)"
"$root/scripts/package.sh" "$root/build/release"

echo "== address + undefined-behaviour sanitizers"
"$root/scripts/build.sh" "$root/build/asan" -DCMAKE_BUILD_TYPE=Debug -DVARUNEL_SANITIZER=address -DVARUNEL_BENCH=OFF "$unity"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build/asan" --output-on-failure -j "$jobs"

echo "== thread sanitizer (tests labelled 'thread')"
BUILD_TARGET=thread_tests "$root/scripts/build.sh" "$root/build/tsan" -DCMAKE_BUILD_TYPE=Debug -DVARUNEL_SANITIZER=thread -DVARUNEL_BENCH=OFF "$unity"
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir "$root/build/tsan" --output-on-failure -j "$jobs" -L thread

echo "== fuzz targets, ${fuzz_seconds}s each"
BUILD_TARGET=fuzz "$root/scripts/build.sh" "$root/build/fuzz" -DCMAKE_BUILD_TYPE=Debug -DVARUNEL_FUZZ=ON -DVARUNEL_BENCH=OFF "$unity" \
  -DCMAKE_CXX_COMPILER=clang++
# Runs one target for the bounded time on a fresh corpus, then prints the end of its output.
fuzz_one() {
  local target=$1 corpus log status=0
  corpus=$(mktemp -d)
  log=$(mktemp)
  "$target" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 "$corpus" >"$log" 2>&1 || status=$?
  echo "-- $(basename "$target")"
  if [ "$status" -eq 0 ]; then tail -n 3 "$log"; else tail -n 80 "$log"; fi
  rm -rf "$corpus" "$log"
  return "$status"
}
shopt -s nullglob
running=0
for target in "$root"/build/fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
  fuzz_one "$target" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n
  running=$((running - 1))
done
echo "== browser build (scripts/web.sh, tested by scripts/web_test.sh on its own: see the README)"
[ -x "$root/scripts/web.sh" ] && [ -x "$root/scripts/web_test.sh" ] || { echo "scripts/web.sh or web_test.sh is missing"; exit 1; }
echo "skipped here: the web libraries build from source, too long for this run; scripts/web_test.sh runs it"
echo "== all tests passed"
