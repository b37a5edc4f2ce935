#!/bin/sh
# Lists every include in src/ that points up the layers, and fails when there is one:
#
#   engine <- content <- rules (board, match, destroy) <- progress, audio, ads, screens <- tools <- app
#
# A folder may include its own layer and those below. An include of a folder no layer names
# fails too, so a new folder is placed before it is used.
# Usage: check-layers.sh [ROOT]   (ROOT holds src/; the repository by default)
set -eu
root=${1:-$(dirname "$0")/..}
cd "$root"
if [ ! -d src ]; then
  echo "check-layers: no src/ folder in $root" >&2
  exit 2
fi
# Only quoted includes name our folders; <...> ones are the system's and the libraries'.
grep -rn --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' src | awk '
  BEGIN {
    layer["engine"] = 0
    layer["content"] = 1
    layer["board"] = 2; layer["match"] = 2; layer["destroy"] = 2
    layer["progress"] = 3; layer["audio"] = 3; layer["ads"] = 3; layer["screens"] = 3
    layer["tools"] = 4
    layer["app"] = 5
    bad = 0
  }
  {
    # file:line:text; a path holds no colon here.
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2)
    line = rest; sub(/:.*/, "", line)
    text = substr(rest, length(line) + 2)
    split(file, parts, "/")
    from = parts[2]
    included = text; sub(/^[^"]*"/, "", included); sub(/".*$/, "", included)
    n = split(included, target, "/")
    # A bare file name is its own folder'\''s.
    to = n > 1 ? target[1] : from
    if (!(from in layer)) { printf "%s:%s: folder src/%s is in no layer\n", file, line, from; bad = 1; next }
    if (!(to in layer)) { printf "%s:%s: includes %s, whose folder is in no layer\n", file, line, included; bad = 1; next }
    if (layer[to] > layer[from]) {
      printf "%s:%s: includes %s: %s is above %s\n", file, line, included, to, from
      bad = 1
    }
  }
  END { exit bad }
' && status=0 || status=$?
if [ "$status" -ne 0 ]; then
  echo "check-layers: includes above point up the layers (engine <- content <- board, match, destroy <- progress, audio, ads, screens <- tools <- app)" >&2
  exit 1
fi
echo "check-layers: every include in src/ points down the layers"
