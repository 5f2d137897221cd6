# Sourced by the scripts that use the build folder and its cluster from start to
# end (test, demo): one such run at a time per build folder. The caller re-runs
# itself under flock, which holds the lock and keeps its descriptor away from the
# script, so the database server the run starts does not inherit the lock.
#   run_under_build_lock NAME BUILD_DIR SCRIPT ARGS...
run_under_build_lock() {
  local name=$1 build=$2 script=$3
  shift 3
  local lock=$build/run.lock
  [ "${TARVO_BUILD_LOCK:-}" = "$lock" ] && return 0
  mkdir -p "$build"
  if ! flock -n "$lock" true; then
    echo "$name: another run is using $build (lock $lock); waiting for it to end" >&2
  fi
  TARVO_BUILD_LOCK=$lock exec flock -o "$lock" "$script" "$@"
}
