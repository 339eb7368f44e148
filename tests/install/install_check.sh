#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that the game starts from there with its
# own data: usage: install_check.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/threefronts share/applications/threefronts.desktop \
         share/icons/hicolor/scalable/apps/threefronts.svg share/man/man6/threefronts.6 \
         share/threefronts/assets/layers.json share/threefronts/assets/scenes/01_level1.json; do
  [ -e "$prefix/$f" ] || { echo "install_check: $f was not installed"; exit 1; }
done
if [ -d "$build/built_assets" ]; then
  for f in fonts/game_font.ttf pictures/atlas.png pictures/atlas.json pictures/atlas_1x.png \
           pictures/atlas_1x.json; do
    [ -e "$prefix/share/threefronts/built_assets/$f" ] || { echo "install_check: built_assets/$f missing"; exit 1; }
  done
fi

# The installed game finds the data under its prefix, not the source tree it was built from.
help=$(cd / && "$prefix/bin/threefronts" --help)
echo "$help" | grep -q "game data  $prefix/share/threefronts/assets" ||
  { echo "install_check: the installed game does not use its own data:"; echo "$help" | tail -8; exit 1; }
echo "$help" | grep -q "threefronts/prefs" || { echo "install_check: --help does not say where the settings live"; exit 1; }

# It plays from there; its settings live under XDG_DATA_HOME, as --help says.
data=$(mktemp -d)
trap 'rm -rf "$prefix" "$data"' EXIT
(cd / && "$prefix/bin/threefronts" --headless --scene 1 --frames 30 --prefs "$data/prefs" >/dev/null)
(cd / && XDG_DATA_HOME="$data" "$prefix/bin/threefronts" --help) | grep -q "settings   $data/threefronts/prefs" ||
  { echo "install_check: the settings are not under \$XDG_DATA_HOME/threefronts"; exit 1; }

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/threefronts.desktop"
fi
echo "install_check: ok ($prefix)"
