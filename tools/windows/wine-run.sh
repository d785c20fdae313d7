#!/usr/bin/env bash
# The build's emulator for Windows programs: wine-run.sh PREFIX PROGRAM ARGS...
# runs PROGRAM under Wine in PREFIX with its exit status. Each run is written
# down in wine-runs.log beside the prefix (VELMAR_WINE_LOG): when it ended,
# how long it took, its status, what Wine's error channels said (kept out of
# the program's own output) and which processes it started outlived it.
export WINEPREFIX="$1"
shift
export WINEARCH=win64
export WINEDEBUG="${WINEDEBUG:--all,err+module,err+seh}"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Offscreen, Qt finds fonts in one folder; these are the fonts the Linux
# tests measure with, so text is laid out the same on both.
export QT_QPA_FONTDIR="${QT_QPA_FONTDIR:-Z:/usr/share/fonts/truetype/dejavu}"
# Wine keeps the QT_ variables of Linux from Windows programs; it hands on
# WINEQT_... as QT_...
for variable in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
  eval "export WINE$variable=\"\$$variable\""
done
log="${VELMAR_WINE_LOG:-$(dirname "$WINEPREFIX")/wine-runs.log}"
wine_line='^[0-9a-f]{4}:(err|warn|fixme|trace):'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run. The program's output and errors go to files in $work and are
# passed on when it ends: a process Wine starts on the program's behalf (a
# service, the desktop) inherits them and may live on for minutes, and were
# they CTest's pipes, CTest would wait for it. Wine's own lines go to the
# log only. Processes that still hold the files when the program has ended
# are written down in the log.
run() {
  local started ended holders
  started=$(date +%s%N)
  wine "$@" >"$work/out" 2>"$work/err"
  status=$?
  ended=$(date +%s%N)
  elapsed=$(( (ended - started) / 1000000 ))
  cat "$work/out"
  grep -vE "$wine_line" "$work/err" >&2
  grep -E "$wine_line" "$work/err" > "$work/wine"
  holders=$(find /proc/[0-9]*/fd -lname "$work/out" -o -lname "$work/err" 2>/dev/null |
            cut -d/ -f3 | sort -u | while read -r pid; do ps -o pid=,args= -p "$pid"; done)
  {
    printf '%s %d.%03d s status %d: %s\n' "$(date -u +%FT%T)" $((elapsed / 1000)) \
      $((elapsed % 1000)) "$status" "$*"
    [ -z "$holders" ] || printf '  outlived by what it started:\n%s\n' "$(sed 's/^/    /' <<< "$holders")"
    sed 's/^/  /' "$work/wine"
  } >> "$log"
}

run "$@"
# Every test program prints before its first test, so a run that ends at
# once with a failure and without a line is a start that never reached the
# program (seen rarely in CI, not reproduced in 200 starts here). Only that
# runs once more, and it is said.
if [ "$status" -ne 0 ] && [ "$elapsed" -lt 1000 ] && [ ! -s "$work/out" ] &&
   ! grep -vqE "$wine_line" "$work/err"; then
  echo "wine-run.sh: $1 ended at start with status $status in $elapsed ms and no output;" \
       "Wine said: $(tr '\n' ' ' < "$work/wine")(see $log); running it once more" >&2
  echo "  ^ ended at start, run once more" >> "$log"
  run "$@"
fi
exit "$status"
