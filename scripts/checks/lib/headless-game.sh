# Sourced by the checks that start the game binary headless and read what it says. Before
# sourcing, set name (the check's name); afterwards game, work (a folder removed on exit),
# fail, run and expect_refused are there. run uses the data folder $data, or a fresh one.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)"
build="${PAIRADISE_BUILD_DIR:-$root/build/test}"
game="$build/app/pairadise"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

[ -x "$game" ] || { echo "$name: $game was not built" >&2; exit 1; }
# Leak reports from a start refused on purpose are not what these check.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
export SDL_AUDIODRIVER=dummy

fail() {
  echo "$name: $1" >&2
  [ -f "$work/stderr" ] && sed 's/^/  /' "$work/stderr" >&2
  exit 1
}

# Runs the game headless (a hang guard of 120 s) and keeps its status and stderr.
run() {
  set +e
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen timeout 120 "$game" --lang en \
    --data-dir "${data:-$work/data}" "$@" 2>"$work/stderr" >/dev/null
  status=$?
  set -e
}

# The run must end with exit 2 and say text, without aborting or a sanitizer's report.
expect_refused() {
  local what="$1" text="$2"
  shift 2
  run "$@"
  [ "$status" -eq 2 ] || fail "$what: exit $status instead of 2"
  grep -qF -- "$text" "$work/stderr" || fail "$what: the message does not say \"$text\""
  if grep -q "terminate called\|runtime error" "$work/stderr"; then fail "$what: the game failed on the way"; fi
}
