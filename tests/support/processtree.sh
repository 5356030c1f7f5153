# The process trees a test starts, for the scripts that end them again.
# Source it.
#   descendants PID     prints every process below PID, the deepest first
#   stop_trees PID...   ends each PID and everything below it
descendants() {
  local child
  for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do
    descendants "$child"
    echo "$child"
  done
}
stop_trees() {
  local pid all=()
  for pid in "$@"; do all+=($(descendants "$pid") "$pid"); done
  [ ${#all[@]} -eq 0 ] || kill "${all[@]}" 2>/dev/null || true
}
