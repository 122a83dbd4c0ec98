#!/usr/bin/env bash
# The wrapper repeats a run only when the leak checker itself crashed, and twice at most.
wrapper=$(dirname "$0")/with_sanitizer_runtime.sh
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
failures=0

# A command failing its first <n> runs with <message> on standard error, then passing.
fake() {
  cat > "$work/fake" <<SCRIPT
#!/usr/bin/env bash
runs=\$(( \$(cat "$work/runs" 2>/dev/null || echo 0) + 1 ))
echo \$runs > "$work/runs"
echo "run \$runs"
if [ \$runs -le $1 ]; then echo "$2" >&2; exit 23; fi
exit 0
SCRIPT
  chmod +x "$work/fake"
  rm -f "$work/runs"
}

expect() {  # <case> <wanted status> <wanted runs>
  "$wrapper" "" "$work/fake" > "$work/out" 2>&1
  local status=$? runs
  runs=$(cat "$work/runs")
  if [ "$status" -ne "$2" ] || [ "$runs" -ne "$3" ]; then
    echo "FAIL $1: status $status after $runs runs, wanted $2 after $3"
    cat "$work/out"
    failures=$((failures + 1))
  fi
}

crash="==1==LeakSanitizer has encountered a fatal error."
fake 0 ""; expect "a passing run" 0 1
fake 1 "$crash"; expect "one crash of the leak checker" 0 2
fake 2 "$crash"; expect "two crashes of the leak checker" 0 3
fake 3 "$crash"; expect "three crashes of the leak checker" 23 3
fake 1 "ERROR: LeakSanitizer: detected memory leaks"; expect "a leak report" 23 1
fake 1 "$crash
ERROR: LeakSanitizer: detected memory leaks"; expect "a leak report beside a crash" 23 1
fake 1 "1 failure"; expect "a failed test" 23 1
exit $((failures != 0))
