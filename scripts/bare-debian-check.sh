#!/usr/bin/env bash
# Proves the README's two commands on a bare Debian 12, as a newcomer meets
# them: a minimal root made with debootstrap (no python3, no locale, no X),
# entered with bubblewrap, which pivots its root (a chroot would refuse the
# user namespaces the road's emulated lane makes). Inside, as root:
#   1. scripts/install-deps.sh, with the machine's network (both commands
#      start with it; there it installs everything);
#   2. bash scripts/test-all.sh, in network, process and IPC namespaces of
#      its own, so that its print service and displays are its own;
#   3. bash scripts/run.sh, likewise, until the Kaptura 99 window shows
#      (a screenshot of it is kept), then everything it started ends with
#      its namespace.
# The repository goes in as a clone of what is committed here: what a
# newcomer gets. Each step's log and the summary are in build/bare-debian/.
# Exits non-zero when a step failed.
#
# KAPTURA_BARE_ROOT is the folder the root is made in (made anew each run;
# default /var/tmp/kaptura-bare); KAPTURA_BARE_MIRROR the package mirror.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
base=${KAPTURA_BARE_ROOT:-/var/tmp/kaptura-bare}
mirror=${KAPTURA_BARE_MIRROR:-http://deb.debian.org/debian}
logs=$repo/build/bare-debian
mkdir -p "$logs"
rm -f "$logs"/*.log "$logs"/*.png

[ "$(id -u)" = 0 ] || { echo "bare-debian-check: run it as root" >&2; exit 1; }
tools=()
command -v debootstrap >/dev/null || tools+=(debootstrap)
command -v bwrap >/dev/null || tools+=(bubblewrap)
if [ ${#tools[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${tools[@]}" >/dev/null
fi

summary=()
step_started=$SECONDS
step_done() { # name status
  summary+=("$(printf '%-28s %-6s %4d s' "$1" "$2" $((SECONDS - step_started)))")
  step_started=$SECONDS
}

rm -rf "$base"
mkdir -p "$base"
debootstrap --variant=minbase bookworm "$base/root" "$mirror" >"$logs/debootstrap.log" 2>&1
step_done "debootstrap (minbase)" ok
git clone --quiet "$repo" "$base/root/src/kaptura"

# The root as its own: a fresh /tmp writable by apt's sandbox user, the
# machine's devices and name service for the network step, an environment
# with nothing of this machine's but CI (set, a test never skips).
enter() {
  local own=()
  if [ "$1" = --own ]; then
    own=(--unshare-net --unshare-pid --unshare-ipc --die-with-parent)
    shift
  fi
  local keep=()
  [ -z "${CI:-}" ] || keep=(CI="$CI")
  bwrap --bind "$base/root" / --dev-bind /dev /dev --proc /proc --bind /sys /sys \
    --perms 1777 --tmpfs /tmp --ro-bind /etc/resolv.conf /etc/resolv.conf "${own[@]}" --chdir /src/kaptura \
    env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb "${keep[@]}" "$@"
}

status=0
run_step() { # name log command...
  local name=$1 log=$2
  shift 2
  echo "== $name: $*" | tee "$logs/$log"
  if "$@" >>"$logs/$log" 2>&1; then
    step_done "$name" ok
  else
    step_done "$name" FAILED
    status=1
  fi
}

run_step "install-deps.sh" install.log enter bash scripts/install-deps.sh
# What a step leaves running in its namespace (the print service) ends
# with it, or bubblewrap would wait for it.
own_step() { enter --own bash -c "($1"$'\n''); status=$?; kill -TERM -1 2>/dev/null; exit $status'; }
run_step "bash scripts/test-all.sh" test-all.log own_step "bash scripts/test-all.sh"

# run.sh stays with the program until it ends: the check waits for the
# window on the display run.sh made (the only one in this root's /tmp),
# keeps a screenshot, and leaves; the namespace takes the rest down.
# shellcheck disable=SC2016
run_check='
bash scripts/run.sh >/tmp/run.log 2>&1 &
run=$!
shown=""
for _ in $(seq 900); do
  for socket in /tmp/.X11-unix/X*; do
    [ -S "$socket" ] || continue
    export DISPLAY=":${socket##*X}"
    shown=$(xdotool search --onlyvisible --name "^Kaptura 99\$" 2>/dev/null | head -n 1) || true
  done
  [ -n "$shown" ] && break
  kill -0 "$run" 2>/dev/null || break
  sleep 1
done
cat /tmp/run.log
if [ -z "$shown" ]; then
  echo "bare-debian-check: the Kaptura 99 window did not show"
  exit 1
fi
echo "bare-debian-check: the Kaptura 99 window shows on $DISPLAY (window $shown)"
/usr/bin/import-im6.q16 -window root /src/kaptura/build/bare-run.png
'
run_step "bash scripts/run.sh" run.log own_step "$run_check"
cp "$base/root/src/kaptura/build/bare-run.png" "$logs/run.png" 2>/dev/null || true

echo
echo "Bare Debian 12 ($base), the README's commands:"
printf '  %s\n' "${summary[@]}" | tee "$logs/summary.log"
grep -E '^[0-9]+% tests passed|tests failed out of|^Time:|^Windows tests ran' "$logs/test-all.log" | sed 's/^/  /' || true
[ "$status" = 0 ] && echo "bare-debian-check: passed" || echo "bare-debian-check: FAILED (logs in $logs)"
exit "$status"
