#!/bin/sh
# The layering check on small trees of its own: quiet on includes that point down, and failing,
# with the include named, on one that points up.
set -u
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

tree() {  # tree NAME: a fresh tree whose includes all point down
  rm -rf "$work/$1"
  mkdir -p "$work/$1/src/engine" "$work/$1/src/content" "$work/$1/src/board" "$work/$1/src/screens" "$work/$1/src/app"
  printf '#include "engine/Engine.h"\n#include <vector>\n' > "$work/$1/src/content/Item.h"
  printf '#include "board/Node.h"\n#include "content/Item.h"\n#include "Tile.h"\n' > "$work/$1/src/board/Board.h"
  printf '#include "board/Board.h"\n#include "screens/Popup.h"\n' > "$work/$1/src/screens/UITop.cpp"
  printf '#include "screens/UITop.h"\n' > "$work/$1/src/app/main.cpp"
}

expect() {  # expect NAME STATUS [TEXT]: the check on tree NAME exits STATUS and prints TEXT
  out=$("$script" "$work/$1" 2>&1)
  status=$?
  if [ "$status" -ne "$2" ]; then
    echo "FAIL $1: exit $status, wanted $2"; echo "$out"; failures=$((failures + 1)); return
  fi
  if [ -n "${3:-}" ] && ! printf '%s\n' "$out" | grep -qF "$3"; then
    echo "FAIL $1: no line '$3' in"; echo "$out"; failures=$((failures + 1))
  fi
}

tree down
expect down 0

# name | file | include | the line the check must print
while IFS='|' read -r name file include line; do
  tree "$name"
  printf '#include "%s"\n' "$include" >> "$work/$name/$file"
  expect "$name" 1 "$line"
done <<'CASES'
board_to_screens|src/board/Board.h|screens/Popup.h|src/board/Board.h:4: includes screens/Popup.h: screens is above board
content_to_board|src/content/Item.h|board/Board.h|src/content/Item.h:3: includes board/Board.h: board is above content
engine_to_content|src/engine/Engine.h|content/Item.h|src/engine/Engine.h:1: includes content/Item.h: content is above engine
screens_to_app|src/screens/UITop.cpp|app/PlayScreen.h|src/screens/UITop.cpp:3: includes app/PlayScreen.h: app is above screens
unknown_folder|src/board/Board.h|gadgets/Thing.h|includes gadgets/Thing.h, whose folder is in no layer
CASES

# Spaces inside the directive are still an include.
tree spaced
printf '  #  include "screens/Popup.h"\n' >> "$work/spaced/src/board/Board.h"
expect spaced 1 "src/board/Board.h:4: includes screens/Popup.h"

# A listed up-layer include passes and is still listed; one not on the list fails beside it.
tree known
printf '#include "screens/Popup.h"\n' >> "$work/known/src/board/Board.h"
mkdir -p "$work/known/scripts"
printf '# waiting\nsrc/board/Board.h screens/Popup.h\n' > "$work/known/scripts/layers-known.txt"
expect known 0 "src/board/Board.h:4: includes screens/Popup.h: screens is above board (known, to be taken out)"
printf '#include "app/PlayScreen.h"\n' >> "$work/known/src/board/Board.h"
expect known 1 "src/board/Board.h:5: includes app/PlayScreen.h: app is above board"

exit "$failures"
