#!/usr/bin/env bash
# Builds the Debian package from the build tree into a folder of its own, as `make package`
# does into the build tree, and says how long CPack took.
set -euo pipefail
build=$1 out=$2
rm -rf "$out"
start=$EPOCHREALTIME
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out.log" 2>&1 ||
  { cat "$out.log"; exit 1; }
rm -rf "$out/_CPack_Packages"
deb=$(ls "$out"/*.deb)
end=$EPOCHREALTIME
awk -v deb="$(basename "$deb")" -v size="$(stat -c %s "$deb")" -v s="$start" -v e="$end" \
  'BEGIN { printf "cpack: %s, %d bytes, %.1f s\n", deb, size, e - s }'
