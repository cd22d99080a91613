#!/usr/bin/env bash
# End-to-end cases of the capture program under Wine: kaptura_e2e.sh <case>.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e-lib.sh"

Ctrl=c
ShiftCtrlAlt=sca

case_single_instance() {
  # Set to run in the background: a second start brings the running frame
  # forward and changes no setting; the second process writes nothing.
  seed_ini "RunMode=0,0,0,0,0,0,0,0,1"
  start_kaptura
  settled
  holds_for 1 '[ "$(kd visible "$frame")" = 0 ]' || fail "the frame shows with RunMode value 4 off"
  local before win_ini="$WINEPREFIX/drive_c/windows/win.ini"
  before=$(md5sum < "$ini")
  local win_before=""
  [ -f "$win_ini" ] && win_before=$(md5sum < "$win_ini")
  # A second start finds the first by its window property and ends.
  (cd "$app" && exec "$KAPTURA_WINE" Kaptura99.exe >/dev/null 2>&1) &
  local second=$!
  wait_for '! kill -0 "$second" 2>/dev/null' || true
  kill -0 "$second" 2>/dev/null && fail "the second instance is still running"
  kd wait-visible "$frame" 1 5 || fail "the first instance was not brought forward"
  [ "$(kd find-prop Kaptura 1)" = "$frame" ] || fail "another main window appeared"
  [ "$(md5sum < "$ini")" = "$before" ] || fail "the second start wrote the settings file"
  local win_after=""
  [ -f "$win_ini" ] && win_after=$(md5sum < "$win_ini")
  [ "$win_after" = "$win_before" ] || fail "the second start wrote win.ini"
  exit_kaptura
  [ "$(ini_get RunMode | cut -d, -f4)" = 0 ] || fail "a second start switched the program to showing its window"
}

case_frame_failure() {
  # The main frame cannot be made (its status bar is refused): the program
  # ends quietly, with no window and without touching the settings.
  seed_ini "Format=1,0,0,0,0,0,0,0,0,0"
  local before status=0
  before=$(md5sum < "$ini")
  hold_window_refusal 40
  (cd "$app" && KREFUSE_CLASS=msctls_statusbar32 exec timeout 30 "$KAPTURA_WINE" Kaptura99.exe >/dev/null 2>&1) || status=$?
  [ "$status" = 0 ] || fail "start-up without a main frame ended with status $status"
  [ -z "$(kd find-prop Kaptura 1)" ] || fail "a main window appeared"
  [ "$(md5sum < "$ini")" = "$before" ] || fail "the settings file was written"
}

# Starts kprobe holding the program's instance mutex ($1 "window": and a
# main window that takes no messages); $holder is its process, the Wine
# process itself, so that ending it frees the mutex.
hold_instance() {
  rm -f "$case_dir/held"
  # Straight into the file: through a pipe, "held" would wait in its buffer.
  "$KAPTURA_WINE" "$BIN/kprobe.exe" instance-hold 120 "$@" > "$case_dir/held" 2>/dev/null &
  holder=$!
  pids+=($holder)
  local deadline=$((SECONDS + 20 * E2E_WAIT_SCALE))
  until grep -q held "$case_dir/held"; do
    [ $SECONDS -lt $deadline ] || fail "the instance mutex was not taken"
    sleep 0.1
  done
}

case_second_start_unanswered() {
  # Another program holds the instance mutex, with no window or with one
  # that takes no messages (a first copy that hangs): a new start tells the
  # user, then ends without a window of its own and without the settings.
  seed_ini
  local before mode holder window box started second status deadline
  before=$(md5sum < "$ini")
  for mode in "" window; do
    hold_instance $mode
    window=$(kd find-prop Kaptura 1 || true)
    started=$SECONDS
    (cd "$app" && exec "$KAPTURA_WINE" Kaptura99.exe >/dev/null 2>&1) &
    second=$!
    pids+=($second)
    box=$(kd wait-dialog - "Kaptura 99" 30) || fail "no message from a start that got no answer${mode:+ (hung window)}"
    echo "the message came $((SECONDS - started)) s after the start${mode:+ (hung window)}"
    [ "$(kd dialog-text "$box")" = "Kaptura seems to be running already, but it does not answer." ] ||
      fail "the message reads '$(kd dialog-text "$box")'"
    if [ -n "$mode" ]; then
      mkdir -p "$E2E_ROOT/start-shots"
      /usr/bin/import-im6.q16 -window root "$E2E_ROOT/start-shots/not-answering.png" 2>/dev/null || true
    fi
    [ "$(kd find-prop Kaptura 1 || true)" = "$window" ] || fail "the start made a main window"
    kd answer "$box" 1 >/dev/null
    deadline=$((SECONDS + 20 * E2E_WAIT_SCALE))
    while kill -0 "$second" 2>/dev/null; do
      [ $SECONDS -lt $deadline ] || fail "the start is still running after its message"
      sleep 0.2
    done
    status=0
    wait "$second" || status=$?
    [ "$status" = 0 ] || fail "the start ended with status $status"
    kill "$holder" 2>/dev/null || true
    wait "$holder" 2>/dev/null || true
  done
  [ "$(md5sum < "$ini")" = "$before" ] || fail "the settings file was written"
  # A holder that ends while the start waits for an answer leaves it the
  # mutex: the start carries on as the one copy.
  hold_instance
  (cd "$app" && exec "$KAPTURA_WINE" Kaptura99.exe >/dev/null 2>&1) &
  pids+=($!)
  sleep 3   # the start is now waiting for an answer (on a loaded machine it may come later: the same result)
  kill "$holder"
  wait "$holder" 2>/dev/null || true
  frame=$(kd find-prop Kaptura 20) || fail "the start did not carry on once the holder ended"
  ! kd wait-dialog - "Kaptura 99" 1 >/dev/null || fail "a message although the holder has ended"
  exit_kaptura
}

case_settings_read_back() {
  # Values the program cannot hold are dropped for their defaults, not cut
  # or saturated into other values; the folder-tree bar, however wide its
  # remembered width, leaves the image windows their part of the frame.
  local long_path long_name
  long_path="C:\\$(head -c 102400 /dev/zero | tr '\0' 'p')"
  long_name="C:\\$(head -c 300 /dev/zero | tr '\0' 'n').bmp"
  seed_ini "Session=99999999999,-99999999999,1,4096,1,1,8158271,16777215" "PathNameOpen=$long_path" \
    "FileNameSave=$long_name"
  start_kaptura
  kd wait-visible "$frame" 1 10 || fail "the frame is not shown"
  local bar client frame_left frame_right left right
  bar=$(kd item "$frame" 59394)
  client=$(kd children "$frame" | awk -F'\t' '$2 == "MDIClient" { print $1; exit }')
  [ -n "$bar" ] && [ -n "$client" ] || fail "no folder-tree bar or no image area: $(kd children "$frame" | cut -f2 | tr '\n' ' ')"
  read -r frame_left _ frame_right _ < <(window_rect "$frame")
  read -r left _ right _ < <(window_rect "$bar")
  echo "frame $frame_left-$frame_right, bar $left-$right"
  [ $((right - left)) -le $((frame_right - frame_left - 160)) ] || fail "the bar is $((right - left)) pixels wide in a frame of $((frame_right - frame_left))"
  read -r left _ right _ < <(window_rect "$client")
  [ $((right - left)) -ge 150 ] || fail "the image area is $((right - left)) pixels wide"
  exit_kaptura
  [ "$(ini_get PathNameOpen)" = "" ] || fail "PathNameOpen read back as $(ini_get PathNameOpen | head -c 80)..."
  [ "$(ini_get FileNameSave)" = "" ] || fail "FileNameSave read back as $(ini_get FileNameSave | head -c 80)..."
  [ "$(ini_get Session)" = "1,1,1,4096,1,1,8158271,16777215" ] || fail "Session read back as $(ini_get Session)"
}

case_run_modes() {
  # Show main window off: the program runs in the background, reachable by
  # its hot keys.
  seed_ini "RunMode=0,0,0,0,0,0,0,0,1"
  start_kaptura
  settled
  holds_for 1 '[ "$(kd visible "$frame")" = 0 ]' || fail "the frame shows with RunMode value 4 off"
  kd hotkey "$frame" 6 $Ctrl
  wait_children 1
  exit_kaptura
  # Minimised and shown: the frame starts as an icon.
  seed_ini "RunMode=0,1,0,1,0,0,0,0,1"
  start_kaptura
  kd wait-visible "$frame" 1 5 || fail "the frame is not shown"
  [ "$(kd iconic "$frame")" = 1 ] || fail "the frame did not start minimised"
  # Show the program restores it.
  kd hotkey "$frame" F $ShiftCtrlAlt
  wait_for '[ "$(kd iconic "$frame")" = 0 ]' || fail "Shift+Ctrl+Alt+F left the frame minimised"
  exit_kaptura
}

case_hotkeys() {
  seed_ini
  start_kaptura
  wait_status 4 "000"
  kd hotkey "$frame" 1 $Ctrl                   # row 1: screen
  wait_children 1
  wait_for 'kd mdi-children "$frame" | grep -qx "Screen Capture"' || fail "no Screen Capture window"
  kd hotkey "$frame" 6 $Ctrl                   # row 6: pointer
  wait_children 2
  wait_for 'kd mdi-children "$frame" | grep -qx "Pointer Capture"' || fail "no Pointer Capture window"
  kd hotkey "$frame" 9 $Ctrl                   # no row
  kd hotkey "$frame" 1 ""                      # no Ctrl: no row either
  kd hotkey "$frame" 1 "cs"                    # an extra Shift: no row
  settled
  wait_children 2
  wait_status 4 "002"
  wait_status 1 "32w x 32h"
  kd status-text "$frame" 1 | grep -Eq '^[0-9]+w x [0-9]+h$' || fail "image size pane"
  kd status-text "$frame" 2 | grep -q -- '-bit, ' || fail "image depth pane"
  # Requests as the hook library sends them: a menu notice and an unknown
  # type capture nothing; a strip press and release capture the slot's kind
  # (slot 0 is Screen).
  kd send "$frame" 0x401 15 1 >/dev/null
  kd send "$frame" 0x401 99 0 >/dev/null
  settled
  wait_children 2
  kd send "$frame" 0x401 14 0 >/dev/null
  kd send "$frame" 0x401 13 0 >/dev/null
  wait_children 3
  [ "$(kd mdi-children "$frame" | grep -cx "Screen Capture")" = 2 ] || fail "the strip's Screen slot did not capture"
  mkdir -p "$E2E_ROOT/shots"
  /usr/bin/import-im6.q16 -window root "$E2E_ROOT/shots/main-frame.png" 2>/dev/null || true
  exit_kaptura
}

case_strip_press() {
  # Screen countdown on, three seconds (time for the press to come in while
  # it runs). A strip press during the countdown is dropped; its release,
  # once the countdown is over, captures nothing.
  seed_ini "ScreenPage=0,0,200,100,1,3"
  start_kaptura
  kd hotkey "$frame" 1 $Ctrl
  kd send "$frame" 0x401 14 0 >/dev/null
  wait_children 1
  kd send "$frame" 0x401 13 0 >/dev/null
  holds_for 2 '[ "$(kd mdi-children "$frame" | grep -c .)" = 1 ]' || fail "a release without its press captured"
  # A press and its release capture the slot's kind (slot 0: Screen), once.
  kd send "$frame" 0x401 14 0 >/dev/null
  kd send "$frame" 0x401 13 0 >/dev/null
  kd send "$frame" 0x401 13 0 >/dev/null
  wait_children 2
  holds_for 2 '[ "$(kd mdi-children "$frame" | grep -c .)" = 2 ]' || fail "one press captured more than once"
  exit_kaptura
}

case_hide_show() {
  seed_ini
  start_kaptura
  kd hotkey "$frame" B $ShiftCtrlAlt
  kd wait-visible "$frame" 0 5 || fail "Shift+Ctrl+Alt+B left the frame shown"
  # The settings were written at once, with the frame hidden.
  [ "$(ini_get RunMode | cut -d, -f4)" = 0 ] || fail "RunMode not written with the frame hidden"
  [ -n "$(ini_get Format)" ] && [ -n "$(ini_get NormalKey)" ] && [ -n "$(ini_get SendtoPage)" ] \
    || fail "not every key was written"
  # With Esc held too it is still the hide/show key, and a row on the same
  # keys does not take it.
  kd hotkey "$frame" F "esca"
  kd wait-visible "$frame" 1 5 || fail "Shift+Ctrl+Alt+F did not show the frame"
  exit_kaptura
  [ "$(ini_get RunMode | cut -d, -f4)" = 1 ] || fail "RunMode not back to shown"
}

case_countdown() {
  # Screen countdown on, three seconds: time for the second key to come in
  # while it runs, even on a loaded machine.
  seed_ini "ScreenPage=0,0,200,100,1,3"
  start_kaptura
  kd hotkey "$frame" 1 $Ctrl
  kd hotkey "$frame" 6 $Ctrl                   # dropped: the countdown runs
  wait_children 1
  wait_for 'kd mdi-children "$frame" | grep -qx "Screen Capture"' || fail "no Screen Capture after the countdown"
  holds_for 1 '[ "$(kd mdi-children "$frame" | grep -c .)" = 1 ]' || fail "the dropped key captured after the countdown"
  wait_status 1 "200w x 100h"
  exit_kaptura
}

case_mouse_selection() {
  # The logo keeps the program starting while the first request comes in.
  seed_ini "WindowPage=1,1,1,1,1,0,10" "RunMode=0,0,1,1,0,0,0,0,1"
  start_kaptura
  local cover
  cover=$(kd wait-window CoverWindow - 5) || fail "no cover window"
  [ "$(kd visible "$cover")" = 0 ] || fail "the cover window shows before any selection"
  # Region: the frozen screen comes up, and the rest of the start does not
  # take it down; a new request abandons the selection and the cover.
  kd hotkey "$frame" 3 $Ctrl
  kd wait-visible "$cover" 1 5 || fail "region selection showed no cover"
  ! kd wait-visible "$cover" 0 2 >/dev/null || fail "the selection asked for while the program started ended by itself"
  kd hotkey "$frame" 6 $Ctrl
  kd wait-visible "$cover" 0 5 || fail "an abandoned selection left the cover up"
  wait_children 1
  # Losing the mouse ends a selection too.
  kd hotkey "$frame" 3 $Ctrl
  kd wait-visible "$cover" 1 5 || fail "no cover for the second selection"
  kd send "$frame" 0x215 0 0 >/dev/null       # WM_CAPTURECHANGED
  kd wait-visible "$cover" 0 5 || fail "a lost mouse capture left the cover up"
  # A press ends the selection and starts the band; the release takes it.
  kd hotkey "$frame" 3 $Ctrl
  kd wait-visible "$cover" 1 5 || fail "no cover for the third selection"
  kd drag 100 120 260 200 >/dev/null
  wait_children 2
  wait_for 'kd mdi-children "$frame" | grep -qx "Region Capture"' || fail "no Region Capture window"
  wait_status 1 "160w x 80h"
  [ "$(kd visible "$cover")" = 0 ] || fail "the cover stayed after the region capture"
  # A window picked with the mouse.
  kd hotkey "$frame" 2 $Ctrl
  kd wait-visible "$cover" 1 5 || fail "window selection showed no cover"
  kd post "$frame" 0x201 1 0 >/dev/null
  wait_children 3
  wait_for 'kd mdi-children "$frame" | grep -qx "Window Capture"' || fail "no Window Capture window"
  [ "$(kd visible "$cover")" = 0 ] || fail "the cover stayed after the window capture"
  # A request waiting in the queue when the click comes is dropped while the
  # selection finishes: one capture, not one inside the other.
  kd hotkey "$frame" 2 $Ctrl
  kd wait-visible "$cover" 1 5 || fail "no cover for the second window selection"
  kd post-pair "$frame" 0x201 1 0 0x401 8 0 >/dev/null
  wait_children 4
  settled
  holds_for 1 '[ "$(kd mdi-children "$frame" | grep -c .)" = 4 ]' || fail "a request ran late: $(kd mdi-children "$frame" | tr "\n" ,)"
  [ "$(kd mdi-children "$frame" | grep -cx "Pointer Capture")" = 1 ] || fail "a request ran inside the selection: $(kd mdi-children "$frame" | tr "\n" ,)"
  exit_kaptura
}

case_frame_commands() {
  seed_ini
  start_kaptura
  # Close All is there only while image windows are.
  wait_toolbar 32819 disabled                  # Close All, no image windows
  kd hotkey "$frame" 6 $Ctrl
  wait_children 1
  wait_toolbar 32819 enabled
  # Kaptura Explorer flips Session value 3 and its check mark.
  wait_toolbar 32784 enabled,checked
  kd command "$frame" 32784 >/dev/null
  wait_toolbar 32784 enabled
  # Tray: Hide, then a double click on the icon opens the frame again.
  kd command "$frame" 32826 >/dev/null
  kd wait-visible "$frame" 0 5 || fail "tray Hide left the frame shown"
  kd send "$frame" 0x404 2 0x203 >/dev/null    # WM_USER+4, WM_LBUTTONDBLCLK
  kd wait-visible "$frame" 1 5 || fail "a double click on the icon did not open the frame"
  [ "$(kd send "$frame" 0x404 2 0x200)" = 0 ] || fail "a mouse move on the icon was acted on"
  # Progress: the status bar shows a percent, and 100 clears it.
  kd send "$frame" 0x402 49 100 >/dev/null      # WM_USER+2: row 49 of 100
  kd send "$frame" 0x402 99 100 >/dev/null
  kd send "$frame" 0x402 5 0 >/dev/null         # no rows: no division by zero
  exit_kaptura
  [ "$(ini_get Session | cut -d, -f3)" = 0 ] || fail "Session value 3 not saved"
}

case_close_all() {
  seed_ini
  start_kaptura
  kd hotkey "$frame" 1 $Ctrl
  kd hotkey "$frame" 1 $Ctrl
  wait_children 2
  local pid box
  pid=$(kd window-pid "$frame")
  kd post-command "$frame" 32819 >/dev/null
  box=$(kd wait-dialog "$pid" "Kaptura 99" 10) || fail "no Close All prompt"
  kd dialog-text "$box" | grep -q "All image windows and notepads will be cleared" || fail "wrong prompt text"
  kd answer "$box" 7 >/dev/null                # No
  kd wait-gone "$box" 5 || fail "the prompt stayed"
  wait_children 2
  kd post-command "$frame" 32819 >/dev/null
  box=$(kd wait-dialog "$pid" "Kaptura 99" 10) || fail "no second Close All prompt"
  kd answer "$box" 6 >/dev/null                # Yes
  wait_children 0
  exit_kaptura
}

# The Windows path of a file in the case's program folder.
winpath() { echo "Z:${app//\//\\}\\$1"; }

# Runs the file dialog a command opens, typing path into its name field.
settings_file_dialog() {
  local pid dialog
  pid=$(kd window-pid "$frame")
  kd post-command "$frame" "$1" >/dev/null
  dialog=$(kd wait-dialog "$pid" - 10) || fail "no file dialog for $1"
  kd set-text "$dialog" 0x47c "$2" >/dev/null || fail "no name field"
  kd answer "$dialog" 1 >/dev/null
  kd wait-gone "$dialog" 10 >/dev/null || fail "the file dialog stayed"
}

case_settings_commands() {
  seed_ini "ScreenPage=0,0,300,200,1,7"
  start_kaptura
  # Save Settings: a name without an extension gets ".ini", also below a
  # folder whose name has a dot.
  mkdir -p "$app/my.settings"
  settings_file_dialog 32817 "$(winpath 'my.settings\saved')"
  wait_file "$app/my.settings/saved.ini" || fail "Save Settings wrote no my.settings\\saved.ini"
  grep -aq '^ScreenPage=0,0,300,200,1,7' "$app/my.settings/saved.ini" || fail "Save Settings wrote no copy"
  # Master Reset: Cancel keeps everything; OK removes the file and every
  # setting is its default again, which the exit writes.
  local pid box
  pid=$(kd window-pid "$frame")
  kd post-command "$frame" 32815 >/dev/null
  box=$(kd wait-dialog "$pid" "Kaptura 99" 10) || fail "no Master Reset prompt"
  kd dialog-text "$box" | grep -q "Change all settings to original Kaptura defaults?" || fail "wrong prompt"
  kd answer "$box" 2 >/dev/null
  kd wait-gone "$box" 5 || fail "the prompt stayed"
  grep -aq '^ScreenPage=0,0,300,200,1,7' "$ini" || fail "a cancelled Master Reset changed the settings"
  kd post-command "$frame" 32815 >/dev/null
  box=$(kd wait-dialog "$pid" "Kaptura 99" 10) || fail "no second Master Reset prompt"
  kd answer "$box" 1 >/dev/null
  kd wait-gone "$box" 5 || fail "the prompt stayed"
  wait_file_gone "$ini" || fail "Master Reset kept the settings file"
  # Load Settings brings the saved copy back; a missing file changes nothing.
  settings_file_dialog 32816 "$(winpath 'my.settings\saved.ini')"
  wait_file "$ini" || fail "Load Settings wrote no settings file"
  grep -aq '^ScreenPage=0,0,300,200,1,7' "$ini" || fail "Load Settings did not copy the file in"
  kd hotkey "$frame" 1 $Ctrl                   # the loaded countdown of 7 seconds runs
  holds_for 1 '[ -z "$(kd mdi-children "$frame")" ]' || fail "the capture did not wait for the loaded countdown"
  exit_kaptura
}

# A message box of the program that says the text given (a pattern), else
# the case fails; it is answered OK. With a third argument the screen is
# kept under that name first.
expect_message() {   # pattern what [shot]
  local box
  box=$(kd wait-dialog "$(kd window-pid "$frame")" - 20) || {
    mkdir -p "$E2E_ROOT/kaptura-shots"
    /usr/bin/import-im6.q16 -window root "$E2E_ROOT/kaptura-shots/nothing-said.png" 2>/dev/null || true
    fail "nothing said when $2 (the screen: $E2E_ROOT/kaptura-shots/nothing-said.png)"
  }
  kd dialog-text "$box" | grep -Eq "$1" || fail "when $2 it said: $(kd dialog-text "$box" | tr '\n' ' ')"
  if [ -n "${3:-}" ]; then
    mkdir -p "$E2E_ROOT/kaptura-shots"
    /usr/bin/import-im6.q16 -window root "$E2E_ROOT/kaptura-shots/$3.png" 2>/dev/null || true
  fi
  kd answer "$box" 1 >/dev/null
  kd wait-gone "$box" 10 >/dev/null || fail "the message stayed"
}
# Kaptura Setup confirmed as it stands: it writes RunMode and Session.
confirm_kaptura_setup() {
  local dialog
  kd post-command "$frame" 32810 >/dev/null
  dialog=$(kd wait-dialog "$(kd window-pid "$frame")" - 10) || fail "no Kaptura Setup dialog"
  kd answer "$dialog" 1 >/dev/null
  kd wait-gone "$dialog" 10 >/dev/null || fail "the Kaptura Setup dialog stayed"
}

# Settings that cannot be written are never lost silently: a settings file
# that cannot be written is told once, not at every change; Master Reset
# says when it cannot delete the file, and changes nothing then; Save
# Settings refuses a read-only target as an image save does, and writes the
# current settings when there is no settings file yet.
case_settings_unwritable() {
  seed_ini "ScreenPage=0,0,300,200,1,7"
  start_kaptura
  cp "$ini" "$case_dir/before.ini"
  make_unwritable "$ini" || fail "the settings file cannot be made unwritable"
  confirm_kaptura_setup
  expect_message "The settings cannot be saved: .*Kaptura99\.ini cannot be written" "the settings file could not be written" \
    settings-not-saved
  confirm_kaptura_setup
  ! kd wait-dialog "$(kd window-pid "$frame")" - 3 >/dev/null || fail "told a second time"
  cmp -s "$ini" "$case_dir/before.ini" || fail "the unwritable settings file changed"
  # Master Reset, the file unwritable and then read-only.
  local mode
  for mode in unwritable read-only; do
    if [ "$mode" = read-only ]; then writable_again "$ini"; chmod 444 "$ini"; fi
    kd post-command "$frame" 32815 >/dev/null
    expect_message "Change all settings" "Master Reset asked"
    expect_message "The settings cannot be reset: .*Kaptura99\.ini cannot be deleted" \
      "Master Reset could not delete a $mode file" "reset-refused-$mode"
    [ -f "$ini" ] || fail "Master Reset deleted the $mode settings file"
  done
  chmod 644 "$ini"
  # Save Settings onto a read-only file: refused, the file as it was.
  printf 'kept as it is\r\n' >"$app/kept.ini"
  chmod 444 "$app/kept.ini"
  local pid prompt
  pid=$(kd window-pid "$frame")
  kd post-command "$frame" 32817 >/dev/null
  dialog=$(kd wait-dialog "$pid" - 10) || fail "no Save Settings dialog"
  kd set-text "$dialog" 0x47c "$(winpath kept.ini)" >/dev/null || fail "no name field"
  kd answer "$dialog" 1 >/dev/null
  # The dialog asks first whether to replace the file: Yes.
  prompt=$(box_over_dialog "$pid" -) || fail "no question before replacing kept.ini"
  kd dialog-text "$prompt" | grep -qi "exist" || fail "asked: $(kd dialog-text "$prompt" | tr '\n' ' ')"
  kd answer "$prompt" 6 >/dev/null
  kd wait-gone "$dialog" 10 >/dev/null || fail "the Save Settings dialog stayed"
  expect_message "Cannot create this file" "Save Settings met a read-only file"
  [ "$(cat "$app/kept.ini")" = $'kept as it is\r' ] || fail "Save Settings changed a read-only file"
  [ "$(stat -c %a "$app/kept.ini")" = 444 ] || fail "the read-only file lost its mark"
  # Save Settings with no settings file: the current settings are written.
  rm -f "$ini"
  settings_file_dialog 32817 "$(winpath fresh.ini)"
  local deadline=$((SECONDS + 20))
  until grep -aq '^ScreenPage=0,0,300,200,1,7' "$app/fresh.ini" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || fail "Save Settings wrote nothing without a settings file"
    sleep 0.2
  done
  grep -aq '^RunMode=0,0,0,1,0,0,0,0,1' "$app/fresh.ini" || fail "Save Settings left out RunMode"
  exit_kaptura
}

# The splash's title, drawn in the weekday's colour in the band above its
# last line, keeps clear of the window's right edge whatever face stands in
# for its own: no pixel of that colour in the last 8 columns. Its last line,
# black on the logo's gradient, likewise: no black there inside the border.
splash_texts_inside() {
  local colours=("128,0,0" "0,128,0" "128,128,0" "0,0,128" "128,0,128" "0,128,128" "128,128,128")
  local left top right bottom shot="$E2E_ROOT/kaptura-shots/splash.png" hits rect
  mkdir -p "$E2E_ROOT/kaptura-shots"
  # On a loaded machine the splash may have had its three seconds already,
  # or not be painted yet: its logo's gradient is never black at the edge
  # where its last line ends.
  while :; do
    rect=$(probe window-rect "$1") || { echo "the splash went before its texts could be looked at"; return 0; }
    read -r left top right bottom <<< "$rect"
    import-im6.q16 -window root "$shot"
    [ "$(picture_colour "$shot" $((right - 3)) $((bottom - 3)))" = "0,0,0" ] || break
    sleep 0.2
  done
  hits=$(convert-im6.q16 "$shot" -crop "8x60+$((right - 8))+$((bottom - 85))" +repage -depth 8 txt:- |
           grep -c "($(tr -d ' ' <<< "${colours[$(date +%w)]}"))" || true)
  [ "$hits" = 0 ] || fail "the splash's title reaches its right edge ($hits pixels; $shot)"
  hits=$(convert-im6.q16 "$shot" -crop "8x22+$((right - 9))+$((bottom - 33))" +repage -depth 8 txt:- |
           grep -c "(0,0,0)" || true)
  [ "$hits" = 0 ] || fail "the splash's last line reaches its right edge ($hits pixels; $shot)"
}

case_exit_saves() {
  # A fresh ini: every start-up default, the splash included.
  rm -f "$ini"
  # The splash is on by default and goes by itself three seconds after the
  # start: the driver looks for it from before the start, however long
  # the start takes.
  local splash watcher watching="$case_dir/watching"
  kd watch-dialog "Z:${watching//\//\\}" - - 60 >"$case_dir/splash" &
  watcher=$!
  wait_for -t 40 '[ -e "$watching" ] || ! kill -0 "$watcher" 2>/dev/null' || true
  [ -e "$watching" ] || fail "the driver does not watch for the splash"
  start_kaptura
  wait "$watcher" || fail "no splash window"
  splash=$(cat "$case_dir/splash")
  splash_texts_inside "$splash"
  kd wait-gone "$splash" 30 || fail "the splash stayed"
  kd wait-visible "$frame" 1 30 || fail "the frame is not shown"
  exit_kaptura
  [ -f "$ini" ] || fail "no settings file after exit"
  local order
  order=$(grep -ao '^\(RunMode\|Session\|Format\)=' "$ini" | tr -d '=' | tr '\n' ' ')
  [ "$order" = "RunMode Session Format " ] || fail "keys in the order: $order"
  [ "$(ini_get RunMode)" = "1,0,1,1,1,1,0,0,1" ] || fail "RunMode defaults: $(ini_get RunMode)"
}


# Exit as the notification-area icon's menu gives it (the menu still answers
# while a dialog holds the frame): refused with a word while an image
# command's dialog is up, so that the command still has its document when
# the dialog ends with OK; once no dialog runs, Exit ends the program.
case_exit_during_dialogs() {
  seed_ini
  start_kaptura
  local pid dialog box entry command title count=1
  local shots="$E2E_ROOT/exit-shots"
  mkdir -p "$shots"
  pid=$(kd window-pid "$frame")
  kd hotkey "$frame" 1 $Ctrl
  wait_children 1
  for entry in "32788:Frame" "32799:Black and White" "32791:Scale"; do
    command=${entry%%:*}
    title=${entry#*:}
    kd post-command "$frame" "$command" >/dev/null
    dialog=$(kd wait-dialog "$pid" "$title" 20) || fail "no $title dialog"
    kd post-command "$frame" 57665 >/dev/null
    box=$(kd wait-dialog "$pid" "Kaptura 99" 20) || fail "Exit during the $title dialog showed nothing"
    /usr/bin/import-im6.q16 -window root "$shots/exit-refused-${command}.png" 2>/dev/null || true
    kd dialog-text "$box" | grep -q "Please close the open dialog box first." \
      || fail "Exit during the $title dialog was not refused: $(kd dialog-text "$box" | tr '\n' ' ')"
    kd answer "$box" 1 >/dev/null
    kd wait-gone "$box" 10 >/dev/null || fail "the refusal stayed"
    [ "$(kd mdi-children "$frame" | grep -c .)" = "$count" ] || fail "an image window closed under the $title dialog"
    # OK: the command goes on with its document, into a new window.
    kd answer "$dialog" 1 >/dev/null
    kd wait-gone "$dialog" 10 >/dev/null || fail "the $title dialog stayed"
    count=$((count + 1))
    wait_children $count
  done
  exit_kaptura
}

# Exit during a countdown ends the program at once; nothing is captured.
case_exit_during_countdown() {
  seed_ini "ScreenPage=0,0,200,100,1,20"
  start_kaptura
  local program=${pids[-1]} status=0
  kd hotkey "$frame" 1 $Ctrl
  kd post-command "$frame" 57665 >/dev/null
  kd wait-gone "$frame" 30 >/dev/null || fail "the program did not end during the countdown"
  wait "$program" || status=$?
  [ "$status" = 0 ] || fail "the program ended with status $status"
}

# The end of the user's session (wineboot --end-session, as a log-off does)
# with an unsaved capture carrying a typed note: the program asks what File
# Exit asks. Cancel refuses the end and the program goes on with its image;
# No lets the session end, and the settings Exit writes are written first.
case_session_end() {
  seed_ini "RunMode=0,0,0,1,1,0,0,0,1"
  start_kaptura
  local pid box edit ending status program=${pids[-1]}
  pid=$(kd window-pid "$frame")
  kd hotkey "$frame" 1 $Ctrl
  wait_children 1
  kd command "$frame" 32785 >/dev/null   # View Notepad
  edit=$(kd children "$frame" | awk -F'\t' '$2 == "Edit" {print $1; exit}')
  [ -n "$edit" ] || fail "no notepad"
  kd set-window-text "$edit" "a note typed at $$" || fail "the note could not be typed"
  for answer in 2 7; do
    kwine wineboot --end-session >/dev/null 2>&1 &
    ending=$!
    box=$(kd wait-dialog "$pid" "Kaptura 99" 30) || fail "the end of the session asked nothing"
    kd dialog-text "$box" | grep -q "Save changes to Screen Capture?" || fail "asked: $(kd dialog-text "$box" | tr '\n' ' ')"
    [ "$answer" = 7 ] || { mkdir -p "$E2E_ROOT/kaptura-shots" &&
      /usr/bin/import-im6.q16 -window root "$E2E_ROOT/kaptura-shots/session-end-question.png"; } 2>/dev/null || true
    kd answer "$box" "$answer" >/dev/null
    status=0
    wait "$ending" || status=$?
    if [ "$answer" = 2 ]; then
      [ "$status" != 0 ] || fail "Cancel did not refuse the end of the session"
      kd title "$frame" >/dev/null || fail "the program ended after Cancel"
      wait_children 1
      [ "$(kd text "$edit")" = "a note typed at $$" ] || fail "the note changed after Cancel"
      [ -z "$(ini_get Session)" ] || fail "Cancel wrote the settings"
    fi
  done
  [ "$status" = 0 ] || fail "the session did not end after No (wineboot said $status)"
  local deadline=$((SECONDS + 30 * E2E_WAIT_SCALE))
  while kill -0 "$program" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || fail "the program still runs after the session ended"
    sleep 0.2
  done
  local key
  for key in RunMode Session Format PathNameOpen FileNameSave FileNameDirect FileNameOpen DlgBarFileName; do
    grep -aq "^$key=" "$ini" || fail "the end of the session did not write $key"
  done
  [ "$(ini_get Session)" = "1,1,1,183,1,1,8158271,16777215" ] || fail "Session: $(ini_get Session)"
}

# The shell starts again (its notification area knows no icon then) and
# says so with "TaskbarCreated": the program's icon is added again. After
# Remove Status Icon it stays away.
case_tray_icon_back() {
  seed_ini "RunMode=0,0,0,1,1,0,0,0,1"
  start_kaptura
  local state="" deadline=$((SECONDS + 20 * E2E_WAIT_SCALE))
  until state=$(probe tray-icon present "$frame" 2) && [ "$state" = present ]; do
    [ $SECONDS -lt $deadline ] || fail "no notification-area icon at start ($state)"
    sleep 0.2
  done
  probe tray-icon delete "$frame" 2 || fail "the icon could not be taken away"
  [ "$(probe tray-icon present "$frame" 2)" = absent ] || fail "the shell still holds the icon"
  # The broadcast returns once every window has handled it.
  probe tray-icon restart "$frame" 2
  [ "$(probe tray-icon present "$frame" 2)" = present ] || fail "the icon was not added again"
  kd command "$frame" 32827 >/dev/null   # Remove Status Icon
  [ "$(probe tray-icon present "$frame" 2)" = absent ] || fail "Remove Status Icon left the icon"
  probe tray-icon restart "$frame" 2
  [ "$(probe tray-icon present "$frame" 2)" = absent ] || fail "a removed icon came back with the shell"
  exit_kaptura
}

name=${1:?case name}
"case_$name"
echo "PASS: $name"
