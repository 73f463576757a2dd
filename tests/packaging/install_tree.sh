#!/bin/sh
# install_tree.sh CMAKE BUILD_DIR SOURCE_DIR PREFIX BINDIR DATADIR MANDIR DOCDIR APP_ID
# Installs the build into a scratch DESTDIR, checks the tree holds the game, its assets (generated sounds
# included) and its desktop files, then plays the installed game from another folder without --assets.
set -eu
cmake=$1 build=$2 source=$3 prefix=$4 bindir=$5 datadir=$6 mandir=$7 docdir=$8 id=$9
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
scratch=$(cd -P "$scratch" && pwd)
fail() { echo "install_tree: $*" >&2; exit 1; }

DESTDIR="$scratch/root" "$cmake" --install "$build" >"$scratch/install.log" || { cat "$scratch/install.log"; fail "install failed"; }
root=$scratch/root$prefix
assets=$root/$datadir/varunel

for file in "$bindir/varunel" "$datadir/applications/$id.desktop" "$datadir/metainfo/$id.metainfo.xml" \
    "$datadir/icons/hicolor/scalable/apps/$id.svg" "$datadir/icons/hicolor/256x256/apps/$id.png" \
    "$mandir/man6/varunel.6.gz" "$docdir/copyright" "$docdir/changelog.gz" "$datadir/varunel/audio/click.wav"; do
  [ -s "$root/$file" ] || fail "$file is missing from the installed tree"
done
diff -r "$source/assets" "$assets" >"$scratch/diff.log" || { cat "$scratch/diff.log"; fail "installed assets differ from the source tree's"; }
grep -qx "Icon=$id" "$root/$datadir/applications/$id.desktop" || fail "the desktop entry does not name the icon $id"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/$datadir/applications/$id.desktop" || fail "desktop-file-validate rejects the entry"
else
  echo "install_tree: desktop-file-validate not installed, desktop entry not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/$datadir/metainfo/$id.metainfo.xml" || fail "appstreamcli rejects the metainfo"
else
  echo "install_tree: appstreamcli not installed, metainfo not validated"
fi
if command -v groff >/dev/null; then
  warnings=$(gzip -dc "$root/$mandir/man6/varunel.6.gz" | LC_ALL=C.UTF-8 groff -man -ww -z 2>&1)
  [ -z "$warnings" ] || fail "the manual page has roff warnings: $warnings"
fi

# From a folder with no assets in sight: a headless run of the screens script, then one offscreen picture.
mkdir "$scratch/elsewhere"
cd "$scratch/elsewhere"
"$root/$bindir/varunel" --headless --script "$source/tests/app/main/screens.txt" --data-dir "$scratch/data" \
  2>"$scratch/game.log" || { cat "$scratch/game.log"; fail "the installed game failed its script"; }
grep -qxF "[log] Paths: assets from $assets" "$scratch/game.log" || { cat "$scratch/game.log"; fail "the installed game did not read $assets"; }
! grep -q '^\[\(error\|exception\|assertion\)\]' "$scratch/game.log" || { cat "$scratch/game.log"; fail "the installed game logged errors"; }
"$root/$bindir/varunel" --frames 200 --screenshot "$scratch/title.png" --data-dir "$scratch/data" 2>"$scratch/shot.log" \
  || { cat "$scratch/shot.log"; fail "the installed game drew no picture"; }
[ "$(head -c 8 "$scratch/title.png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "title.png is not a PNG"
echo "install_tree: the installed game found its assets at $assets and ran"
