#!/usr/bin/env bash
# An install runs without LD_LIBRARY_PATH: every program finds sherpa-onnx through its rpath.
set -euo pipefail
shopt -s nullglob
build=$1 models=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
unset LD_LIBRARY_PATH
status=0
for program in "$prefix"/bin/* "$prefix"/libexec/pellomar/*; do
  if ldd "$program" | grep -q 'not found'; then
    echo "$program: unresolved libraries:"; ldd "$program" | grep 'not found'; status=1
  fi
done
"$prefix/libexec/pellomar/pellomar-model-check" speaker "$models/nemo_en_titanet_small.onnx" 2>/dev/null ||
  { echo "installed model checker could not load the speaker model"; status=1; }
# A plain install leaves PipeWire's own folder to the Debian package; the rest it has too.
[ ! -e "$prefix/share/pipewire" ] || { echo "a plain install wrote share/pipewire"; status=1; }
for file in lib/pellomar/libsherpa-onnx-c-api.so lib/pellomar/libonnxruntime.so \
  bin/pellomar-fetch-models share/applications/org.pellomar.Pellomar.desktop \
  share/metainfo/org.pellomar.Pellomar.metainfo.xml share/doc/pellomar/copyright \
  share/icons/hicolor/48x48/apps/org.pellomar.Pellomar.png share/man/man1/pellomar.1.gz; do
  [ -s "$prefix/$file" ] || { echo "the install lacks $file"; status=1; }
done
for file in index.html app.js app.css packer.js cities.txt words-en.txt words-ru.txt; do
  [ -s "$prefix/share/pellomar/UI/$file" ] || { echo "the installed page lacks $file"; status=1; }
done
data=$(mktemp -d)
trap 'rm -rf "$prefix" "$data"' EXIT
audio=$(dirname "$models")/test-audio
clip=$(ls "$audio"/voices/*.wav | head -n 1)
out=$("$prefix/bin/pellomar-listen" --models "$models" --data "$data" "$clip") || true
if ! grep -q '"type":"ready"' <<<"$out"; then
  echo "installed pellomar-listen did not get ready"; status=1
fi
config=$(mktemp -d)
trap 'rm -rf "$prefix" "$data" "$config"' EXIT
XDG_CONFIG_HOME=$config "$prefix/share/pellomar/mic/install" >/dev/null
cmp -s "$config/pipewire/pipewire.conf.d/pellomar-microphone.conf" \
  "$(dirname "$0")/../mic/pellomar-microphone.conf" ||
  { echo "installed mic/install did not install the virtual microphone"; status=1; }
exit $status
