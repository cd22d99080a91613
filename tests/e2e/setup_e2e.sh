#!/usr/bin/env bash
# End-to-end cases of the installer under Wine: setup_e2e.sh <case>. Each
# case runs setup.exe from a copy of the distribution folder (dist/ beside
# the build's bin/), drives the wizard with window messages and reads back
# what it left: files, time stamps, shortcuts (through ksetupcheck) and the
# installed programs. Screenshots of the pages land in $E2E_ROOT/setup-shots.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e-lib.sh"

DIST="$BIN/../dist"
SHOTS="$E2E_ROOT/setup-shots"
mkdir -p "$SHOTS"
# Wine draws the windows' captions itself (there is no window manager), so
# that the wizard's close box is there for a real click.
set_user_values 'Software\Wine\X11 Driver' Decorated N

LISTED=(Kaptura99.exe Kapthook.dll Pictova.dll Pagent.dll Kaptura99.hlp Kaptura99.cnt Logo.png Readme.txt
        Uninstall.txt Pixorama99.exe Morfix99.exe)
FOLDER_PAGE="Installation Location and Registration Information"
COPY_PAGE="Ready to Copy Files"
FINISH_PAGE="Kaptura 99 Ready to Run"
EXIT_PAGE="Leaving Kaptura 99 Setup"
UNINSTALL_PAGE="Uninstall or Reinstall"
RESTART_PAGE="Restart Kaptura 99 Setup"
BACK=0x3023
NEXT=0x3024
CANCEL=2
PSM_GETCURRENTPAGEHWND=1142
WM_COMMAND=273

drive_c="$WINEPREFIX/drive_c"
target="$drive_c/Kaptura99"
windows_dir="$drive_c/windows"

# A Windows path of drive C: as a path here.
unix_path() { local p=${1#[Cc]:}; printf '%s%s' "$drive_c" "${p//\\//}"; }
check_tool() { kwine "$BIN/ksetupcheck.exe" "$@" 2>>"$case_dir/ksetupcheck.log" | tr -d '\r'; }
edit_text() { check_tool text "$(kd item "$1" "$2")"; }
shot() { import-im6.q16 -window root "$SHOTS/$1.png"; }

# The prefix's Desktop is a link to the home folder: the cases want a folder
# of the prefix's own there. Left-overs of an earlier case go.
fresh_prefix() {
  local desktop
  for desktop in "$drive_c"/users/*/Desktop; do
    if [ -L "$desktop" ]; then rm -f "$desktop"; mkdir -p "$desktop"; fi
  done
  rm -rf "$target"
  rm -f "$windows_dir"/{Kaptura99,KTPrint,Pixorama,Morfixvert}.ini
}

# The distribution as the case runs it: a copy in the case's folder.
copy_dist() {
  dist="$case_dir/dist"
  cp -r "$DIST" "$dist"
  [ -f "$dist/Pixorama99.exe" ] || fail "no Pixorama99.exe in the distribution"
}

start_setup() {
  session_ready
  (cd "$dist" && exec "$KAPTURA_WINE" setup.exe >"$case_dir/setup.log" 2>&1) &
  setup_pid=$!
  pids+=($setup_pid)
  sheet=$(kd wait-dialog - "$1" 30) || fail "setup did not open on '$1'"
  shown "$sheet"
}

page() { kd send "$sheet" $PSM_GETCURRENTPAGEHWND 0 0; }
press() { kd post "$sheet" $WM_COMMAND "$1" 0 >/dev/null; }
# Every control of the wizard's current page lies inside it.
page_whole() {
  local cut
  cut=$(kd cut-off "$(page)")
  [ -z "$cut" ] || fail "the page '$(kd title "$sheet")' cuts off: $cut"
  cut=$(kd text-fit "$(page)")
  [ -z "$cut" ] || fail "the page '$(kd title "$sheet")' cuts texts: $cut"
}
# Waits until the wizard shows the page titled $1.
wait_title() {
  local title=""
  for _ in $(seq 120); do
    # A look that fails on a loaded machine is tried again in the next round.
    title=$(kd title "$sheet") || title="(no answer)"
    [ "$title" = "$1" ] && return 0
    sleep 0.25
  done
  fail "the wizard shows '$title', not '$1'"
}
# Waits until the wizard shows the page titled $1, whole.
wait_page() {
  wait_title "$1"
  settled "$sheet"
  page_whole
}
# Waits for the installer's message box and prints its text; answers OK.
message_box() { answer_box 1 "${1:-}"; }
# The same for a question, answered with the button $1 (6 Yes, 7 No).
answer_box() {
  local box
  box=$(kd wait-dialog - "Kaptura 99 Setup" 20) || fail "no message box"
  shown "$box"
  kd dialog-text "$box"
  [ -z "${2:-}" ] || shot "$2"
  kd answer "$box" "$1" >/dev/null
  kd wait-gone "$box" 10 >/dev/null || fail "the message box stayed"
}
YES=6
NO=7
# The lines of $1 on one line, each ended by "|" but the last.
joined() { tr '\n' '|' <<<"$1" | sed 's/|$//'; }
button_text() { kd title "$(kd item "$sheet" "$1")"; }
button_visible() { kd visible "$(kd item "$sheet" "$1")"; }

# Real input: the pointer clicks a point of the wizard ("close", "caption" or
# a button's id); keys go to the wizard once a click on its caption has made
# it the active window.
click_sheet() {
  local point
  point=$(check_tool point "$sheet" "$1") || fail "no point '$1' on the wizard"
  xdotool mousemove $point click 1 || fail "xdotool cannot click"
}
activate_sheet() {
  click_sheet caption
  local deadline=$((SECONDS + 20))
  until check_tool active "$sheet" >/dev/null; do
    [ $SECONDS -lt $deadline ] || fail "the wizard did not become the active window"
    sleep 0.2
  done
}
key_to_sheet() {
  activate_sheet
  xdotool key "$1" || fail "xdotool cannot press $1"
}
# Types $1 into the wizard's control that has the focus.
type_to_sheet() {
  activate_sheet
  xdotool type --delay 40 "$1" || fail "xdotool cannot type '$1'"
}
# Leaves the page shown the way $1 names: the Exit Setup button, Esc, the
# close box or Alt+F4.
leave_by() {
  case $1 in
    exit-button) click_sheet $CANCEL ;;
    escape) key_to_sheet Escape ;;
    close-box) click_sheet close ;;
    alt-f4) key_to_sheet alt+F4 ;;
  esac
}
LEAVING_ROADS=(exit-button escape close-box alt-f4)
# After leaving by $1 the wizard shows the Exit page; $2 names the page left.
expect_exit_page() {
  local title="" deadline=$((SECONDS + 30))
  while [ $SECONDS -lt $deadline ]; do
    title=$(kd title "$sheet") || title=""
    if [ -z "$title" ] && kd wait-gone "$sheet" 1 >/dev/null; then
      fail "$1 on the $2 quit setup instead of showing the Exit page"
    fi
    [ "$title" = "$EXIT_PAGE" ] && { page_whole; return 0; }
    sleep 0.25
  done
  fail "$1 on the $2: the wizard shows '$title', not the Exit page"
}
# The record a run of setup reads the installed copy from.
record_folder() { grep -a '^FolderPath=' "$windows_dir/Kaptura99.ini" 2>/dev/null | cut -d= -f2- | tr -d '\r'; }

# Folder page: the user name typed in the field that has the focus; Next
# there leads to the empty organisation field first, then to the copy page;
# Next there copies.
install_default() {
  kd set-text "$(page)" 1023 "$1" >/dev/null
  press $NEXT
  holds_for 1 '[ "$(kd title "$sheet")" = "$FOLDER_PAGE" ]' || fail "Next in the name field left the page"
  press $NEXT
  wait_page "$COPY_PAGE"
  press $NEXT
}

wait_setup_end() {
  kd wait-gone "$sheet" 20 >/dev/null || fail "the wizard did not close"
  for _ in $(seq 40); do kill -0 "$setup_pid" 2>/dev/null || return 0; sleep 0.25; done
  fail "setup.exe did not end"
}

expect_stamp() {
  local file line
  for file in "$@"; do
    line=$(check_tool times "C:\\Kaptura99\\$file") || fail "no times for $file"
    [ "$line" = "1998-06-11 01:00:00 | 1998-06-11 01:00:00 | 1998-06-11 01:00:00" ] ||
      fail "$file carries '$line'"
  done
}

# The shortcut at the Windows path $1 leads to $2 and starts in C:\Kaptura99.
expect_link() {
  local answer
  [ -f "$(unix_path "$1")" ] || fail "no shortcut $1"
  answer=$(check_tool link "$1") || fail "the shortcut $1 does not read"
  [ "$(sed -n 1p <<<"$answer")" = "C:\\Kaptura99\\$2" ] || fail "$1 leads to '$(sed -n 1p <<<"$answer")'"
  [ "$(sed -n 2p <<<"$answer")" = "C:\\Kaptura99" ] || fail "$1 starts in '$(sed -n 2p <<<"$answer")'"
}

shell_folder() {
  grep -a -A40 '^\[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders\]' \
    "$WINEPREFIX/user.reg" | grep -a "^\"$1\"=" | head -1 | cut -d'"' -f4 | sed 's/\\\\/\\/g'
}

# The group's links; the help file's only where the distribution carries it.
group_links=("Kaptura99.lnk:Kaptura99.exe" "Readme.lnk:Readme.txt" "Uninstall.lnk:Uninstall.txt"
             "Pixorama99.lnk:Pixorama99.exe" "Morfix99.lnk:Morfix99.exe")
GUIDE_LINK="Online User's Guide.lnk"

# The record names each file the install wrote with its size, and only
# those: the files of the distribution $1 of the listed names.
expect_recorded_files() {
  local file count=0 expected="" recorded
  for file in "${LISTED[@]}"; do
    [ -f "$1/$file" ] || continue
    count=$((count + 1))
    expected+="File$count=$file,$(stat -c %s "$1/$file")"$'\n'
  done
  recorded=$(grep -a '^File[0-9]*=' "$windows_dir/Kaptura99.ini" | tr -d '\r')
  [ "$recorded" = "${expected%$'\n'}" ] || fail "the record lists: $(tr '\n' '|' <<<"$recorded")"
  tr -d '\r' <"$windows_dir/Kaptura99.ini" | grep -aqx "Files=$count" || fail "the record does not count $count files"
}

case_install_run_uninstall() {
  fresh_prefix
  copy_dist
  start_setup "$FOLDER_PAGE"
  shot background-and-folder-page
  local p
  p=$(page)
  local size
  size=$(python3 - "$dist" "${LISTED[@]}" <<'PY'
import os, sys
folder, names = sys.argv[1], sys.argv[2:]
total = sum(os.path.getsize(os.path.join(folder, n)) for n in names if os.path.exists(os.path.join(folder, n)))
print("%0.2fMB" % (total / 1048576.0))
PY
)
  kd dialog-text "$p" | grep -qx "$size" || fail "the required space is not $size: $(kd dialog-text "$p" | tr '\n' '|')"
  [ "$(edit_text "$p" 1006)" = 'C:\Kaptura99' ] || fail "the install folder is not C:\\Kaptura99"
  [ "$(kd enabled "$(kd item "$sheet" $BACK)")" = 0 ] || fail "Back is enabled on the first page"
  # Next without a user name is refused.
  press $NEXT
  message_box folder-page-no-user-name | grep -q "User name is required." || fail "no user name message"
  [ "$(kd title "$sheet")" = "$FOLDER_PAGE" ] || fail "the folder page did not stay"
  # Cancel leads to the Exit page; Setup back to the folder page with the entries kept.
  kd set-text "$p" 1023 "Orla Vantrest" >/dev/null
  kd set-text "$p" 1027 "Brindlecomb Works" >/dev/null
  press $CANCEL
  wait_page "$EXIT_PAGE"
  shot exit-page
  [ "$(button_visible $BACK)" = 0 ] && [ "$(button_text $NEXT)" = "&Setup" ] || fail "Exit page buttons"
  press $NEXT
  wait_page "$FOLDER_PAGE"
  [ "$(edit_text "$p" 1023)" = "Orla Vantrest" ] || fail "the user name was not kept"
  press $NEXT
  wait_page "$COPY_PAGE"
  shot copy-page
  kd dialog-text "$(page)" | grep -qx "Orla Vantrest" || fail "the copy page does not show the user name"
  press $NEXT
  wait_page "$FINISH_PAGE"
  shot finish-page
  [ "$(button_visible $BACK)$(button_visible $NEXT)" = 00 ] || fail "Back or Next shown on the Finish page"
  [ "$(button_text $CANCEL)" = "Finish" ] || fail "Cancel does not read Finish"

  # The files carry the one stamp (read first: reading a file here moves its
  # access time) and equal the distribution's.
  local file installed=()
  for file in "${LISTED[@]}"; do
    if [ -f "$dist/$file" ]; then
      installed+=("$file")
    else
      [ ! -e "$target/$file" ] || fail "$file installed without a source"
    fi
  done
  expect_stamp "${installed[@]}"
  for file in "${installed[@]}"; do
    cmp -s "$dist/$file" "$target/$file" || fail "$file differs from the distribution's"
  done

  # The nine shortcuts.
  local desktop start_menu startup group entry
  desktop=$(shell_folder Desktop); start_menu=$(shell_folder "Start Menu")
  startup=$(shell_folder StartUp); group="$(shell_folder Programs)\\Kaptura99"
  expect_link "$desktop\\Kaptura99.lnk" Kaptura99.exe
  expect_link "$start_menu\\Kaptura99.lnk" Kaptura99.exe
  expect_link "$startup\\Kaptura99.lnk" Kaptura99.exe
  for entry in "${group_links[@]}"; do expect_link "$group\\${entry%%:*}" "${entry#*:}"; done
  # The distribution carries no help file: no shortcut leads to one.
  [ ! -e "$dist/Kaptura99.hlp" ] || fail "the distribution carries a help file"
  [ ! -e "$(unix_path "$group\\$GUIDE_LINK")" ] || fail "a shortcut leads to the help file that was not installed"
  [ "$(record_folder)" = 'C:\Kaptura99' ] || fail "the record's folder is '$(record_folder)'"
  expect_recorded_files "$dist"
  press $CANCEL
  wait_setup_end

  # The installed program starts from the desktop link's target and captures.
  local program
  program=$(check_tool link "$desktop\\Kaptura99.lnk" | sed -n 1p)
  ini="$(dirname "$(unix_path "$program")")/Kaptura99.ini"
  seed_ini "SendtoPage=0,1,1,0,0,0,0,5,5" "CapturePage=1,0,0,0,0" "NotifyPage=0,0" "Format=14,1,1,1,0"
  (cd "$target" && exec "$KAPTURA_WINE" "$program" >"$case_dir/kaptura.log" 2>&1) &
  pids+=($!)
  frame=$(kd find-prop Kaptura 30) || fail "the installed program did not start"
  kd hotkey "$frame" 1 c >/dev/null
  wait_children 1
  exit_kaptura

  # The suite's settings, and a file of the user's own in the folder.
  printf '[x]\r\n' | tee "$windows_dir/KTPrint.ini" "$windows_dir/Pixorama.ini" "$windows_dir/Morfixvert.ini" >/dev/null
  printf 'mine\r\n' > "$target/Notes.txt"

  # A second run knows the installed copy and uninstalls it.
  start_setup "$UNINSTALL_PAGE"
  shot uninstall-page
  local shown
  shown=$(kd dialog-text "$(page)")
  grep -qx "Orla Vantrest" <<<"$shown" && grep -qx "Brindlecomb Works" <<<"$shown" &&
    grep -qx 'C:\\Kaptura99' <<<"$shown" || fail "the Uninstall page shows: $(tr '\n' '|' <<<"$shown")"
  [ "$(button_text $BACK)|$(button_text $NEXT)" = "&Uninstall|&Reinstall" ] || fail "Uninstall page buttons"
  press $BACK
  # The user's own file stays, and with it the folder: both are named.
  shown=$(message_box uninstall-folder-stays)
  [ "$(joined "$shown")" = 'The folder C:\Kaptura99 stays: it holds files that Setup did not install:||Notes.txt' ] ||
    fail "after uninstall setup said: $(tr '\n' '|' <<<"$shown")"
  wait_page "$RESTART_PAGE"
  shot restart-page
  for file in "${LISTED[@]}" Kaptura99.ini; do [ ! -e "$target/$file" ] || fail "$file is left"; done
  [ -f "$target/Notes.txt" ] || fail "the user's own file went"
  for file in Kaptura99 KTPrint Pixorama Morfixvert; do
    [ ! -e "$windows_dir/$file.ini" ] || fail "$file.ini is left in the Windows folder"
  done
  for file in "$desktop\\Kaptura99.lnk" "$start_menu\\Kaptura99.lnk" "$startup\\Kaptura99.lnk" "$group"; do
    [ ! -e "$(unix_path "$file")" ] || fail "$file is left"
  done
  # Setup from the Restart page leads to the folder page, whose Back returns.
  press $NEXT
  wait_page "$FOLDER_PAGE"
  [ "$(kd enabled "$(kd item "$sheet" $BACK)")" = 1 ] || fail "Back is not enabled after the Restart page"
  press $BACK
  wait_page "$RESTART_PAGE"
  press $CANCEL
  wait_setup_end
  # Nothing installed: the next run starts on the folder page.
  start_setup "$FOLDER_PAGE"
  press $CANCEL
  wait_page "$EXIT_PAGE"
  press $CANCEL
  wait_setup_end
}

# A Kaptura99.exe held open without sharing: the copy stops on it.
case_target_in_use() {
  fresh_prefix
  copy_dist
  mkdir -p "$target"
  (exec "$KAPTURA_WINE" "$BIN/ksetupcheck.exe" hold 'C:\Kaptura99\Kaptura99.exe' 60 >/dev/null 2>&1) &
  pids+=($!)
  for _ in $(seq 80); do [ -e "$target/Kaptura99.exe.held" ] && break; sleep 0.25; done
  [ -e "$target/Kaptura99.exe.held" ] || fail "the file is not held"
  start_setup "$FOLDER_PAGE"
  kd set-text "$(page)" 1023 "Mira Quellbrook" >/dev/null
  kd set-text "$(page)" 1027 "Fennick Tools" >/dev/null
  press $NEXT
  # The folder holds a Kaptura99.exe that no install of this wrote: asked.
  local said
  said=$(answer_box $YES)
  grep -qxF 'Kaptura99.exe' <<<"$said" || fail "the question does not name Kaptura99.exe: $(tr '\n' '|' <<<"$said")"
  wait_page "$COPY_PAGE"
  press $NEXT
  message_box copy-target-in-use | grep -qxF 'Cannot create file C:\Kaptura99\Kaptura99.exe. The file is being used.' ||
    fail "no in-use message"
  wait_page "$EXIT_PAGE"
  # Nothing was written: the folder holds what it held.
  [ "$(ls -A "$target" | tr '\n' ' ')" = "Kaptura99.exe Kaptura99.exe.held " ] ||
    fail "the failed install left: $(ls -A "$target" | tr '\n' ' ')"
  [ ! -e "$windows_dir/Kaptura99.ini" ] || fail "a failed install is recorded"
  press $CANCEL
  wait_setup_end
}

# A listed file missing from the distribution: the help files are skipped
# quietly, any other stops the copy; the required space leaves it out. A
# failed install removes what it copied, and the folder it made.
case_missing_source() {
  fresh_prefix
  copy_dist
  rm -f "$dist/Readme.txt"
  start_setup "$FOLDER_PAGE"
  install_default "Tobin Ferrowick"
  message_box | grep -qxF "Cannot read file $(printf 'Z:%s' "$dist" | tr '/' '\\')\\Readme.txt." ||
    fail "no message for the missing Readme.txt"
  wait_page "$EXIT_PAGE"
  [ ! -e "$target" ] || fail "the failed install left: $(ls -A "$target" | tr '\n' ' ')"
  [ ! -e "$windows_dir/Kaptura99.ini" ] || fail "a failed install is recorded"
  # A distribution file that is a folder: the same, in a folder of the user's
  # that keeps what it held.
  cp "$DIST/Readme.txt" "$dist/Readme.txt"
  rm -f "$dist/Pagent.dll"
  mkdir "$dist/Pagent.dll"
  mkdir -p "$drive_c/K2"
  printf 'mine\r\n' >"$drive_c/K2/Notes.txt"
  press $NEXT
  wait_page "$FOLDER_PAGE"
  kd set-text "$(page)" 1006 'C:\K2' >/dev/null
  kd set-text "$(page)" 1027 "Enigma" >/dev/null
  press $NEXT
  wait_page "$COPY_PAGE"
  press $NEXT
  message_box | grep -qxF "Cannot read file $(printf 'Z:%s' "$dist" | tr '/' '\\')\\Pagent.dll." ||
    fail "no message for the Pagent.dll that is a folder"
  wait_page "$EXIT_PAGE"
  [ "$(ls -A "$drive_c/K2")" = Notes.txt ] || fail "the failed install left: $(ls -A "$drive_c/K2" | tr '\n' ' ')"
  press $CANCEL
  wait_setup_end
}

# Install folders of 259 and 260 characters are refused on the folder page;
# Cancel and Setup cycles between the folder and copy pages go on past the
# history's 21 entries.
case_folder_limits() {
  fresh_prefix
  copy_dist
  start_setup "$FOLDER_PAGE"
  local p length folder
  p=$(page)
  kd set-text "$p" 1023 "Esko Darnavel" >/dev/null
  for length in 259 260; do
    folder="C:\\$(printf 'd%.0s' $(seq $((length - 3))))"
    kd set-text "$p" 1006 "$folder" >/dev/null
    press $NEXT
    message_box "folder-limit-$length" | grep -qx "The folder name is too long." || fail "a $length-character folder was taken"
    [ "$(kd title "$sheet")" = "$FOLDER_PAGE" ] || fail "the folder page did not stay"
  done
  kd set-text "$p" 1006 'C:\Kaptura99' >/dev/null
  for _ in $(seq 12); do
    press $NEXT
    wait_page "$COPY_PAGE"
    press $CANCEL
    wait_page "$EXIT_PAGE"
    press $NEXT
    wait_page "$FOLDER_PAGE"
  done
  # Back still walks the latest steps.
  press $BACK
  wait_page "$COPY_PAGE"
  press $BACK
  wait_page "$FOLDER_PAGE"
  press $CANCEL
  wait_page "$EXIT_PAGE"
  press $CANCEL
  wait_setup_end
}

# Every way of leaving the wizard before it ends, by real clicks and keys,
# leads to the Exit page: on the folder page (and, in the next case, on the
# copy page); Setup there returns with the entries kept.
case_leaving_roads() {
  leaving_roads_on "$FOLDER_PAGE" "folder page"
}

case_leaving_copy_page() {
  leaving_roads_on "$COPY_PAGE" "copy page"
}

# Each road in turn from page $1 (the folder or the copy page), named $2.
leaving_roads_on() {
  fresh_prefix
  copy_dist
  start_setup "$FOLDER_PAGE"
  local p road
  p=$(page)
  kd set-text "$p" 1023 "Bryn Lathwold" >/dev/null
  kd set-text "$p" 1027 "Lathwold Patterns" >/dev/null
  for road in "${LEAVING_ROADS[@]}"; do
    if [ "$1" = "$COPY_PAGE" ]; then
      press $NEXT
      wait_page "$COPY_PAGE"
    fi
    leave_by "$road"
    expect_exit_page "$road" "$2"
    [ "$road" = close-box ] && shot "exit-page-by-close-box-from-${2// /-}"
    press $NEXT
    wait_page "$FOLDER_PAGE"
  done
  [ "$(edit_text "$p" 1023)" = "Bryn Lathwold" ] || fail "the user name was not kept"
  press $CANCEL
  wait_page "$EXIT_PAGE"
  press $CANCEL
  wait_setup_end
}

# The same roads from the Uninstall page of a recorded copy; the record
# stays. On the Exit page the close box ends setup.
case_leaving_uninstall() {
  fresh_prefix
  copy_dist
  local road
  mkdir -p "$target"
  printf '[Setup]\r\nUserName=Bryn Lathwold\r\nOrganization=Lathwold Patterns\r\nFolderPath=C:\\Kaptura99\r\n' \
    >"$windows_dir/Kaptura99.ini"
  for road in "${LEAVING_ROADS[@]}"; do
    start_setup "$UNINSTALL_PAGE"
    leave_by "$road"
    expect_exit_page "$road" "Uninstall page"
    [ "$(record_folder)" = 'C:\Kaptura99' ] || fail "$road on the Uninstall page lost the record"
    if [ "$road" = alt-f4 ]; then
      click_sheet close
    else
      press $CANCEL
    fi
    wait_setup_end
  done
}

# Reinstall offers the recorded copy: its folder (not the default one), its
# user name and organisation, on the folder page.
case_reinstall_recorded() {
  fresh_prefix
  copy_dist
  mkdir -p "$drive_c/Tools/Kap99"
  printf '[Setup]\r\nUserName=Nell Ormsgrave\r\nOrganization=Ormsgrave Prints\r\nFolderPath=C:\\Tools\\Kap99\r\n' \
    >"$windows_dir/Kaptura99.ini"
  start_setup "$UNINSTALL_PAGE"
  press $NEXT                                   # Reinstall
  wait_page "$FOLDER_PAGE"
  local p
  p=$(page)
  [ "$(edit_text "$p" 1006)" = 'C:\Tools\Kap99' ] || fail "Reinstall offers '$(edit_text "$p" 1006)', not the recorded C:\Tools\Kap99"
  [ "$(edit_text "$p" 1023)" = "Nell Ormsgrave" ] || fail "Reinstall offers the user name '$(edit_text "$p" 1023)'"
  [ "$(edit_text "$p" 1027)" = "Ormsgrave Prints" ] || fail "Reinstall offers the organisation '$(edit_text "$p" 1027)'"
  press $CANCEL
  expect_exit_page exit-button "folder page"
  press $CANCEL
  wait_setup_end
}

# The end of a case that mounted $1: the mount goes first.
unmount_and_finish() {
  local status=$?
  trap - ERR
  set +e
  umount "$1"
  (exit "$status")
  finish
}

# Next on the folder page says what is wrong with the folder, and makes
# nothing on disk before the page is accepted.
case_folder_refusals() {
  fresh_prefix
  copy_dist
  local long longest ro="$case_dir/read-only" p
  long="C:\\$(printf 'e%.0s' $(seq 242))"   # 245 characters
  longest=${long%e}
  mkdir -p "$(unix_path "$long")" "$(unix_path "$longest")"
  rm -f "$WINEPREFIX/dosdevices/q:" "$WINEPREFIX/dosdevices/r:"
  # A read-only drive R: (a read-only mount: root writes anywhere else).
  mkdir -p "$ro"
  if mount -t tmpfs -o ro,size=64k kaptura-ro "$ro"; then
    trap "unmount_and_finish '$ro'" EXIT
    ln -sfn "$ro" "$WINEPREFIX/dosdevices/r:"
  else
    [ -z "${CI:-}" ] || fail "cannot mount a read-only file system and CI is set"
    echo "no read-only drive: cannot mount here" >&2
    ro=""
  fi
  printf 'x' >"$drive_c/a-file"

  start_setup "$FOLDER_PAGE"
  p=$(page)
  # A new folder with no user name: refused for the name, nothing made.
  kd set-text "$p" 1006 'C:\Kaptura99' >/dev/null
  press $NEXT
  message_box | grep -qx "User name is required." || fail "no user name message"
  [ ! -e "$target" ] || fail "the folder was made before the page was accepted"
  # The name typed into its field, which has the focus now, and Enter: the
  # organisation field takes the focus, the page stays and still nothing is
  # made; the organisation is typed there.
  type_to_sheet "Selma Dorrance"
  key_to_sheet Return
  type_to_sheet "Quarrow Mills"
  local deadline=$((SECONDS + 30))
  until [ "$(edit_text "$p" 1023)|$(edit_text "$p" 1027)" = "Selma Dorrance|Quarrow Mills" ]; do
    [ $SECONDS -lt $deadline ] ||
      fail "Enter in the name field did not lead to the organisation field: name '$(edit_text "$p" 1023)'," \
        "organisation '$(edit_text "$p" 1027)'"
    sleep 0.25
  done
  [ "$(kd title "$sheet")" = "$FOLDER_PAGE" ] || fail "Enter in the name field left the folder page"
  [ ! -e "$target" ] || fail "the folder was made when Enter led to the organisation field"
  refused() {   # folder typed, the line the message must hold, screenshot name
    kd set-text "$p" 1006 "$1" >/dev/null
    press $NEXT
    local said
    said=$(message_box "$3")
    grep -qxF "$2" <<<"$said" || fail "'$1' was refused with: $(tr '\n' '|' <<<"$said")"
    [ "$(kd title "$sheet")" = "$FOLDER_PAGE" ] || fail "the folder page did not stay for '$1'"
  }
  refused "$long" "The folder name is too long." folder-refused-too-long
  refused 'Q:\Kaptura99' "The drive Q: does not exist." folder-refused-no-drive
  # Wine reports a read-only mount as access denied, and takes a drive type
  # from the registry only after a restart of its server.
  [ -z "$ro" ] || refused 'R:\Kaptura99' 'Setup may not create the folder R:\Kaptura99.' folder-refused-read-only
  [ -z "$ro" ] || [ -z "$(ls -A "$ro")" ] || fail "something was made on the read-only drive"
  refused 'C:\No\Such\Place' 'The folder C:\No\Such does not exist.' folder-refused-no-parent
  refused 'C:\a-file' 'C:\a-file is a file, not a folder.' folder-refused-file
  [ ! -e "$drive_c/No" ] || fail "a refused folder was made"
  # Cancel after the refusals: nothing was made.
  kd set-text "$p" 1006 'C:\Kaptura99' >/dev/null
  press $CANCEL
  wait_page "$EXIT_PAGE"
  [ ! -e "$target" ] || fail "Cancel left an empty install folder behind"
  # Accepted: the folder is made on the way to the copy page.
  press $NEXT
  wait_page "$FOLDER_PAGE"
  press $NEXT
  wait_page "$COPY_PAGE"
  [ -d "$target" ] || fail "the accepted folder was not made"
  # An existing folder of 244 characters, the longest that leaves room for
  # every file's path, is taken (the copy page cannot show the whole name).
  press $BACK
  wait_page "$FOLDER_PAGE"
  kd set-text "$p" 1006 "$longest" >/dev/null
  press $NEXT
  wait_title "$COPY_PAGE"
  press $CANCEL
  wait_page "$EXIT_PAGE"
  press $CANCEL
  wait_setup_end
}

# Installs with the defaults for user $1 and closes the wizard.
install_whole() {
  start_setup "$FOLDER_PAGE"
  install_default "$1"
  wait_page "$FINISH_PAGE"
  press $CANCEL
  wait_setup_end
}

# Uninstall removes the recorded installation, whatever folder the folder
# page took after Reinstall, and touches no other folder. A distribution
# with the help file gets its shortcut.
case_uninstall_recorded() {
  fresh_prefix
  copy_dist
  # A distribution with the help file: its shortcut is made.
  printf 'help\r\n' >"$dist/Kaptura99.hlp"
  install_whole "Jory Pellacombe"
  expect_link "$(shell_folder Programs)\\Kaptura99\\$GUIDE_LINK" Kaptura99.hlp
  local other="$drive_c/Other" file
  mkdir -p "$other"
  printf 'my own notes\r\n' >"$other/Readme.txt"
  printf 'my own picture\r\n' >"$other/Logo.png"
  start_setup "$UNINSTALL_PAGE"
  press $NEXT
  wait_page "$FOLDER_PAGE"
  kd set-text "$(page)" 1006 'C:\Other' >/dev/null
  kd set-text "$(page)" 1027 "Fortran" >/dev/null
  press $NEXT
  answer_box $YES >/dev/null
  wait_page "$COPY_PAGE"
  press $BACK
  wait_page "$FOLDER_PAGE"
  press $BACK
  wait_page "$UNINSTALL_PAGE"
  kd dialog-text "$(page)" | grep -qxF 'C:\Kaptura99' || fail "the Uninstall page no longer shows the recorded folder"
  press $BACK
  wait_page "$RESTART_PAGE"
  [ "$(cat "$other/Readme.txt")" = $'my own notes\r' ] || fail "the user's Readme.txt in C:\Other went"
  [ "$(cat "$other/Logo.png")" = $'my own picture\r' ] || fail "the user's Logo.png in C:\Other went"
  for file in "${LISTED[@]}"; do [ ! -e "$target/$file" ] || fail "$file of the installation is left"; done
  [ ! -e "$target" ] || fail "the installation's folder is left"
  [ -z "$(record_folder)" ] || fail "the record is left"
  press $CANCEL
  wait_setup_end
}

# The listed files in the install folder with their checksums.
listed_sums() {
  local file
  for file in "${LISTED[@]}"; do
    if [ -e "$target/$file" ]; then md5sum "$target/$file"; fi
  done
}

# Uninstall while the installed program runs: it is named as the program to
# close, and nothing goes (not the files, the shortcuts or the record); once
# the program has ended the next run offers Uninstall again and removes
# everything.
case_uninstall_in_use() {
  fresh_prefix
  copy_dist
  install_whole "Frances Allen"
  ini="$target/Kaptura99.ini"
  seed_ini
  (cd "$target" && exec "$KAPTURA_WINE" "C:\\Kaptura99\\Kaptura99.exe" >"$case_dir/kaptura.log" 2>&1) &
  pids+=($!)
  frame=$(kd find-prop Kaptura 30) || fail "the installed program did not start"
  local before after group
  before=$(listed_sums)
  group="$(shell_folder Programs)\\Kaptura99"
  start_setup "$UNINSTALL_PAGE"
  press $BACK
  local said
  said=$(message_box uninstall-file-in-use)
  grep -qxF 'Cannot remove file C:\Kaptura99\Kaptura99.exe. The file is being used.' <<<"$said" ||
    fail "no in-use message: $(tr '\n' '|' <<<"$said")"
  grep -qxF 'Please close Kaptura99.exe, then try again. Setup has removed nothing.' <<<"$said" ||
    fail "the program to close is not named: $(tr '\n' '|' <<<"$said")"
  wait_page "$UNINSTALL_PAGE"
  after=$(listed_sums)
  [ "$after" = "$before" ] || fail "uninstall removed files while one was in use: $(ls "$target" | tr '\n' ' ')"
  # (The running program keeps the desktop and StartUp links as its own
  # settings say.)
  expect_link "$(shell_folder "Start Menu")\\Kaptura99.lnk" Kaptura99.exe
  expect_link "$group\\Readme.lnk" Readme.txt
  [ "$(record_folder)" = 'C:\Kaptura99' ] || fail "the record went while files of the installation are in use"
  press $CANCEL
  wait_page "$EXIT_PAGE"
  press $CANCEL
  wait_setup_end
  exit_kaptura

  start_setup "$UNINSTALL_PAGE"
  press $BACK
  wait_page "$RESTART_PAGE"
  [ ! -e "$target" ] || fail "the installation is left after the program ended: $(ls "$target")"
  [ -z "$(record_folder)" ] || fail "the record is left"
  press $CANCEL
  wait_setup_end
}

# Only a full path with a drive is taken as the install folder, and the
# record and the shortcuts hold it in full. An older record of a folder
# without its drive is found by its shortcuts, or else touches no folder.
case_relative_folder() {
  fresh_prefix
  copy_dist
  start_setup "$FOLDER_PAGE"
  local p typed said
  p=$(page)
  kd set-text "$p" 1023 "Mira Quell" >/dev/null
  kd set-text "$p" 1027 "Quell Works" >/dev/null
  for typed in 'RelKap' 'C:RelKap' '\RelKap'; do
    kd set-text "$p" 1006 "$typed" >/dev/null
    press $NEXT
    said=$(message_box "folder-refused-relative-${#typed}")
    grep -qxF "$typed is not a full path." <<<"$said" || fail "'$typed' was refused with: $(tr '\n' '|' <<<"$said")"
    [ "$(kd title "$sheet")" = "$FOLDER_PAGE" ] || fail "the folder page did not stay for '$typed'"
  done
  [ ! -e "$dist/RelKap" ] && [ ! -e "$drive_c/RelKap" ] || fail "a relative folder was made"
  kd set-text "$p" 1006 'c:/Old\..\RelKap\' >/dev/null
  press $NEXT
  wait_page "$COPY_PAGE"
  kd dialog-text "$(page)" | grep -qxF 'c:\RelKap' || fail "the copy page does not show the full folder"
  press $NEXT
  wait_page "$FINISH_PAGE"
  press $CANCEL
  wait_setup_end
  [ -f "$drive_c/RelKap/Kaptura99.exe" ] || fail "not installed into C:\RelKap"
  [ "$(record_folder)" = 'c:\RelKap' ] || fail "the record's folder is '$(record_folder)'"
  local answer
  answer=$(check_tool link "$(shell_folder Desktop)\\Kaptura99.lnk")
  [ "$(joined "$answer")" = 'c:\RelKap\Kaptura99.exe|c:\RelKap' ] ||
    fail "the desktop shortcut holds: $(tr '\n' '|' <<<"$answer")"

  # A record written by an earlier setup that took "RelKap" (with the
  # shortcuts it made, which hold the full path); the folder setup runs
  # from holds a RelKap of the user's. Uninstall finds the copy by its
  # shortcuts and leaves the user's folder alone.
  mkdir -p "$dist/RelKap"
  printf 'my own notes\r\n' >"$dist/RelKap/Readme.txt"
  printf 'my own picture\r\n' >"$dist/RelKap/Logo.png"
  local old_record
  old_record='[Setup]\r\nUserName=Mira Quell\r\nOrganization=Quell Works\r\nFolderPath=RelKap\r\n'
  printf "$old_record" >"$windows_dir/Kaptura99.ini"
  start_setup "$UNINSTALL_PAGE"
  kd dialog-text "$(page)" | grep -qxF 'c:\RelKap' || fail "the Uninstall page does not show the folder the shortcuts lead to"
  press $BACK
  wait_page "$RESTART_PAGE"
  [ ! -e "$drive_c/RelKap" ] || fail "the copy the shortcuts lead to is left: $(ls "$drive_c/RelKap" | tr '\n' ' ')"
  [ "$(cat "$dist/RelKap/Readme.txt")" = $'my own notes\r' ] || fail "the user's Readme.txt in RelKap went"
  [ "$(cat "$dist/RelKap/Logo.png")" = $'my own picture\r' ] || fail "the user's Logo.png in RelKap went"
  press $CANCEL
  wait_setup_end

  # The same record with no shortcut left: no folder is touched, and setup
  # says why.
  printf "$old_record" >"$windows_dir/Kaptura99.ini"
  start_setup "$UNINSTALL_PAGE"
  press $BACK
  said=$(message_box uninstall-relative-record)
  grep -qF 'recorded in the folder RelKap, which is not a full path' <<<"$said" ||
    fail "uninstall of a relative record said: $(tr '\n' '|' <<<"$said")"
  wait_page "$RESTART_PAGE"
  [ "$(cat "$dist/RelKap/Readme.txt")" = $'my own notes\r' ] || fail "the user's Readme.txt in RelKap went"
  [ "$(cat "$dist/RelKap/Logo.png")" = $'my own picture\r' ] || fail "the user's Logo.png in RelKap went"
  press $CANCEL
  wait_setup_end
}

# A drive's root and the Windows and system folders are refused; a folder
# holding files of the names the install writes is used only after a
# question naming them; uninstall of a record whose folder holds the
# user's files of those names leaves them and names them.
case_user_files() {
  fresh_prefix
  copy_dist
  local docs="$drive_c/UserDocs" p typed said
  mkdir -p "$docs"
  printf 'my own notes\r\n' >"$docs/Readme.txt"
  printf 'my own picture\r\n' >"$docs/Logo.png"
  local kept
  kept=$(cd "$docs" && md5sum * | sort)
  start_setup "$FOLDER_PAGE"
  p=$(page)
  kd set-text "$p" 1023 "Tobin Ashgrove" >/dev/null
  kd set-text "$p" 1027 "Ashgrove Hall" >/dev/null
  local pair
  for pair in 'C:\|C:\' 'C:\windows|C:\windows' 'c:\Windows\System32\|c:\Windows\System32'; do
    typed=${pair%%|*}
    kd set-text "$p" 1006 "$typed" >/dev/null
    press $NEXT
    said=$(message_box "folder-refused-reserved-${#typed}")
    grep -qxF "Setup does not install into ${pair#*|}." <<<"$said" ||
      fail "'$typed' was refused with: $(tr '\n' '|' <<<"$said")"
    [ "$(kd title "$sheet")" = "$FOLDER_PAGE" ] || fail "the folder page did not stay for '$typed'"
  done
  [ ! -e "$windows_dir/Kaptura99.exe" ] && [ ! -e "$drive_c/Kaptura99.exe" ] || fail "something was installed"
  # The user's folder: asked, naming the files; No keeps everything.
  kd set-text "$p" 1006 'C:\UserDocs' >/dev/null
  press $NEXT
  said=$(answer_box $NO install-replace-question)
  [ "$(joined "$said")" = 'The folder C:\UserDocs already holds these files:||Logo.png|Readme.txt||Setup would replace them with the files of Kaptura 99, and uninstall would remove them. Install to this folder?' ] ||
    fail "the question says: $(tr '\n' '|' <<<"$said")"
  [ "$(kd title "$sheet")" = "$FOLDER_PAGE" ] || fail "No left the folder page"
  [ "$(cd "$docs" && md5sum * | sort)" = "$kept" ] || fail "No changed the user's folder"
  press $CANCEL
  wait_page "$EXIT_PAGE"
  press $CANCEL
  wait_setup_end

  # A record of that folder (as an earlier setup wrote it, without its
  # files): uninstall leaves the user's files and names them.
  printf 'my own text\r\n' >"$docs/Uninstall.txt"
  kept=$(cd "$docs" && md5sum * | sort)
  printf '[Setup]\r\nUserName=Tobin Ashgrove\r\nOrganization=Ashgrove Hall\r\nFolderPath=C:\\UserDocs\r\n' \
    >"$windows_dir/Kaptura99.ini"
  start_setup "$UNINSTALL_PAGE"
  press $BACK
  said=$(message_box uninstall-user-files-left)
  [ "$(joined "$said")" = 'The folder C:\UserDocs stays: it holds files that Setup did not install:||Logo.png|Readme.txt|Uninstall.txt' ] ||
    fail "after uninstall setup said: $(tr '\n' '|' <<<"$said")"
  wait_page "$RESTART_PAGE"
  [ "$(cd "$docs" && md5sum * | sort)" = "$kept" ] || fail "uninstall changed the user's folder: $(ls "$docs" | tr '\n' ' ')"
  press $CANCEL
  wait_setup_end
}

# A reinstall into another folder removes the earlier copy first; while a
# program of it runs, it says so and neither removes nor copies anything.
case_reinstall_elsewhere() {
  fresh_prefix
  copy_dist
  local inst_a="$drive_c/InstA" inst_b="$drive_c/InstB" said
  start_setup "$FOLDER_PAGE"
  kd set-text "$(page)" 1006 'C:\InstA' >/dev/null
  install_default "Orrin Vell"
  wait_page "$FINISH_PAGE"
  press $CANCEL
  wait_setup_end
  [ -f "$inst_a/Kaptura99.exe" ] || fail "not installed into C:\InstA"

  start_setup "$UNINSTALL_PAGE"
  press $NEXT
  wait_page "$FOLDER_PAGE"
  kd set-text "$(page)" 1006 'C:\InstB' >/dev/null
  kd set-text "$(page)" 1027 "Vell Institute" >/dev/null
  press $NEXT
  wait_page "$COPY_PAGE"
  press $NEXT
  wait_page "$FINISH_PAGE"
  press $CANCEL
  wait_setup_end
  [ ! -e "$inst_a" ] || fail "the earlier copy in C:\InstA is left: $(ls "$inst_a" | tr '\n' ' ')"
  [ -f "$inst_b/Kaptura99.exe" ] || fail "not installed into C:\InstB"
  [ "$(record_folder)" = 'C:\InstB' ] || fail "the record's folder is '$(record_folder)'"
  [ "$(check_tool link "$(shell_folder Desktop)\\Kaptura99.lnk" | sed -n 1p)" = 'C:\InstB\Kaptura99.exe' ] ||
    fail "the desktop shortcut does not lead to C:\InstB"

  # The copy in C:\InstB runs: a reinstall into C:\InstC names it and
  # changes nothing.
  ini="$inst_b/Kaptura99.ini"
  seed_ini
  (cd "$inst_b" && exec "$KAPTURA_WINE" 'C:\InstB\Kaptura99.exe' >"$case_dir/kaptura.log" 2>&1) &
  pids+=($!)
  frame=$(kd find-prop Kaptura 30) || fail "the installed program did not start"
  local before
  before=$(cd "$inst_b" && md5sum *.exe *.dll *.txt *.png | sort)
  start_setup "$UNINSTALL_PAGE"
  press $NEXT
  wait_page "$FOLDER_PAGE"
  kd set-text "$(page)" 1006 'C:\InstC' >/dev/null
  kd set-text "$(page)" 1027 "Vell Institute" >/dev/null
  press $NEXT
  wait_page "$COPY_PAGE"
  press $NEXT
  said=$(message_box reinstall-file-in-use)
  grep -qxF 'Please close Kaptura99.exe, then try again. Setup has removed nothing.' <<<"$said" ||
    fail "the reinstall did not name the program to close: $(tr '\n' '|' <<<"$said")"
  wait_page "$COPY_PAGE"
  [ "$(cd "$inst_b" && md5sum *.exe *.dll *.txt *.png | sort)" = "$before" ] || fail "the running copy changed"
  [ -z "$(ls -A "$drive_c/InstC" 2>/dev/null)" ] || fail "files were copied into C:\InstC"
  [ "$(record_folder)" = 'C:\InstB' ] || fail "the record changed"
  press $CANCEL
  wait_page "$EXIT_PAGE"
  press $CANCEL
  wait_setup_end
  exit_kaptura

  # Uninstall then removes the one copy there is.
  start_setup "$UNINSTALL_PAGE"
  press $BACK
  wait_page "$RESTART_PAGE"
  [ ! -e "$inst_b" ] || fail "C:\InstB is left after uninstall"
  press $CANCEL
  wait_setup_end
}

# The package holds the distribution's files, byte for byte.
case_package_zip() {
  local build zip
  build=$(cd "$BIN/.." && pwd)
  # Other cases copy the folder meanwhile: packaging must not lay it out anew.
  local laid_out
  laid_out=$(stat -c "%i %y" "$DIST/setup.exe")
  (cd "$build" && cpack -G ZIP >"$case_dir/cpack.log" 2>&1) || fail "cpack failed"
  [ "$(stat -c "%i %y" "$DIST/setup.exe")" = "$laid_out" ] || fail "packaging laid the distribution folder out again"
  zip=$(ls "$build"/Kaptura99-*-win*.zip | head -1)
  python3 - "$zip" "$DIST" <<'PY' || fail "the package differs from the distribution"
import os, sys, zipfile
archive, folder = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(archive) as z:
    held = {os.path.basename(n): z.read(n) for n in z.namelist() if not n.endswith("/")}
files = sorted(os.listdir(folder))
assert sorted(held) == files, (sorted(held), files)
for name in files:
    with open(os.path.join(folder, name), "rb") as f:
        assert f.read() == held[name], name
PY
}

"case_$1"
