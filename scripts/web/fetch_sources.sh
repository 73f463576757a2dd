#!/usr/bin/env bash
# fetch_sources.sh <cache-dir> <source package>...: unpacks Debian source packages into <cache-dir>/src/<package>/,
# once each. The deb-src entries come from an apt configuration of our own, made from the machine's own `deb`
# entries (same mirrors, suites, components and keys), so the machine's apt sources are never changed.
set -euo pipefail
cache=$1; shift
apt_dir=$cache/apt
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$cache/src"

# deb822 files: every stanza's Types become deb-src; one-line files: every deb line becomes deb-src.
: > "$apt_dir/sources.list"
for file in /etc/apt/sources.list.d/*.sources; do
  [ -f "$file" ] && sed -E 's/^Types:.*/Types: deb-src/' "$file" > "$apt_dir/sources.list.d/$(basename "$file")"
done
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$file" ] && sed -nE 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file" >> "$apt_dir/sources.list"
done

apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache::Archives=$apt_dir/archives"
  -o "Debug::NoLocking=1" -o "APT::Sandbox::User=root")
updated=0
for package in "$@"; do
  [ -f "$cache/src/$package/.unpacked" ] && continue
  if [ $updated -eq 0 ]; then
    apt-get "${apt_opts[@]}" update -qq
    updated=1
  fi
  work=$(mktemp -d "$cache/src/.fetch-XXXXXX")
  # The newest version first; a mirror may lack the source of an update, so older ones are tried after it.
  fetched=0
  for version in $(apt-cache "${apt_opts[@]}" showsrc "$package" | sed -n 's/^Version: //p' | sort -rV | uniq); do
    if (cd "$work" && apt-get "${apt_opts[@]}" source -qq "$package=$version" >/dev/null 2>&1); then
      fetched=1
      break
    fi
    rm -rf "${work:?}"/*
  done
  [ $fetched -eq 1 ] || { echo "web: no version of the source package $package could be fetched" >&2; exit 1; }
  dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  rm -rf "$cache/src/$package"
  mv "$dir" "$cache/src/$package"
  touch "$cache/src/$package/.unpacked"
  rm -rf "$work"
  echo "-- source of $package: $(cd "$cache/src/$package" && dpkg-parsechangelog -S Version)"
done
