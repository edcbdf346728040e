# Sourced by the two-core benchmark scripts: start_pinned_xvfb starts Xvfb on the cores in
# pin (an array) on a display nobody else holds (Xvfb picks it and writes its number to a
# file), and sets xvfb to its process and display to ":N". $1 names the caller in errors.
start_pinned_xvfb() {
  local number_file
  number_file="$(mktemp)"
  "${pin[@]}" Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do
    [ -s "$number_file" ] && break
    sleep 0.1
  done
  display=":$(tr -d '[:space:]' <"$number_file")"
  rm -f "$number_file"
  if [ "$display" = ":" ]; then
    echo "$1: Xvfb did not start" >&2
    exit 1
  fi
}
