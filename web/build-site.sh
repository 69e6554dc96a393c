#!/usr/bin/env bash
# Puts the page's folder together from the built game: the module and its data, the page and its
# scripts, the navigation module, the app manifest and icons, and the service worker. Writes
# build.json (every file the game fetches with its size, and the build's version: a hash of all
# of them) and next to each file worth it its gzip and brotli copies, which web/serve.py sends to
# the browsers that take them.
#
# Usage: web/build-site.sh GAME_BUILD_DIR NPM_DIR SITE_DIR
set -euo pipefail
game="$1" npm="$2" site="$3"
web="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

rm -rf "$site"
mkdir -p "$site/recast/wasm" "$site/recast/core" "$site/icons"
cp "$game/app/ironshift.js" "$game/app/ironshift.wasm" "$game/app/ironshift.data" "$site/"
cp "$web/shell.html" "$site/index.html"
cp "$web/page.js" "$web/options.js" "$web/nav.js" "$web/manifest.webmanifest" "$site/"
cp "$web"/icons/*.png "$site/icons/"
# Recast and Detour's WebAssembly build with its JavaScript API, as npm ships them.
nm="$npm/node_modules/@recast-navigation"
cp "$nm/wasm/dist/recast-navigation.wasm.js" "$nm/wasm/dist/recast-navigation.wasm.wasm" "$site/recast/wasm/"
cp "$nm/core/dist/index.mjs" "$site/recast/core/"

# What the page and the worker fetch, by name relative to the page, with its size.
cd "$site"
mapfile -t files < <(find . -type f ! -name '*.gz' ! -name '*.br' | sed 's|^\./||' | sort)
version=$(cat "${files[@]}" "$web/sw.js" | sha256sum | cut -c1-16)
{
  printf '{\n "version": "%s",\n "files": {\n' "$version"
  first=1
  for f in "${files[@]}"; do
    [ "$f" = index.html ] && continue  # the worker keeps the page under its own name
    [ $first -eq 1 ] || printf ',\n'
    first=0
    printf '  "%s": %s' "$f" "$(stat -c %s "$f")"
  done
  printf '\n }\n}\n'
} >build.json
sed "s/@VERSION@/$version/" "$web/sw.js" >sw.js

# Precompressed copies of everything that shrinks (not the PNGs); brotli only where Debian's
# brotli is installed (scripts/setup --web installs it).
pids=()
for f in "${files[@]}" build.json sw.js; do
  case "$f" in *.png) continue ;; esac
  [ "$(stat -c %s "$f")" -ge 512 ] || continue
  gzip -9 -n -k -f "$f" &
  pids+=($!)
  if command -v brotli >/dev/null; then
    brotli -q 11 -f -k "$f" &
    pids+=($!)
  fi
done
for p in "${pids[@]}"; do wait "$p"; done
echo "web: site $version in $site"
