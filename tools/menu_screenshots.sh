#!/usr/bin/env bash
# Takes the menu scene's screenshots in docs/screenshots/: every panel and notification, on a
# 480 x 800 phone and on a 768 x 1024 (3:4) tablet ("_tablet"). Each is a run of the game in a
# window from a fresh settings file, with the saved values and taps listed below, kept at one
# frame. Needs a display (run it under xvfb-run) and the ci build (cmake --preset ci).
#
#   xvfb-run -a -s "-screen 0 1280x1024x24" tools/menu_screenshots.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/ci}/threefronts
out=$root/docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shot NAME FRAME "KEY=VALUE ..." TAP@FRAME...
shot() {
  local name=$1 frame=$2 sets=$3
  shift 3
  : > "$work/$name.jsonl"
  for tap in "$@"; do
    echo "{\"frame\": ${tap#*@}, \"tap\": \"${tap%@*}\"}" >> "$work/$name.jsonl"
  done
  local args=()
  for s in $sets; do args+=(--set "$s"); done
  for size in 480x800 768x1024; do
    local file=$name
    [ "$size" = 768x1024 ] && file=${name}_tablet
    rm -f "$work/prefs"
    "$game" --prefs "$work/prefs" --size "$size" "${args[@]}" --script "$work/$name.jsonl" \
      --screenshot "$out/$file.png" --at-frame "$frame" >/dev/null 2>&1
    echo "$out/$file.png"
  done
}

card=TitleCard/PlayButton@10
next=LevelsPanel/NextButton@40
shot menu_title 40 ""
shot menu_levels 50 "" $card
shot menu_levels_chosen 47 "completed=7 Stars=4200" $card LevelsPanel/Level7Button@40
shot menu_level_locked 80 "completed=7" $card LevelsPanel/Level12Button@40
shot menu_vehicles 80 "Stars=6500" $card $next
shot menu_vehicles_no_stars 110 "Stars=1200" $card $next VehiclesPanel/Vehicle2UpgradeButton@70
shot menu_vehicles_bought 150 "Stars=6500 Vehicle2Upgrade1=1" $card $next \
  VehiclesPanel/Vehicle2UpgradeButton@70 VehiclesPanel/Vehicle2Button@100
shot menu_vehicles_tank 110 "completed=9 Stars=800 Vehicle3Upgrade1=1 Vehicle3Upgrade2=1" $card \
  LevelsPanel/Level8Button@40 LevelsPanel/NextButton@70
shot menu_upgrades 150 "Stars=6500" $card $next VehiclesPanel/Vehicle1UpgradeButton@70 \
  UpgradePanel/Upgrade1Button@110
shot menu_upgrades_boat 120 "completed=14 Stars=9000 Vehicle6=1 Vehicle6Upgrade1=1 Vehicle6Upgrade2=1" \
  $card LevelsPanel/Level13Button@40 LevelsPanel/NextButton@70 VehiclesPanel/Vehicle2UpgradeButton@100
shot menu_upgrades_no_stars 140 "Stars=100" $card $next VehiclesPanel/Vehicle1UpgradeButton@70 \
  UpgradePanel/Upgrade1Button@110
shot menu_upgrades_no_previous 140 "Stars=6500" $card $next VehiclesPanel/Vehicle1UpgradeButton@70 \
  UpgradePanel/Upgrade3Button@110
shot menu_settings 80 "quality=1 music=0" $card LevelsPanel/SettingsButton@40
shot menu_help_fly 80 "" $card LevelsPanel/HelpButton@40
shot menu_help_drive 110 "" $card LevelsPanel/HelpButton@40 HelpPanel/NextButton@70
shot menu_loading 110 "" $card $next VehiclesPanel/StartButton@70
