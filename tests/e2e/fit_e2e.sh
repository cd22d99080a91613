#!/usr/bin/env bash
# The programs' windows and dialogs on the work area with their texts
# whole on other screens and at other DPI settings, the menu bar with a
# large menu font, and clicks between image windows: fit_e2e.sh
# <case>. The screen is KAPTURA_SCREEN when the run sets one, else the
# case's own (scripts/wine-session.sh); the DPI is KAPTURA_DPI when set,
# else the case's own. Screenshots go to $E2E_ROOT/fit-shots.
here=$(cd "$(dirname "$0")" && pwd)
case_name=$1
# The screen and DPI each case is made to show its fault on: a case named
# ..._640 runs on a 640x480 screen, ..._120 and ..._144 at that DPI.
case_screen=1280x1024x24
case_dpi=96
case "$case_name" in
  *_640) case_screen=640x480x24 ;;
  *_120) case_dpi=120 ;;
  *_144) case_dpi=144 ;;
esac
export KAPTURA_SCREEN=${KAPTURA_SCREEN:-$case_screen}
# e2e-lib.sh sets the prefix's DPI from KAPTURA_DPI.
[ "$case_dpi" = 96 ] || export KAPTURA_DPI=${KAPTURA_DPI:-$case_dpi}
source "$here/e2e-lib.sh"
command -v xdotool >/dev/null || fail "xdotool is missing"

shots="$E2E_ROOT/fit-shots"
mkdir -p "$shots"
screen_shot() { /usr/bin/import-im6.q16 -window root "$shots/$case_name-$KAPTURA_SCREEN-${KAPTURA_DPI:-96}dpi-$1.png"; }

FileOpen=57601
FileClose=57602
WindowTile=57652   # Window Tile (side by side, each as high as the client area)
ViewNotepad=32785


# A menu font of $1 pixels (a negative LOGFONT height) in the prefix, and
# menus as high as the system makes them for it, before any program starts.
set_menu_font() {
  local height=$(($1 < 0 ? $1 : -$1)) bytes
  bytes=$(python3 -c "
import struct, sys
font = struct.pack('<5l8B', $height, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0) + 'Tahoma'.encode('utf-16-le').ljust(64, b'\\0')
print(','.join('%02x' % b for b in font))")
  printf '\n[Control Panel\\\\Desktop\\\\WindowMetrics] %s\n"MenuFont"=hex:%s\n"MenuHeight"="%d"\n' \
    "$(date +%s)" "$bytes" "$((height * 15 * 2))" >>"$WINEPREFIX/user.reg"
}

PSM_SETCURSEL=0x465
PSM_GETCURRENTPAGEHWND=0x476
PSM_INDEXTOHWND=0x482

# Fails when window $1 (called $2) does not lie wholly on the work area.
on_work_area() {
  local off
  off=$(kd off-work-area "$1")
  [ -z "$off" ] || fail "$2 does not lie on the work area: $off"
}
# The same for a window that may be wider or higher than the work area:
# such a one keeps its top-left corner on it.
on_work_area_where_it_fits() {
  local off
  off=$(kd off-work-area "$1")
  [ -n "$off" ] || return 0
  local w=(${off//[^0-9 -]/ })   # window l t r b, work area l t r b
  if [ $((w[2] - w[0])) -le $((w[6] - w[4])) ] && [ $((w[3] - w[1])) -le $((w[7] - w[5])) ]; then
    fail "$2 does not lie on the work area: $off"
  fi
  [ "${w[0]}" -ge "${w[4]}" ] && [ "${w[1]}" -ge "${w[5]}" ] || fail "$2 starts off the work area: $off"
  [ $((w[2] - w[0])) -gt $((w[6] - w[4])) ] || [ "${w[2]}" -le "${w[6]}" ] || fail "$2 reaches past the work area: $off"
  [ $((w[3] - w[1])) -gt $((w[7] - w[5])) ] || [ "${w[3]}" -le "${w[7]}" ] || fail "$2 reaches below the work area: $off"
}
# Every page of sheet $1 (called $2) shown in turn: each on the work area
# with its controls and texts whole.
check_sheet_pages() {
  local index count tabs page wanted cut deadline
  tabs=$(kd children "$1" | awk -F'\t' '$2 == "SysTabControl32" {print $1; exit}')
  count=$(kd send "$tabs" 0x1304 0 0)   # TCM_GETITEMCOUNT
  [ "${count:-0}" -gt 0 ] || fail "$2 has no pages"
  for ((index = 0; index < count; index++)); do
    deadline=$((SECONDS + 10 * E2E_WAIT_SCALE))
    while :; do
      kd send "$1" $PSM_SETCURSEL $index 0 >/dev/null
      wanted=$(printf '0x%x' "$(kd send "$1" $PSM_INDEXTOHWND $index 0)")
      page=$(printf '0x%x' "$(kd send "$1" $PSM_GETCURRENTPAGEHWND 0 0)")
      [ "$page" = 0x0 ] || [ "$page" != "$wanted" ] || break
      [ $SECONDS -lt $deadline ] || fail "$2 does not show its page $index"
      sleep 0.2
    done
    sleep 0.3
    screen_shot "$3-page$index"
    cut=$(kd cut-off "$page")
    [ -z "$cut" ] || fail "page $index of $2 cuts off: $cut"
    cut=$(kd text-fit "$page" "MS Shell Dlg")
    [ -z "$cut" ] || fail "page $index of $2 cuts texts: $cut"
  done
}
# Runs command $1 of window $2, which opens a dialog or sheet (called $3,
# shot as $4): it lies wholly on the work area, its texts are whole (a
# sheet's on every page; $5 "sheet"), and Cancel ($6, else 2) closes it.
tour_dialog() {
  local owner=$2 pid box cut
  pid=$(kd window-pid "$owner")
  kd post-command "$owner" "$1" >/dev/null
  box=$(kd wait-dialog "$pid" - 10) || fail "command $1 opened no $3"
  sleep 0.5
  screen_shot "$4"
  on_work_area "$box" "$3"
  if [ "${5:-}" = sheet ]; then
    check_sheet_pages "$box" "$3" "$4"
  else
    cut=$(kd text-fit "$box" "MS Sans Serif")
    [ -z "$cut" ] || fail "$3 cuts texts: $cut"
  fi
  kd answer "$box" "${6:-2}" >/dev/null
  kd wait-gone "$box" 10 >/dev/null || fail "$3 stayed after Cancel"
}

# The handle of the image window titled $1.
child_titled() {
  local client
  client=$(kd children "$frame" | awk -F'\t' '$2 == "MDIClient" {print $1; exit}')
  kd children "$client" | awk -F'\t' -v t="$1" '$3 == t {print $1; exit}'
}
active_child() {
  local client
  client=$(kd children "$frame" | awk -F'\t' '$2 == "MDIClient" {print $1; exit}')
  kd send "$client" 0x0229 0 0   # WM_MDIGETACTIVE
}
# Waits until the image window $1 is the active one; $2 says after what.
wait_active() {
  local active="" deadline=$((SECONDS + 10 * E2E_WAIT_SCALE))
  while [ $SECONDS -lt $deadline ]; do
    active=$(active_child)
    [ "$((active))" = "$(($1))" ] && return 0
    sleep 0.2
  done
  fail "the active image window is $active, not $1, $2"
}

# A click into the notepad of an image window that is not the active one
# makes it the active one, so that the next command acts on its image.
case_notepad_click() {
  seed_ini
  /usr/bin/convert-im6.q16 -size 40x30 xc:red BMP3:"$app/left.bmp"
  /usr/bin/convert-im6.q16 -size 40x30 xc:blue BMP3:"$app/right.bmp"
  start_kaptura
  run_file_dialog $FileOpen "Z:${app//\//\\}\\left.bmp"
  wait_children 1
  local first second
  first=$(child_titled left.bmp)
  kd post-command "$frame" $ViewNotepad >/dev/null
  run_file_dialog $FileOpen "Z:${app//\//\\}\\right.bmp"
  wait_children 2
  second=$(child_titled right.bmp)
  kd post-command "$frame" $ViewNotepad >/dev/null
  kd post-command "$frame" $WindowTile >/dev/null
  wait_active "$second" "after the second file opened"
  local edit rect
  edit=$(kd children "$first" | awk -F'\t' '$2 == "Edit" {print $1; exit}')
  [ -n "$edit" ] || fail "no notepad in the first image window"
  kd wait-visible "$edit" 1 10 >/dev/null || fail "the first image window's notepad is not shown"
  sleep 0.5
  rect=($(window_rect "$edit"))
  [ $((rect[3] - rect[1])) -gt 6 ] || fail "the first notepad has no height: ${rect[*]}"
  screen_shot before-click
  xdotool mousemove $(((rect[0] + rect[2]) / 2)) $(((rect[1] + rect[3]) / 2)) click 1
  wait_active "$first" "after a click into its notepad"
  xdotool type "typed"
  screen_shot after-click
  # Close acts on the active image: the one clicked into. Its note changed:
  # where that counts as a change, the question names it.
  kd post-command "$frame" $FileClose >/dev/null
  local pid box deadline=$((SECONDS + 20 * E2E_WAIT_SCALE))
  pid=$(kd window-pid "$frame")
  until [ "$(kd mdi-children "$frame" | grep -c .)" = 1 ]; do
    [ $SECONDS -lt $deadline ] || fail "Close closed no image window"
    box=$(kd wait-dialog "$pid" - 1) || continue
    kd dialog-text "$box" | grep -q "left.bmp" || fail "Close asked about another image: $(kd dialog-text "$box")"
    kd answer "$box" 7 >/dev/null
  done
  [ "$(kd mdi-children "$frame")" = right.bmp ] || fail "Close closed the other image, not the one clicked into"
  exit_kaptura
}

# With a large menu font the menu bar is as high as its labels: the bar
# holds its buttons whole, and they are as high as the font's text.
case_menu_font() {
  local font=26
  set_menu_font $font
  seed_ini
  start_kaptura
  local bar button deadline=$((SECONDS + 10 * E2E_WAIT_SCALE))
  while :; do
    bar=($(kd menubar-rect "$frame" -1)) && button=($(kd menubar-rect "$frame" 0)) || fail "no menu bar"
    [ $((button[3] - button[1])) -lt $font ] || [ "${button[3]}" -gt "${bar[3]}" ] || break
    [ $SECONDS -lt $deadline ] || break
    sleep 0.25
  done
  screen_shot frame
  [ $((button[3] - button[1])) -ge $font ] || fail "the File button is $((button[3] - button[1])) pixels high for a $font-pixel font"
  [ "${button[3]}" -le "${bar[3]}" ] && [ "${button[1]}" -ge "${bar[1]}" ] ||
    fail "the menu bar (${bar[*]}) cuts its File button (${button[*]})"
  exit_kaptura
}

# The capture program's windows and dialogs: each lies on the work area
# with its texts whole.
tour_kaptura() {
  # The print sheet with its large preview: wider than a 640x480 screen.
  seed_ini "PrintOnePage=0,1,3,0,4,1,2,0,0,0,1,1,1"
  /usr/bin/convert-im6.q16 -size 40x30 xc:red BMP3:"$app/shot.bmp"
  start_kaptura
  screen_shot frame
  on_work_area "$frame" "the main window"
  tour_dialog 32811 "$frame" "the Capture Setup sheet" capture-setup sheet
  tour_dialog 32810 "$frame" "the Kaptura Setup dialog" kaptura-setup
  tour_dialog 32814 "$frame" "the Hotkey Setup dialog" hotkey-setup
  tour_dialog 32812 "$frame" "the Clock dialog" clock
  tour_dialog 32813 "$frame" "the Snapshot Buttons dialog" snapshot-buttons
  tour_dialog 57664 "$frame" "the About box" about 1
  # The Open dialog with the program's preview part (its own texts).
  local pid box part cut
  pid=$(kd window-pid "$frame")
  kd post-command "$frame" $FileOpen >/dev/null
  box=$(kd wait-dialog "$pid" - 10) || fail "no Open dialog"
  sleep 0.5
  screen_shot open
  # Wider than a 640x480 screen with its preview part: there it starts at
  # the work area's left edge.
  on_work_area_where_it_fits "$box" "the Open dialog"
  part=$(kd children "$box" | awk -F'\t' '$2 == "#32770" { print $1; exit }')
  [ -n "$part" ] || fail "the Open dialog has no preview part"
  cut=$(kd text-fit "$part" "MS Sans Serif")
  [ -z "$cut" ] || fail "the Open dialog's preview part cuts texts: $cut"
  kd answer "$box" 2 >/dev/null
  kd wait-gone "$box" 10 >/dev/null || fail "the Open dialog stayed after Cancel"
  run_file_dialog $FileOpen "Z:${app//\//\\}\\shot.bmp"
  wait_children 1
  tour_dialog 32783 "$frame" "the Image Info dialog" image-info 1
  tour_dialog 32791 "$frame" "the Scale dialog" scale
  tour_dialog 32788 "$frame" "the Frame dialog" frame
  tour_dialog 32799 "$frame" "the Black and White dialog" black-white
  tour_dialog 57607 "$frame" "the print options sheet" print sheet
  exit_kaptura
}
case_kaptura_640() { tour_kaptura; }
case_kaptura_120() { tour_kaptura; }
case_kaptura_144() { tour_kaptura; }

# The image browser's windows and dialogs, and the heads of its file list.
tour_browser() {
  source "$here/browser-lib.sh"
  seed_settings "$ALL_FORMATS" "$ONLY_P"
  $IM -size 8x8 xc:green BMP3:"$tree/one.bmp"
  start_browser
  screen_shot selection
  on_work_area "$selection" "the selection dialog"
  texts_whole "$selection" "the selection dialog"
  scan
  screen_shot frame
  on_work_area "$frame" "the main window"
  local cut
  cut=$(kd header-fit "$listview")
  [ -z "$cut" ] || fail "the file list's column heads are cut: $cut"
  tour_dialog 32773 "$frame" "the Summary Report" report 1
  tour_dialog 57664 "$frame" "the About box" about 1
  exit_browser
}
case_browser_640() { tour_browser; }
case_browser_120() { tour_browser; }
case_browser_144() { tour_browser; }

# The converter's window and the heads of its lists.
tour_converter() {
  source "$here/morfix-lib.sh"
  start_morfix
  sleep 0.5   # for the screenshot only: the window paints after it shows
  screen_shot window
  on_work_area "$dlg" "the converter's window"
  # A window made with a smaller font on a small screen is measured with it.
  local cut
  cut=$(kd text-fit "$dlg" "MS Sans Serif" width=488)
  [ -z "$cut" ] || fail "the converter's window cuts texts: $cut"
  cut=$(kd header-fit "$(item 1003)")
  [ -z "$cut" ] || fail "the details list's column heads are cut: $cut"
  exit_morfix
}
case_converter_640() { tour_converter; }
case_converter_120() { tour_converter; }
case_converter_144() { tour_converter; }

# The installer's wizard: its first page on the work area, texts whole.
tour_setup() {
  local dist="$case_dir/dist" sheet page cut
  cp -r "$BIN/../dist" "$dist"
  session_ready
  (cd "$dist" && exec "$KAPTURA_WINE" setup.exe >"$case_dir/setup.log" 2>&1) &
  pids+=($!)
  sheet=$(kd wait-dialog - "Installation Location and Registration Information" 30) || fail "setup did not open"
  page=$(printf '0x%x' "$(kd send "$sheet" $PSM_GETCURRENTPAGEHWND 0 0)")
  sleep 0.5
  screen_shot wizard
  on_work_area "$sheet" "the setup wizard"
  cut=$(kd cut-off "$page")
  [ -z "$cut" ] || fail "the wizard's page cuts off: $cut"
  cut=$(kd text-fit "$page")
  [ -z "$cut" ] || fail "the wizard's page cuts texts: $cut"
}
case_setup_640() { tour_setup; }
case_setup_120() { tour_setup; }
case_setup_144() { tour_setup; }

"case_$case_name"
