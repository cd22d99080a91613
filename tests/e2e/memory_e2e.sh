#!/usr/bin/env bash
# End-to-end cases of the programs when memory runs out: memory_e2e.sh <case>.
# kprobe takes the address space a running program could still have, so the
# limit comes after a few captures or at once, as it would after hundreds on
# a full machine; the program must refuse with its memory message and go on,
# every open image with it.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e-lib.sh"

winpath() { printf 'Z:%s' "$1" | tr '/' '\\'; }

# A 1-bit BMP of $2 x $2 pixels in vertical stripes: a large image that is
# cheap to make and to read.
big_monochrome_bmp() {
  python3 - "$1" "$2" <<'EOF'
import struct, sys
path, side = sys.argv[1], int(sys.argv[2])
row = (side + 31) // 32 * 4
size = row * side
with open(path, "wb") as out:
    out.write(struct.pack("<2sIHHI", b"BM", 62 + size, 0, 0, 62))
    out.write(struct.pack("<IiiHHIIiiII", 40, side, side, 1, 1, 0, size, 2835, 2835, 2, 2))
    out.write(bytes([0, 0, 0, 0, 255, 255, 255, 0]))
    stripes = bytes([0xF0]) * row
    for _ in range(side):
        out.write(stripes)
EOF
}

# Takes the address space of process $1 but $3 holes of $2 KB; $squeezed
# holds what was taken, for release_memory.
squeeze_memory() {
  squeezed=$(probe squeeze "$1" "$2" "$3") || fail "cannot take the program's address space"
  [ -n "$squeezed" ] || fail "no address space was taken"
}
release_memory() { probe release "$1" $squeezed || fail "cannot give the address space back"; }

# Waits for process $1's message box and prints its texts, then answers it.
answer_message() {
  local box text
  box=$(kd wait-dialog "$1" - 20) || return 1
  text=$(kd dialog-text "$box")
  kd answer "$box" 1 >/dev/null || kd answer "$box" 2 >/dev/null || true
  kd wait-gone "$box" 10 >/dev/null || fail "the message box stayed"
  echo "$text"
}

# The process of window $1 still answers.
still_running() { kd window-pid "$1" >/dev/null 2>&1; }

case_capture_series() {
  # Whole-screen captures into image windows until the memory left is too
  # little for one more: the program refuses that capture, and it and every
  # image window survive. Without the refusal the program died in the
  # system's drawing with every image ("XIO: fatal IO error 12").
  seed_ini "SendtoPage=0,1,0,0,0,0,0,5,5" "CapturePage=1,0,0,0,0" "NotifyPage=0,0" "Format=14,1,1,1,0" \
           "ScreenPage=0,0,1280,1024,0,0"
  start_kaptura
  local pid count=0 refused="" text
  pid=$(kd window-pid "$frame")
  kd hotkey "$frame" 1 c >/dev/null
  wait_children 1
  count=1
  squeeze_memory "$pid" 65536 2
  while [ $count -lt 100 ] && [ -z "$refused" ]; do
    kd hotkey "$frame" 1 c >/dev/null 2>&1 || true
    # The capture opens its window, or the refusal its message.
    local deadline=$((SECONDS + 60)) now box
    while :; do
      still_running "$frame" || fail "the program died at capture $((count + 1)): $(tail -2 "$case_dir/kaptura.log")"
      now=$(kd mdi-children "$frame" | grep -c . || true)
      [ "$now" -gt $count ] && { count=$now; break; }
      if box=$(kd wait-dialog "$pid" - 1 2>/dev/null); then
        text=$(kd dialog-text "$box")
        [ "$text" = "Insufficient memory!" ] || fail "capture $((count + 1)) showed '$text'"
        kd answer "$box" 1 >/dev/null || kd answer "$box" 2 >/dev/null || true
        kd wait-gone "$box" 10 >/dev/null || fail "the message box stayed"
        refused=$((count + 1))
        break
      fi
      [ $SECONDS -lt $deadline ] || fail "capture $((count + 1)) made no window and showed no message"
    done
  done
  [ -n "$refused" ] || fail "a hundred captures were never refused"
  echo "capture $refused refused with $count image windows open"
  still_running "$frame" || fail "the program died after the refusal"
  wait_children $count
  [ "$(kd mdi-children "$frame" | grep -cx 'Screen Capture')" = $count ] || fail "an image window changed"
  # With memory back, the next capture is taken.
  release_memory "$pid"
  kd hotkey "$frame" 1 c >/dev/null
  wait_children $((count + 1))
  exit_kaptura
}

case_kaptura_copy() {
  # Edit > Copy Image of a large 1-bit image whose copy for the clipboard
  # cannot be had: the memory message, and the program and the image stay.
  big_monochrome_bmp "$app/big.bmp" 16000
  seed_ini "SendtoPage=0,1,0,0,0,0,0,5,5" "CapturePage=1,0,0,0,0" "NotifyPage=0,0"
  start_kaptura
  local pid text
  pid=$(kd window-pid "$frame")
  run_file_dialog 57601 "$(winpath "$app/big.bmp")"
  wait_children 1
  squeeze_memory "$pid" 16384 4
  kd post-command "$frame" 32778 >/dev/null       # Edit > Copy Image
  text=$(answer_message "$pid") ||
    fail "no message; the program $(still_running "$frame" && echo runs || echo died): $(tail -2 "$case_dir/kaptura.log")"
  [ "$text" = "Insufficient memory!" ] || fail "the copy showed '$text'"
  still_running "$frame" || fail "the program died after the message"
  wait_children 1
  release_memory "$pid"
  kd post-command "$frame" 32778 >/dev/null
  exit_kaptura
}

case_browser_copy() {
  # The image browser's Copy of the same image: the same message, and the
  # browser goes on.
  source "$here/browser-lib.sh"
  mkdir -p "$tree/big"
  big_monochrome_bmp "$tree/big/stripes.bmp" 16000
  seed_settings "1,1,1,1,1,1,1,1,1,1,1,1" "$ONLY_P"
  start_browser
  scan
  local pid text
  pid=$(kd window-pid "$frame")
  kd tree-select "$treeview" 'My Computer\P:\big\stripes.bmp' || fail "cannot select the image"
  squeeze_memory "$pid" 16384 4
  kd post-command "$frame" 57634 >/dev/null       # Edit > Copy
  text=$(answer_message "$pid") ||
    fail "no message; the browser $(still_running "$frame" && echo runs || echo died): $(tail -2 "$case_dir/pixorama.log")"
  [ "$text" = "Insufficient memory!" ] || fail "the copy showed '$text'"
  still_running "$frame" || fail "the browser died after the message"
  release_memory "$pid"
  exit_browser
}

case_converter_run() {
  # The converter reads an image it has no memory for: that file's row
  # fails with the format library's memory message and the run goes on to
  # the next file.
  source "$here/morfix-lib.sh"
  mkdir -p "$data/in" "$data/out"
  big_monochrome_bmp "$data/in/big.bmp" 16000
  photo "BMP3:$data/in/small.bmp" 40x30 3 -type truecolor
  start_morfix
  choose_folders in out
  local pid listing
  pid=$(kd window-pid "$dlg")
  squeeze_memory "$pid" 16384 4
  convert_all 7                                   # PNG
  still_running "$dlg" || fail "the converter died in the run"
  listing=$(rows)
  grep -q "^Cannot read M:\\\\in\\\\big.bmp, Insufficient memory!"$'\t\tFailed$' <<<"$listing" ||
    fail "no memory failure for the large file: $listing"
  grep -q "^M:\\\\in\\\\small.bmp"$'\t'"M:\\\\out\\\\small.png"$'\tSuccessful$' <<<"$listing" ||
    fail "the small file was not converted: $listing"
  release_memory "$pid"
  exit_morfix
}

name=${1:?case name}
"case_$name"
echo "PASS: $name"
