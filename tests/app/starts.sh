#!/usr/bin/env bash
# The program starts once, as itself, whichever way it is started: directly,
# through a symbolic link and through the system's dynamic loader (as
# wrappers that bring their own libraries start it). Each start runs on an
# empty data drive until the program has made its first installation and
# waits at the login window; then it must still be running, under its own
# name where the system gives it one, with the environment it was given
# (nothing added), and is ended.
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

# try <what> <expected comm> <command...>
try() {
    local what=$1 comm=$2
    shift 2
    local drive="$work/drive-${what// /-}"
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
        kill "$pid"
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

exit $((failures > 0))
