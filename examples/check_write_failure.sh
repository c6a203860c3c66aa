#!/bin/sh
# check_write_failure.sh <program> [argument...]
# A program whose standard output cannot be written must say so on standard error and exit
# non-zero: once with standard output closed (>&-), once with it on /dev/full. The same
# program writing to /dev/null must exit 0 with nothing on standard error.
set -u
program=$1
shift
err=$(mktemp)
trap 'rm -f "$err"' EXIT
status=0

"$program" "$@" >/dev/null 2>"$err"
rc=$?
if [ $rc -ne 0 ] || [ -s "$err" ]; then
    echo "FAIL: writing to /dev/null: exit status $rc, standard error: $(cat "$err")"
    status=1
fi

for target in closed /dev/full; do
    if [ "$target" = closed ]; then
        "$program" "$@" >&- 2>"$err"
    else
        "$program" "$@" >"$target" 2>"$err"
    fi
    rc=$?
    if [ $rc -eq 0 ]; then
        echo "FAIL: standard output $target: exit status 0"
        status=1
    elif ! grep -q "cannot write standard output" "$err"; then
        echo "FAIL: standard output $target: exit status $rc without the message, standard error: $(cat "$err")"
        status=1
    else
        echo "standard output $target: exit status $rc, $(cat "$err")"
    fi
done
exit $status
