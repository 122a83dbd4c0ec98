#!/usr/bin/env bash
# Runs an uninstrumented interpreter with the sanitizer runtime loaded before it:
#   with_sanitizer_runtime.sh <runtime library> <command> [arguments...]
# The runtime's leak check at exit now and then crashes in its own tracer thread after every test
# has passed ("LeakSanitizer has encountered a fatal error"), more often on a loaded machine. Such
# a run is repeated, twice at most; a leak report, a failed test or a third crash fails as it
# stands.
runtime=$1
shift
log=$(mktemp) || exit 1
trap 'rm -f "$log"' EXIT

run() {
  { LD_PRELOAD=$runtime "$@" 2>&1 1>&3 | tee "$log" >&2; } 3>&1
  return "${PIPESTATUS[0]}"
}

tracerCrashed() {
  grep -q "LeakSanitizer has encountered a fatal error" "$log" &&
    ! grep -q "LeakSanitizer: detected memory leaks" "$log"
}

run "$@"
status=$?
for attempt in 2 3; do
  if [ "$status" -eq 0 ] || ! tracerCrashed; then break; fi
  echo "-- the leak checker itself crashed: running again (attempt $attempt of 3)" >&2
  run "$@"
  status=$?
done
exit "$status"
