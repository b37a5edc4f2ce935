// The game in a phone's browser, played the way a person plays it: the built page served on
// 127.0.0.1, headless Chromium at a phone's viewport with touch, taps and swipes where the game
// shows its buttons and pieces. The page's game says where those are (crumbleway_ask).
//   node tests/web/play.mjs SITE_DIR TOOLS_DIR [SHOTS_DIR]
// SITE_DIR holds index.html and the rest of `make web`'s output; TOOLS_DIR the node_modules with
// playwright-core (scripts/web-test.sh installs it); screenshots go to SHOTS_DIR if given.
// Chromium is the one on PATH, or CRUMBLEWAY_CHROMIUM. Exits non-zero at the first failure.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { serve } from '../../web/serve.mjs';

const [site, tools, shots] = process.argv.slice(2);
// The moves level 1 starts with are its design's, read from the level the page was built from.
const levelOneMoves = Number(JSON.parse(fs.readFileSync(new URL('../../assets/levels/1.json', import.meta.url))).properties.moves);
if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error(`crumbleway: ${site}: no index.html there (make web builds it)`);
  process.exit(2);
}
let chromium;
try {
  ({ chromium } = createRequire(path.resolve(tools || '.', 'package.json'))('playwright-core'));
} catch {
  console.error(`crumbleway: ${tools}: no playwright-core there (scripts/web-test.sh installs it)`);
  process.exit(2);
}
if (shots) fs.mkdirSync(shots, { recursive: true });

function fail(what) {
  throw new Error(what);
}

function findChromium() {
  if (process.env.CRUMBLEWAY_CHROMIUM) return process.env.CRUMBLEWAY_CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
  } catch {
    console.error('crumbleway: chromium not found on PATH (scripts/setup.sh web installs it; or set CRUMBLEWAY_CHROMIUM)');
    process.exit(2);
  }
}

// A phone's device pixel ratio: 1 by default, as a CI machine draws fastest; CRUMBLEWAY_WEB_RATIO
// sets another (2.625 is a common phone's).
const ratioWanted = Number(process.env.CRUMBLEWAY_WEB_RATIO || 1);
const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;

// A fresh profile each run (Playwright makes and removes it). Chromium's own background traffic
// has nowhere to go on a closed network, so it is turned off.
const browser = await chromium.launch({
  executablePath: findChromium(),
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', '--disable-default-apps'],
});
const started = Date.now();
const problems = [];
let steps = 0;
function step(what) {
  steps += 1;
  console.log(`web: ${((Date.now() - started) / 1000).toFixed(1)} s: ${what}`);
}

try {
  const context = await browser.newContext({ viewport: { width: 412, height: 915 }, deviceScaleFactor: ratioWanted,
    hasTouch: true, isMobile: true });
  // Main-thread tasks of 50 ms or more, as the page's own long-task observer sees them.
  await context.addInitScript(() => {
    window.crumblewayLongTasks = [];
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) window.crumblewayLongTasks.push([entry.startTime, entry.duration]);
    }).observe({ entryTypes: ['longtask'] });
  });
  const page = await context.newPage();
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
  });
  const cdp = await context.newCDPSession(page);
  // Playwright's own evaluate counts as a user's gesture, which would let sound start untouched;
  // the page is read through the protocol without one.
  async function read(expression) {
    const { result, exceptionDetails } = await cdp.send('Runtime.evaluate', { expression, returnByValue: true,
      awaitPromise: true });
    if (exceptionDetails) return undefined;  // the page is still loading
    return result.value;
  }
  const ask = async (question) =>
    JSON.parse((await read(`Module.ccall('crumbleway_ask', 'string', ['string'], [${JSON.stringify(question)}])`)) ?? 'null');
  const ratio = () => read('Module.canvas.width / Module.canvas.clientWidth');
  async function until(what, test, seconds = 20) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const value = await test();
      if (value) return value;
      if (Date.now() > end) fail(`${what}: not within ${seconds} s (state ${JSON.stringify(await ask('state'))})`);
      await page.waitForTimeout(100);
    }
  }
  const state = () => ask('state');
  const onScreen = (name) => until(`the ${name} screen`, async () => (await state()).screen === name);
  async function where(name) {
    const at = await until(`"${name}" shown`, () => ask(`where ${name}`));
    const r = await ratio();
    return { x: at[0] / r, y: at[1] / r };
  }
  async function tap(name) {
    const at = await where(name);
    await page.touchscreen.tap(at.x, at.y);
  }
  async function swipe(from, to) {
    const r = await ratio();
    const point = (p) => [{ x: p[0] / r, y: p[1] / r, id: 1 }];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
    for (let k = 1; k <= 4; ++k) {
      const p = [from[0] + (to[0] - from[0]) * k / 4, from[1] + (to[1] - from[1]) * k / 4];
      await page.waitForTimeout(16);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(p) });
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
  const shot = (name) => (shots ? page.screenshot({ path: path.join(shots, `${name}.png`) }) : null);
  // The turned phone's picture of the same screen, for a person to look at; the canvas is back
  // at the portrait viewport afterwards.
  async function shotTurned(name) {
    if (!shots) return;
    await page.setViewportSize({ width: 915, height: 412 });
    await until('the game to take the turned viewport', async () => (await state()).size[0] > (await state()).size[1], 5);
    await page.waitForTimeout(400);
    await shot(`${name}-turned`);
    await page.setViewportSize({ width: 412, height: 915 });
    await until('the game to take the upright viewport', async () => (await state()).size[1] > (await state()).size[0], 5);
  }
  // The page's frames over a while: how many the browser drew, the longest gap between two, and
  // how long the game's own work in a frame took (its median and longest), from the browser's
  // frame loop hooks.
  async function startFrames() {
    await read(`(() => {
      const m = window.crumblewayFrames = { at: [], work: [] };
      let started = 0;
      Module.preMainLoop = () => { started = performance.now(); };
      Module.postMainLoop = () => { m.work.push(performance.now() - started); };
      const tick = (now) => { m.at.push(now); if (window.crumblewayFrames === m) requestAnimationFrame(tick); };
      requestAnimationFrame(tick);
    })()`);
  }
  async function frames() {
    const m = await read(`(() => { const m = window.crumblewayFrames; window.crumblewayFrames = null;
      Module.preMainLoop = Module.postMainLoop = undefined; return m; })()`);
    const gaps = m.at.slice(1).map((t, k) => t - m.at[k]);
    const work = [...m.work].sort((a, b) => a - b);
    const span = (m.at[m.at.length - 1] - m.at[0]) / 1000;
    return `${Math.round((m.at.length - 1) / span)} frames a second, longest gap ${Math.round(Math.max(...gaps))} ms, ` +
      `the game's work ${work[work.length >> 1].toFixed(1)} ms a frame (longest ${work[work.length - 1].toFixed(1)} ms)`;
  }
  // The preferences file as the browser's storage holds it (what a reload would find): when it was
  // last written there, and what it says.
  const storedPrefs = () => read(`new Promise((done) => {
    const open = indexedDB.open('/libsdl');
    open.onerror = () => done(null);
    open.onsuccess = () => {
      const files = open.result.transaction('FILE_DATA').objectStore('FILE_DATA');
      files.openCursor().onsuccess = (event) => {
        const cursor = event.target.result;
        if (!cursor) { done(null); return; }
        if (!cursor.key.endsWith('/prefs.json')) { cursor.continue(); return; }
        done({ at: cursor.value.timestamp.getTime(), text: new TextDecoder().decode(cursor.value.contents) });
      };
    };
  })`);
  // A tab switched away from or closed: the page is told it is hidden, as a browser tells it.
  const setHidden = (hidden) => read(`(() => {
    if (${hidden}) {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    } else {
      delete document.hidden;
      delete document.visibilityState;
    }
    document.dispatchEvent(new Event('visibilitychange'));
  })()`);
  const firstPicture = () => until('the first picture', () => read('Module.firstPictureAt'), 30);

  await page.goto(url);
  step(`first picture ${Math.round(await firstPicture())} ms after navigation`);
  await onScreen('Splash');
  const sound = () => read('Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state');
  if ((await sound()) === 'running') fail('sound plays before the page is touched');
  await shot('title');
  await shotTurned('title');

  await tap('Play Button');
  await onScreen('MapScene');
  await until('sound after the first touch', async () => (await sound()) === 'running', 5);
  step('Play leads to the map, and sound is on');
  await startFrames();
  await page.waitForTimeout(1000);  // the map scrolls to the current level
  step(`the map scrolling to level 1: ${await frames()}`);
  await shot('map');
  await shotTurned('map');

  const livesBefore = (await state()).lives;
  await tap('Level 1');
  await until('the level popup', () => ask('where LevelPopup(Clone)'));
  await page.waitForTimeout(600);  // the popup's opening animation
  const entering = await read('performance.now()');
  await startFrames();
  await tap('Play Button');
  await onScreen('PlayScene');
  const level = await until('level 1 waiting for a move', async () => {
    const s = await state();
    return s.state === 'WAITING_USER_SWAP' ? s : null;
  }, 30);
  if (level.moves !== levelOneMoves) fail(`level 1 starts with ${level.moves} moves, not ${levelOneMoves}`);
  if (level.lives !== livesBefore - 1) fail(`playing level 1 left ${level.lives} lives of ${livesBefore}`);
  // Headless Chromium composites in software, reading every new WebGL picture back at the end of
  // the frame, which alone can pass 40 ms: the game's own work is told apart from the tasks.
  const stalls = (await read('window.crumblewayLongTasks')).filter(([at]) => at >= entering).map(([, ms]) => Math.round(ms));
  step(`level 1: ${levelOneMoves} moves, a life spent (${livesBefore} -> ${level.lives}); on the way in ${await frames()}; ` +
    `main-thread tasks over 50 ms: ${stalls.length ? stalls.join(', ') + ' ms' : 'none'}`);

  // The tab is left mid-level: the game pauses and keeps the lives and their timer in storage
  // at once, as no later moment is sure to come.
  const hiddenAt = Date.now();
  await setHidden(true);
  const kept = await until('the lives kept when the page was hidden', async () => {
    const prefs = await storedPrefs();
    return prefs && prefs.at >= hiddenAt ? JSON.parse(prefs.text) : null;
  }, 5);
  const keptLives = kept.ints?.string_life, keptTimer = kept.floats?.string_timer;
  if (keptLives !== level.lives || !(keptTimer > 0) || !kept.strings?.string_exit_date_time)
    fail(`the hidden page kept ${JSON.stringify(kept)}, not ${level.lives} lives, their timer and the time they were counted to`);
  await setHidden(false);
  step(`the page hidden mid-level: the game kept ${keptLives} lives and their timer (${Math.round(keptTimer)} s left)`);

  // Level 1 teaches its first move: the tutorial's steps are read through until its swap is
  // asked for, and only that swap counts, so the legal ones are tried until one is taken.
  async function playAMove(movesBefore) {
    for (let attempt = 0; attempt < 40; ++attempt) {
      if (await ask('where Help Next')) {
        await tap('Help Next');
        await page.waitForTimeout(500);
        continue;
      }
      for (const [from, to] of await ask('moves')) {
        await swipe(from, to);
        await page.waitForTimeout(400);
        if ((await state()).moves < movesBefore) {
          return until('the move to settle', async () => {
            const now = await state();
            return now.state === 'WAITING_USER_SWAP' ? now : null;
          });
        }
      }
      await page.waitForTimeout(500);
    }
    return null;
  }
  const scored = await playAMove(levelOneMoves);
  if (!scored || scored.score <= 0) fail('no swipe on level 1 scored');
  step(`a swipe scored ${scored.score}, ${scored.moves} moves left`);
  await shot('level');
  // Another move, for the board's frames while pieces are destroyed, fall and refill.
  await startFrames();
  const second = await playAMove(scored.moves);
  if (!second || second.score <= scored.score) fail('a second move on level 1 did not score');
  step(`a second move playing out: ${await frames()}`);

  // The phone turns: the canvas follows the viewport, at the same pixel ratio.
  await page.setViewportSize({ width: 915, height: 412 });
  const turned = await until('the game to take the turned viewport', async () => {
    const s = await state();
    return Math.abs(s.size[0] - 915 * ratioWanted) < 1 && Math.abs(s.size[1] - 412 * ratioWanted) < 1 ? s : null;
  }, 5);
  step(`turned: the game draws ${turned.size[0]} x ${turned.size[1]} pixels`);
  await page.waitForTimeout(500);
  await shot('level-turned');
  await page.setViewportSize({ width: 412, height: 915 });

  // A reload is the page going away and coming back: what was played is kept.
  await page.reload();
  await firstPicture();
  await onScreen('Splash');
  const after = await state();
  if (after.lives !== level.lives) fail(`after a reload the game has ${after.lives} lives, not the ${level.lives} it had`);
  step(`after a reload: ${after.lives} lives, as before`);

  // The back key on the title asks whether to quit, as on a phone; quitting leaves a page that
  // says so instead of a picture that no longer answers.
  await page.keyboard.press('Escape');
  await tap('Quit Button');
  const note = await until('the closed game\'s note', async () => {
    const text = await read("document.getElementById('note').hidden ? '' : document.getElementById('note').textContent");
    return text && text.includes('closed') ? text : null;
  }, 5);
  step(`back and Quit on the title close the game: "${note}"`);
  await shot('closed');

  if (problems.length) fail(problems.join('\n'));
} catch (error) {
  console.error(`crumbleway: web test: ${error.message}`);
  await browser.close();
  server.close();
  console.log(`web: ${steps} passed, 1 failed`);
  process.exit(1);
}
await browser.close();
server.close();
console.log(`web: ${steps} checks in ${((Date.now() - started) / 1000).toFixed(1)} s`);
console.log(`web: ${steps} passed, 0 failed`);
