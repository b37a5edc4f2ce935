#!/bin/sh
# Lists every include in src/ that points up the layers, and fails when there is one:
#
#   engine <- content <- rules (board, match, destroy) <- progress, audio, ads, screens <- tools <- app
#
# A folder may include its own layer and those below. An include of a folder no layer names
# fails too, so a new folder is placed before it is used.
#
# scripts/layers-known.txt names the up-layer includes still waiting to be taken out, one
# "FILE INCLUDE" a line: those are listed but pass, so the list can only shrink. Any other
# up-layer include fails.
# Usage: check-layers.sh [ROOT]   (ROOT holds src/; the repository by default)
set -eu
root=${1:-$(dirname "$0")/..}
cd "$root"
if [ ! -d src ]; then
  echo "check-layers: no src/ folder in $root" >&2
  exit 2
fi
known=scripts/layers-known.txt
[ -f "$known" ] || known=/dev/null
# Only quoted includes name our folders; <...> ones are the system's and the libraries'.
grep -rn --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' src | awk -v known="$known" '
  BEGIN {
    layer["engine"] = 0
    layer["content"] = 1
    layer["board"] = 2; layer["match"] = 2; layer["destroy"] = 2
    layer["progress"] = 3; layer["audio"] = 3; layer["ads"] = 3; layer["screens"] = 3
    layer["tools"] = 4
    layer["app"] = 5
    while ((getline entry < known) > 0) {
      if (entry ~ /^[[:space:]]*(#|$)/) continue
      split(entry, field, " ")
      allowed[field[1] " " field[2]] = 1
    }
    bad = 0; waiting = 0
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
      if ((file " " included) in allowed) {
        printf "%s:%s: includes %s: %s is above %s (known, to be taken out)\n", file, line, included, to, from
        seen[file " " included] = 1
        waiting++
        next
      }
      printf "%s:%s: includes %s: %s is above %s\n", file, line, included, to, from
      bad = 1
    }
  }
  END {
    for (entry in allowed) if (!(entry in seen)) printf "check-layers: %s is gone; take it out of %s\n", entry, known
    if (waiting) printf "check-layers: %d known up-layer includes wait to be taken out\n", waiting
    exit bad
  }
' && status=0 || status=$?
if [ "$status" -ne 0 ]; then
  echo "check-layers: includes above point up the layers (engine <- content <- board, match, destroy <- progress, audio, ads, screens <- tools <- app)" >&2
  exit 1
fi
echo "check-layers: no include in src/ points up the layers but the known ones"
