#!/usr/bin/env bash
# The build's emulator for Windows programs: wine-run.sh PREFIX PROGRAM ARGS...
# runs PROGRAM under Wine in PREFIX with its exit status. Each run is written
# down in wine-runs.log beside the prefix (VELMAR_WINE_LOG): when it ended,
# how long it took, its status and what Wine's error channels said, which
# stay out of the program's own output.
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

# Who holds the pipe $1 (pipe:[inode]) two seconds after the program ended,
# written to $work/holders: a process Wine started on the program's behalf
# that inherited its output keeps CTest waiting until it ends.
note_holders() {
  sleep 2
  local pattern=${1//[/\\[}
  pattern=${pattern//]/\\]}
  find /proc/[0-9]*/fd -lname "$pattern" 2>/dev/null | cut -d/ -f3 | sort -u |
    while read -r pid; do ps -o pid=,etimes=,args= -p "$pid"; done > "$work/holders.new" &&
    mv "$work/holders.new" "$work/holders"
}

# One run: the program's output passes through as it comes and is kept in
# $work, Wine's own lines go to $work/wine only. $work/ended holds when the
# program itself ended, which may be before its output closes.
run() {
  local started ended program_ended held
  started=$(date +%s%N)
  rm -f "$work/ended" "$work/holders"
  exec 3>&1
  { { exec 9>&1; output=$(readlink /proc/self/fd/9); exec 9>&-
      wine "$@"; code=$?; date +%s%N > "$work/ended"
      note_holders "$output" </dev/null >/dev/null 2>&1 &
      exit $code; } | tee "$work/out"; exit "${PIPESTATUS[0]}"; } 2>&1 >&3 3>&- |
    tee "$work/err" | sed -u -E "/$wine_line/d" >&2
  status=${PIPESTATUS[0]}
  exec 3>&-
  ended=$(date +%s%N)
  program_ended=$(cat "$work/ended" 2>/dev/null || echo "$ended")
  elapsed=$(( (ended - started) / 1000000 ))
  held=$(( (ended - program_ended) / 1000000 ))
  grep -E "$wine_line" "$work/err" > "$work/wine"
  {
    printf '%s %d.%03d s status %d: %s\n' "$(date -u +%FT%T)" $((elapsed / 1000)) \
      $((elapsed % 1000)) "$status" "$*"
    if [ "$held" -ge 2000 ]; then
      printf '  the program ended %d.%03d s before its output closed; it was held by:\n' \
        $((held / 1000)) $((held % 1000))
      sed 's/^/    /' "$work/holders" 2>/dev/null
    fi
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
