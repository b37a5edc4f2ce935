#!/usr/bin/env bash
# What a user sees from the program itself: exit codes and messages of each way of running it.
# Usage: cli.sh GAME WORK_FOLDER LEVEL_FOLDER   (WORK_FOLDER is emptied and used for every file)
set -u
game=$1
work=$2
levels=$3
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
export SDL_AUDIODRIVER=dummy
failed=0

fail() {
  echo "FAIL: $*"
  failed=1
}

# run ARGS...: runs the game with a time limit, leaving out, err and code.
run() {
  timeout 20 "$game" "$@" >out 2>err
  code=$?
}

# expect OUTCOME TEXT ARGS...: OUTCOME is "ok" (exit 0) or "refused" (non-zero, exactly one line on
# stderr); TEXT must appear in the output. Every line on stderr starts with "crumbleway: ".
expect() {
  local outcome=$1 text=$2
  shift 2
  run "$@"
  if [ "$outcome" = ok ] && [ "$code" -ne 0 ]; then fail "$* exits $code: $(cat err)"; fi
  if [ "$outcome" = refused ]; then
    if [ "$code" -eq 0 ] || [ "$code" -ge 124 ]; then fail "$* exits $code, expected a refusal"; fi
    if [ "$(wc -l <err)" -ne 1 ]; then fail "$* says $(wc -l <err) lines on stderr, expected one: $(cat err)"; fi
  fi
  if [ -n "$text" ] && ! grep -qF -- "$text" out err; then fail "$* does not say \"$text\": $(cat out err)"; fi
  if grep -v '^crumbleway: ' err | grep -q .; then fail "$* prints a line without the game's prefix: $(cat err)"; fi
}

printf '{"a": 1,\n  oops}\n' >broken.json
: >empty.json
printf '\n' >blank.json
# A level that loads, with a cookie where the floor should be: the checker shows the warning.
cat >warned.json <<'LEVEL'
{
 "width": 3, "height": 1,
 "tilesets": [{"firstgid": 1, "tiles": {"0": {"image": "tiles/light_tile.png"}, "1": {"image": "tiles/blue.png"}}}],
 "layers": [
  {"name": "tile_layer", "data": [1, 2, 1]},
  {"name": "waffle_layer", "data": [0, 0, 0]},
  {"name": "item_layer", "data": [2, 0, 0]},
  {"name": "cage_layer", "data": [0, 0, 0]}
 ],
 "properties": {
  "cookies": "1,1,1,0,0,0", "cookies_weight": "1,1,1,1,1,1", "moves": "5",
  "target_1": "2,3,1", "target_2": "", "target_3": "", "target_4": "",
  "score_1_star": "10", "score_2_star": "20", "score_3_star": "30", "cake": "1", "target_text": "x"
 }
}
LEVEL

# A level in range without a file is an error in every mode, before any picture is drawn.
expect refused "level 101" --level 101 --screenshot title.png --after 0 --data-dir data
[ -e title.png ] && fail "--level 101 --screenshot wrote a picture of the title"
expect refused "level 101" --headless --level 101 --random-moves 3
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
expect refused "level 101" --level 101 --data-dir data
# One cause, one code: a start refused for the files it needs exits 2 in every mode.
for mode in "--screenshot title.png --after 0 --data-dir data" "--headless --random-moves 3" "--data-dir data"; do
  # shellcheck disable=SC2086
  run --level 101 $mode
  [ "$code" -eq 2 ] || fail "--level 101 $mode exits $code, not 2"
done

# Without a display there is no invisible game, and no library noise.
expect refused "cannot open a window: there is no display" --data-dir data

# Pictures that cannot be written, and arguments that cannot mean anything.
expect refused "cannot" --screenshot /proc/version
expect refused "cannot write /proc/crumbleway.png" --screenshot /proc/crumbleway.png --after 0 --data-dir data
expect refused "FILE.png" --screenshot shot.jpg
expect refused "FILE.png" --contact-sheet sheet.gif
expect refused "--after needs --screenshot" --after 2
expect refused "--width and --height" --width 300
expect refused "--width and --height" --height 300 --screenshot shot.png
expect refused "--level is given more than once" --level 1 --level 2
expect refused "--seed is given more than once" --headless --random-moves 1 --seed 1 --seed 2
expect refused "--screenshot has no use with --headless" --headless --random-moves 1 --screenshot shot.png
expect refused "--level has no use with --check-level" --check-level "$levels/1.json" --level 2
expect refused "--json needs --check-level" --json
expect refused "--offline has no use with --headless" --headless --random-moves 1 --offline
expect refused "--help lists the options" --frobnicate

# Every option is explained.
expect ok "--help" --help
for option in --level --seed --data-dir --width --height --screenshot --after --headless --random-moves \
    --offline --verbose --bot --policy --games --jobs --rollouts --report --record --replay \
    --check-level --json --contact-sheet --write-tiles; do
  grep -q -- "^  $option " out || fail "--help does not explain $option"
done

# The level checker: one line per file, tilesets skipped, faults placed for a person to find.
expect ok "skip  $levels/tileset.json" --check-level "$levels/1.json" "$levels/tileset.json" --seed 3
grep -Eq "^ok  $levels/1.json  [0-9]+×[0-9]+, [0-9]+ moves, [0-9] colours, targets: " out ||
  fail "no summary line for level 1: $(cat out)"
[ "$(wc -l <out)" -eq 2 ] || fail "--check-level of a level and a tileset prints $(wc -l <out) lines: $(cat out)"
expect refused "broken.json: the file is not valid JSON: line 2, column" --check-level broken.json
expect refused "empty.json: the file is empty" --check-level empty.json
expect refused "blank.json: the file is empty" --check-level "$levels/2.json" blank.json
grep -q "^ok  $levels/2.json" out || fail "a refused file hides the good one before it: $(cat out)"
expect ok '{"width":3,"height":1,' --json --check-level warned.json
expect ok "ok  warned.json  3×1, 5 moves, 3 colours, targets: 3 blue cookies" --check-level warned.json
grep -q '^    warning: cell (0, 1): ' out || fail "the level's warning is not shown: $(cat out)"

# Each launch plays a new game unless a seed is given; the soak names the seed it played.
expect ok "level 999, seed 7: 3 moves" --headless --level 999 --seed 7 --random-moves 3
expect ok "level 999, seed " --headless --level 999 --random-moves 3
first=$(grep -o 'seed [0-9]*' out)
expect ok "level 999, seed " --headless --level 999 --random-moves 3
[ "$first" != "$(grep -o 'seed [0-9]*' out)" ] || fail "two launches without --seed played the same seed ($first)"
expect ok "" --level 7 --screenshot a.png --after 2 --data-dir data
expect ok "" --level 7 --screenshot b.png --after 2 --data-dir data
cmp -s a.png b.png && fail "two launches without --seed drew the same board"
expect ok "" --level 3 --screenshot c.png --after 2 --data-dir data --seed 4
expect ok "" --level 3 --screenshot d.png --after 2 --data-dir data --seed 4
cmp -s c.png d.png || fail "two launches with --seed 4 drew different boards"

# Play says nothing on stderr while nothing is wrong; --verbose adds the ads coming and going,
# each line marked as information, in any mode.
expect ok "" --level 7 --screenshot quiet.png --after 2 --data-dir data --seed 2
[ -s err ] && fail "a game going well prints on stderr: $(cat err)"
expect ok "crumbleway: info: Tulo + HandleInterstitial" --verbose --level 7 --screenshot loud.png --after 2 --data-dir data --seed 2
grep -v '^crumbleway: info: ' err | grep -q . && fail "--verbose prints a line not marked as information: $(cat err)"
expect ok "level 999, seed 7: 3 moves" --verbose --headless --level 999 --seed 7 --random-moves 3

# The bot: arguments that cannot mean anything, a level without a file, and what a run leaves.
expect refused "--bot needs at least one level number" --bot
expect refused "--bot needs level numbers from 1 to 9999, not \"x\"" --bot 1 x
expect refused "--policy needs random, greedy or search" --bot 1 --policy clever
expect refused "--games needs a count from 1 to 1000000" --bot 1 --games 0
expect refused "--jobs needs a count from 1 to 1024" --bot 1 --jobs 0
expect refused "--rollouts needs a count" --bot 1 --policy search --rollouts 0
expect refused "--policy needs --bot" --headless --random-moves 1 --policy greedy
expect refused "--report needs --bot" --level 1 --report rep
expect refused "--level has no use with --bot" --bot 1 --level 2
expect refused "--record with --bot records one game" --bot 1 2 --games 1 --record two.replay
expect refused "--record with --bot records one game" --bot 1 --games 2 --record two.replay
expect refused "level 101" --bot 1 101 --games 1
expect ok "level 2, greedy, 3 games: pass rate " --bot 2 --policy greedy --games 3 --jobs 2 --seed 5 --report rep
grep -q "^bot: 3 of 3 games played" out || fail "the bot shows no progress when not on a terminal: $(cat out)"
for file in report.json report.csv pass_rate.png moves_left.png; do [ -s "rep/$file" ] || fail "--report rep wrote no $file"; done
# The folder's name is the user's text: it reaches the plot as it is, quote and all.
expect ok "" --bot 2 --games 2 --seed 5 --report "it's rep"
for file in pass_rate.png moves_left.png; do [ -s "it's rep/$file" ] || fail "--report \"it's rep\" wrote no $file"; done
cp rep/report.json first.json
expect ok "" --bot 2 --policy greedy --games 3 --jobs 1 --seed 5 --report rep
cmp -s first.json rep/report.json || fail "the same seed gave another report with 1 job than with 2"
expect ok "3 games of seed 5 in " --bot 2 --games 3 --seed 5
expect ok "1 games of seed " --bot 2 --games 1
grep -q "of seed 5 in" out && fail "without --seed the bot played seed 5 again"
expect refused "/proc/rep2" --bot 2 --games 1 --report /proc/rep2

# Under a file-size limit the game is not killed at its first save: the save fails as any other,
# is said once, and leaves no temporary behind. (Its output goes to a pipe, which no limit holds.)
mkdir -p fsz
code=0
err=$( (ulimit -f 0; exec timeout 20 "$game" --headless --level 1 --seed 1 --random-moves 3 --data-dir fsz) 2>&1 >/dev/null) || code=$?
[ "$code" -eq 0 ] || fail "under ulimit -f 0 the soak exits $code: $err"
[ "$(printf '%s\n' "$err" | grep -c .)" -eq 1 ] || fail "under ulimit -f 0 the soak does not say one line: $err"
printf '%s' "$err" | grep -q "^crumbleway: cannot write fsz/cookie.dat: .*File too large" ||
  fail "under ulimit -f 0 the failed save is not named: $err"
ls -a fsz | grep -q '\.tmp' && fail "a failed save left a temporary behind: $(ls -a fsz)"

# A second game on a data folder another one holds reads it, keeps nothing there, and says so once.
expect ok "level 1, seed 1: 2 moves" --headless --level 1 --seed 1 --random-moves 2 --data-dir busy
cp busy/cookie.dat busy-before.dat
cp busy/prefs.json busy-prefs-before.json
flock busy/crumbleway.lock timeout 20 "$game" --headless --level 1 --seed 2 --random-moves 2 --data-dir busy >out 2>err
code=$?
[ "$code" -eq 0 ] || fail "a game on a folder in use exits $code: $(cat err)"
[ "$(wc -l <err)" -eq 1 ] || fail "a game on a folder in use says $(wc -l <err) lines: $(cat err)"
grep -q "^crumbleway: busy: it is in use by another game; this game's progress is not kept" err ||
  fail "a game on a folder in use does not say so: $(cat err)"
cmp -s busy/cookie.dat busy-before.dat || fail "a game on a folder in use wrote its save"
cmp -s busy/prefs.json busy-prefs-before.json || fail "a game on a folder in use wrote its preferences"

# Replays: recorded headless and by the bot, played back headless; files that are none refused.
expect ok "level 3, seed 2: 5 moves" --headless --level 3 --seed 2 --random-moves 5 --record soak.replay
expect ok "as recorded" --replay soak.replay --headless
expect ok "" --bot 4 --games 1 --seed 9 --record bot.replay
expect ok "as recorded" --replay bot.replay --headless
expect refused "nothing.replay: cannot read the replay" --replay nothing.replay --headless
expect refused "broken.json: it is not a replay" --replay broken.json --headless
sed 's/^seed .*/seed 12345/' bot.replay >reseeded.replay
expect refused "reseeded.replay: the game parts from the recording at frame " --replay reseeded.replay --headless
expect refused "--record has no use with --replay" --replay bot.replay --record again.replay
# A recording that could not be kept is refused before the game is played, saying why.
expect refused "/proc/version: cannot record the replay there: no file can be made in its folder /proc (" \
  --headless --level 3 --seed 2 --random-moves 5 --record /proc/version
expect refused "nowhere/bot.replay: cannot record the replay there: its folder nowhere does not exist" \
  --bot 4 --games 1 --record nowhere/bot.replay
expect refused ".: cannot record the replay there: it is a folder" --level 3 --record .
expect refused "--headless needs --random-moves K" --headless --level 1
expect refused "--record plays back from the title or a level" --map --record map.replay
# Hot reload watches a level; with no level, or with a recording that could not hold the files'
# changes, it is refused before any window opens.
expect refused "--watch reloads a level: give it with --level N" --watch
expect refused "--watch reloads a level: give it with --level N" --map --watch
expect refused "--watch and --record" --level 3 --watch --record watch.replay
expect refused "--watch has no use with --headless" --headless --level 3 --random-moves 1 --watch
expect refused "level 4242 (levels/4242.json): cannot read the file" --level 4242 --watch

exit $failed
