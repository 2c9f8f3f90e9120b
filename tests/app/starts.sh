#!/usr/bin/env bash
# The program starts once, as itself, whichever way it is started: directly,
# through a symbolic link and through the system's dynamic loader (as
# wrappers that bring their own libraries start it). Each start runs on an
# empty data drive until the program has made its first installation and
# waits at the login window; then it must still be running, under its own
# name where the system gives it one, with the environment it was given
# (nothing added), and is ended.
#
# Nothing left in a file blocks a start (the lock file an earlier version
# kept beside the data folder: empty, garbage, the lock of another host),
# nor does a program killed with no chance to clean up: only a running
# program holds the lock, which it takes on the data folder itself.
#
#   starts.sh <path of the built program>
set -u

program=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The loader the program asks for (its ELF interpreter).
loader=$(readelf -l "$program" | sed -n 's/.*Requesting program interpreter: \(.*\)\]/\1/p')
if [ -z "$loader" ] || [ ! -x "$loader" ]; then
    echo "no dynamic loader named in $program"
    exit 1
fi
mkdir -p "$work/links"
ln -s "$program" "$work/links/lumora"

failures=0

# try <what> <expected comm> <command...>: on the drive $drive_dir (default:
# a new one named after <what>); the program is ended with $signal (TERM).
try() {
    local what=$1 comm=$2
    shift 2
    local drive="${drive_dir:-$work/drive-${what// /-}}"
    mkdir -p "$drive"
    env -u GLIBC_TUNABLES QT_QPA_PLATFORM=offscreen LUMORA_DRIVE="$drive" HOME="$drive" \
        XDG_CONFIG_HOME="$drive/config" STARTS_SH_GIVEN=1 "$@" >"$work/out" 2>&1 &
    local pid=$!
    local started=0
    for _ in $(seq 1 600); do
        if [ -f "$drive/vorndal/ttid.dat" ]; then started=1; break; fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    sleep 0.5
    if [ "$started" = 1 ] && kill -0 "$pid" 2>/dev/null; then
        local name environ
        name=$(cat "/proc/$pid/comm")
        environ=$(tr '\0' '\n' <"/proc/$pid/environ")
        if [ "$name" != "$comm" ]; then
            echo "FAIL $what: the process is named '$name', not '$comm'"
            failures=$((failures + 1))
        elif grep -q '^GLIBC_TUNABLES=' <<<"$environ" || ! grep -qx 'STARTS_SH_GIVEN=1' <<<"$environ"; then
            echo "FAIL $what: the environment is not the one it was given"
            failures=$((failures + 1))
        else
            echo "ok   $what: running as '$name'"
        fi
        kill -s "${signal:-TERM}" "$pid"
    else
        echo "FAIL $what: did not start"
        sed 's/^/     /' "$work/out"
        failures=$((failures + 1))
        kill "$pid" 2>/dev/null
    fi
    wait "$pid" 2>/dev/null
}

try "directly" lumora "$program"
try "through a link" lumora "$work/links/lumora"
# Started by the loader the system names the process after the loader; the
# program itself must still start.
try "through the loader" "$(basename "$loader" | cut -c1-15)" "$loader" "$program"

# lock <drive name> <bytes, as printf %b takes them>: a lock file an earlier
# version left there.
lock() {
    mkdir -p "$work/$1"
    printf '%b' "$2" >"$work/$1/lumora.lock"
}
lock drive-empty-lock ''
drive_dir="$work/drive-empty-lock" try "over an empty lock file" lumora "$program"
lock drive-garbage-lock '\x00\xff\x17garbage'
drive_dir="$work/drive-garbage-lock" try "over a garbage lock file" lumora "$program"
lock drive-foreign-lock '4242\nlumora\nanother-machine\n'
drive_dir="$work/drive-foreign-lock" try "over another host's lock file" lumora "$program"

# A start killed as a crash ends it; the next start on that drive (its data
# folder taken away, so that it makes its first installation again) runs.
drive_dir="$work/drive-crash" signal=KILL try "killed without a chance to clean up" lumora "$program"
rm -rf "$work/drive-crash/vorndal" "$work/drive-crash/vorndalbu"
if [ -e "$work/drive-crash/lumora.lock" ]; then
    echo "FAIL the killed program left a lock file behind"
    failures=$((failures + 1))
fi
drive_dir="$work/drive-crash" try "after that crash" lumora "$program"

exit $((failures > 0))
