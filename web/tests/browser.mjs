// The browser checks of the web build, in Debian's chromium-headless-shell on software WebGL
// (SwiftShader), driven by puppeteer-core. Run by scripts/test --web:
//   node browser.mjs SITE_URL OUT_DIR
// (IRONSHIFT_SERVE and IRONSHIFT_SITE name the server and the site's folder for the offline
// checks, IRONSHIFT_NATIVE the native game for the frame-rate comparison, IRONSHIFT_WEB_ONLY a
// comma-separated list of sections.) Every scene's picture is written to OUT_DIR and probed; then
// a player's taps from the splash to level 1, the same on a phone page through every screen it
// reaches with every control measured, the keyboard and the pointer lock in play, two fingers at once in play, progress across a reload, the pause on a hidden tab, a
// link opening in a new tab, a link's options, no IndexedDB, two tabs, a lost GL context, a
// resize in play, loading on a slow link, a first visit's bytes, offline play and a new build,
// and the frame rate on a phone page. The figures go to OUT_DIR/figures.json. Exit 0 when every
// check passed.
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { decodePng } from './png.mjs';

const [site, out] = process.argv.slice(2);
const width = 960, height = 540;
fs.mkdirSync(out, { recursive: true });
let failures = 0;
const results = [];

// A frame-rate goal: measured and printed with the machine's load, never a failed check (the
// figures depend on what else the machine runs; scripts/bench holds the native goals).
function goal(name, met, detail = '') {
  const load = fs.readFileSync('/proc/loadavg', 'utf8').split(' ')[0];
  results.push({ name, goal: true, met, detail, load });
  console.log(`GOAL ${met ? 'met' : 'MISSED'} ${name}: ${detail} (load average ${load})`);
}

function check(name, ok, detail = '') {
  results.push({ name, ok, detail });
  console.log(`${ok ? 'PASS' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  if (!ok) failures++;
}

// What a player would call "a picture": not one flat colour, not black, lit in several places.
function probe(img) {
  const colours = new Set();
  let dark = 0, lit = 0;
  const cells = new Set();
  for (let y = 0; y < img.h; y += 4) for (let x = 0; x < img.w; x += 4) {
    const i = (y * img.w + x) * 4, r = img.px[i], g = img.px[i + 1], b = img.px[i + 2];
    colours.add((r >> 4) << 8 | (g >> 4) << 4 | (b >> 4));
    const l = (r + g + b) / 3;
    if (l < 12) dark++;
    if (l > 40) { lit++; cells.add(`${Math.floor(x * 4 / img.w)},${Math.floor(y * 4 / img.h)}`); }
  }
  const samples = Math.ceil(img.h / 4) * Math.ceil(img.w / 4);
  return { colours: colours.size, darkShare: dark / samples, litShare: lit / samples, litCells: cells.size };
}

function pixelAt(img, x, y) {
  const i = (Math.round(y) * img.w + Math.round(x)) * 4;
  return [img.px[i], img.px[i + 1], img.px[i + 2]];
}

// ---------------------------------------------------------------- the page

const browser = await puppeteer.launch({
  executablePath: process.env.IRONSHIFT_CHROMIUM || '/usr/bin/chromium-headless-shell',
  headless: 'shell',
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required',
    `--window-size=${width},${height}`, ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
});

// A phone held sideways (and upright): CSS pixels at ratio 3, touch only.
const phone = { width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
// The canvas's pixels per CSS pixel at most (web/page.js).
const pixelRatioCap = 1.5;
const desktop = { width, height, hasTouch: true, isMobile: false };

// Every page opens in a fresh browser context (its own IndexedDB, an empty store) unless one is
// given; `before` runs on the page before it loads, `wait: false` does not wait for the game.
async function open(query, { context, viewport = desktop, before, wait = true, base = site } = {}) {
  const ctx = context || await browser.createBrowserContext();
  const page = await ctx.newPage();
  page.ownContext = context ? null : ctx;
  await page.setViewport(viewport);
  page.errors = [];
  page.lines = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  page.on('console', (m) => page.lines.push(m.text()));
  if (before) await before(page);
  const started = Date.now();
  await page.goto(`${base}/${query}`);
  if (wait) await page.waitForFunction('window.Module && Module.firstFrameMs > 0', { timeout: 90000 });
  page.loadMs = Date.now() - started;
  return page;
}
async function close(page) {
  await page.close();
  if (page.ownContext) await page.ownContext.close();
}

const command = (page, line) => page.evaluate((l) => JSON.parse(Module.command(l)), line);
const value = async (page, line) => (await command(page, line)).value;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const pageState = (page) => page.evaluate(() => ({ ...window.ironshiftPage }));

async function waitFor(page, what, test, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const v = await value(page, what);
    if (test(v)) return true;
    if (Date.now() > end) return false;
    await sleep(100);
  }
}

async function waitUntil(test, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    if (await test()) return true;
    if (Date.now() > end) return false;
    await sleep(100);
  }
}

async function centre(page, objectPath) {
  const r = await page.evaluate((p) => Module.rect(p), objectPath);
  if (!r) throw new Error(`'${objectPath}' is not on screen`);
  const [x, y, w, h] = r.split(' ').map(Number);
  return { x: x + w / 2, y: y + h / 2 };
}

// ---------------------------------------------------------------- thumb sizes

// Every control a finger can press on the screen now, in CSS pixels (a CSS pixel is a dp).
// A build without the page's list of controls is measured by the names the walk below taps.
const namedControls = ['AcceptButton', 'PrivacyButton', 'HouseAdvert/Card/Close', 'RewardOk', 'CalendarClose',
  'VolumeMinus', 'VolumePlus', 'PlayButton', 'NextButton', 'Level1', 'SelectButton', 'StartButton', 'SkipButton',
  'PauseButton', 'playerjoystick', 'AttackKick'];
async function controlsOn(page) {
  return page.evaluate((names) => {
    if (Module.controls) return Module.controls();
    return names.map((n) => {
      const r = Module.rect(n);
      if (!r) return null;
      const [x, y, w, h] = r.split(' ').map(Number);
      return { name: n, text: '', x, y, w, h, guard: null };
    }).filter(Boolean);
  }, namedControls);
}
// The smallest touch target (the rectangle a finger reaches a control on; a build without it: the
// drawn rectangle) each control showed on any screen measured, by its label (or name), and how
// many controls each screen showed.
let thumbs = null;
let thumbScreens = null;
async function measure(page, screen) {
  if (!thumbs) return;
  const controls = await controlsOn(page);
  thumbScreens.set(screen, Math.max(thumbScreens.get(screen) || 0, controls.length));
  for (const c of controls) {
    const key = c.text ? `${c.text} (${c.name})` : c.name;
    const tw = c.tw ?? c.w, th = c.th ?? c.h;
    const side = Math.min(tw, th);
    const seen = thumbs.get(key);
    if (!seen || side < seen.side) thumbs.set(key, { side, tw, th, w: c.w, h: c.h, screen });
  }
}

// What a player closes first: the daily reward, and an advert between screens once its close
// box shows after the countdown.
const inTheWay = ['RewardOk', 'CalendarClose'];
const advertClose = 'HouseAdvert/Card/Close';
async function clearTheWay(page) {
  for (let round = 0; round < 4; round++) {
    let closed = false;
    const advert = await command(page, 'active HouseAdvert');
    if (advert.ok && advert.value === true) {
      await waitFor(page, `active ${advertClose}`, (v) => v === true, 10);
      await measure(page, 'advert');
      const c = await centre(page, advertClose);
      await page.touchscreen.tap(c.x, c.y);
      await sleep(400);
      closed = true;
    }
    for (const name of inTheWay) {
      const r = await command(page, `active ${name}`);
      if (r.ok && r.value === true && (await page.evaluate((p) => Module.rect(p), name))) {
        await measure(page, name);
        const c = await centre(page, name);
        await page.touchscreen.tap(c.x, c.y);
        await sleep(400);
        closed = true;
      }
    }
    if (!closed) return;
  }
}

async function tap(page, objectPath) {
  await clearTheWay(page);
  await measure(page, objectPath);
  const c = await centre(page, objectPath);
  await page.touchscreen.tap(c.x, c.y);
  await sleep(150);
}

async function shot(page, file) {
  const buf = await page.screenshot({ type: 'png' });
  fs.writeFileSync(path.join(out, file), buf);
  return decodePng(buf);
}

// The share of the picture in the UI's bright green, sampled every other pixel.
function greenShare(img) {
  let green = 0, n = 0;
  for (let y = 0; y < img.h; y += 2) for (let x = 0; x < img.w; x += 2) {
    const i = (y * img.w + x) * 4, r = img.px[i], g = img.px[i + 1], b = img.px[i + 2];
    n++;
    if (g > 90 && g > r * 1.8 && g > b * 1.6) green++;
  }
  return green / n;
}

async function step(name, body) {
  try {
    await body();
  } catch (e) {
    check(name, false, e.message.split('\n')[0]);
  }
}

const only = process.env.IRONSHIFT_WEB_ONLY ? process.env.IRONSHIFT_WEB_ONLY.split(',') : null;
const wanted = (name) => !only || only.includes(name);
const figures = {};

// ---------------------------------------------------------------- every scene

if (wanted('scenes')) await step('scenes', async () => {
  // The build list, from the console's answer to a scene it does not have.
  const first = await open('?scene=0&seed=7');
  const names = (await command(first, 'scene NoSuchScene')).error || '';
  const scenes = (names.match(/the build list: (.*)\)$/) || ['', ''])[1].split(', ').filter(Boolean);
  await close(first);
  check('build list read from the page', scenes.length >= 5, `${scenes.length} scenes`);
  for (let i = 0; i < scenes.length; i++) {
    const page = await open(`?scene=${i}&seed=7`);
    await sleep(1500);
    const img = await shot(page, `scene-${i}.png`);
    const p = probe(img);
    const name = await value(page, 'scene');
    const ok = img.w === width && p.colours >= 40 && p.darkShare < 0.85 && p.litCells >= 6 && page.errors.length === 0;
    check(`scene ${i} (${name}) draws`, ok,
      `${p.colours} colours, ${(p.darkShare * 100).toFixed(0)}% dark, lit in ${p.litCells}/16 cells` +
      (page.errors.length ? `, errors: ${page.errors.join('; ')}` : ''));
    await close(page);
  }
});

// ---------------------------------------------------------------- a player's taps

// From the consent to level 1 in play, as a player's taps go.
async function toLevel1(page, label, everyScreen = false) {
  check(`${label}: consent shown on a first launch`, await value(page, 'active Consent') === true);
  await measure(page, 'consent');
  await tap(page, 'AcceptButton');
  check(`${label}: a tap on Accept closes the consent`, await waitFor(page, 'active Consent', (v) => v === false, 5));
  check(`${label}: the splash goes on to the main menu`, await waitFor(page, 'scene', (v) => v === 'MainMenu', 15));
  await sleep(500);
  await clearTheWay(page);
  await measure(page, 'main menu');
  if (everyScreen) await menuScreens(page, label);
  await tap(page, 'PlayButton');
  check(`${label}: Play opens the mode selection`, await waitFor(page, 'scene', (v) => v === 'Selection', 10));
  await sleep(500);
  await measure(page, 'mode panel');
  if (everyScreen) {
    await tap(page, 'ChallengesButton');
    if (await waitFor(page, 'active TiersBackButton', (v) => v === true, 5)) {
      await sleep(300);
      await measure(page, 'challenges');
      await tap(page, 'TiersBackButton');  // MENU: back to the main menu, and PLAY again
      await waitFor(page, 'scene', (v) => v === 'MainMenu', 15);
      await sleep(800);
      await tap(page, 'PlayButton');
      await waitFor(page, 'scene', (v) => v === 'Selection', 10);
      await sleep(500);
    }
  }
  await tap(page, 'NextButton');
  check(`${label}: Next opens the level panel`, await waitFor(page, 'active LevelPanel', (v) => v === true, 5));
  await sleep(500);
  await measure(page, 'level panel');
  await tap(page, 'Level1');
  await tap(page, 'PlayButton');
  check(`${label}: Play loads the garage`, await waitFor(page, 'scene', (v) => v === 'Garage', 20));
  await sleep(800);
  await measure(page, 'garage');
  if (everyScreen) await garageScreens(page);
  await tap(page, 'SelectButton');
  check(`${label}: Select starts level 1`, await waitFor(page, 'scene', (v) => v === 'Gameplay', 20));
  // Level 1 opens with its cut scene: SKIP, where it shows.
  if (await waitFor(page, 'active SkipButton', (v) => v === true, 3)) await measure(page, 'cut scene');
  await waitFor(page, 'active StartButton', (v) => v === true, 30);
  await sleep(500);
  await measure(page, 'briefing');
  await tap(page, 'StartButton');
  const started = await waitFor(page, 'static TimeController isGamePaused', (v) => v === false, 5);
  check(`${label}: the briefing starts the clock`, started);
  // The HUD waits behind the cut scene: SKIP it, as a player in a hurry would, to play.
  if (await waitFor(page, 'active SkipButton', (v) => v === true, 2)) {
    await tap(page, 'SkipButton');
    await waitFor(page, 'active SkipButton', (v) => v === false, 5);
  }
  await sleep(800);
  await measure(page, 'play');
  return started;
}

// The main menu's own screens on the way: the daily reward (its claim pays through an advert),
// the quit question, the privacy policy and the drone's VR view.
async function menuScreens(page, label) {
  // Every break the walk passes brings its advert, so the advert's close box is measured too.
  await command(page, 'set ADManager ADManager frequencyCap false');
  await tap(page, 'DailyRewardButton');
  if (await waitFor(page, 'active ClaimButton', (v) => v === true, 5)) {
    await sleep(300);
    await measure(page, 'daily reward');
    await tap(page, 'ClaimButton');
    await waitFor(page, 'active HouseAdvert', (v) => v === true, 5);
    await clearTheWay(page);
  }
  await tap(page, 'ExitButton');
  await sleep(800);
  await clearTheWay(page);
  if (await waitFor(page, 'active ExitNo', (v) => v === true, 5)) {
    await measure(page, 'quit question');
    await tap(page, 'ExitNo');
    await sleep(400);
  }
  await tap(page, 'PrivacyButton');
  if (await waitFor(page, 'active PrivacyClose', (v) => v === true, 5)) {
    await measure(page, 'privacy policy');
    await tap(page, 'PrivacyClose');
    await sleep(400);
  }
  await tap(page, 'DroneVRButton');
  if (await waitFor(page, 'scene', (v) => v === '_Drone_VR', 20)) {
    await sleep(800);
    await measure(page, 'drone VR');
    await tap(page, 'MenuButton');
  }
  check(`${label}: back at the main menu after its screens`, await waitFor(page, 'scene', (v) => v === 'MainMenu', 20));
  await sleep(800);
  await clearTheWay(page);
}

// The garage's other screens: a skin too dear to buy, and the close-up view.
async function garageScreens(page) {
  await tap(page, 'NextButton');
  await sleep(400);
  if (await value(page, 'active BuyButton') === true) {
    await tap(page, 'BuyButton');
    await sleep(600);
    await clearTheWay(page);
    await measure(page, 'garage: too few coins');
  }
  await tap(page, 'CloseUpButton');
  await sleep(800);
  await measure(page, 'garage close-up');
  await tap(page, 'CloseUpBack');
  await sleep(800);
  await tap(page, 'PreviousButton');
  await sleep(400);
}

if (wanted('taps')) await step('taps', async () => {
  const page = await open('?seed=7');
  check('first frame', page.loadMs < 60000, `${await page.evaluate('Module.firstFrameMs.toFixed(0)')} ms after the page began`);

  // A link from a button opens in a new tab, not in the game's.
  const opened = new Promise((resolve) => {
    browser.on('targetcreated', (t) => { if (t.type() === 'page') resolve(t.url()); });  // not the service worker
    setTimeout(() => resolve(''), 5000);
  });
  await tap(page, 'PrivacyButton');
  const url = await opened;
  check('the privacy link opens in a new tab', /^https?:\/\//.test(url) && !url.startsWith(site), url || 'no tab');
  check('the game stays in its tab', page.url().startsWith(site));

  // One tap is one press: SDL's copy of the touch as a mouse click must not count again.
  await toLevel1(page, 'desktop');
  await shot(page, 'level1.png');

  // A hidden tab pauses the game (its pause dialog) and silences the sound.
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await sleep(300);
  const audio = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
    Object.defineProperty(document, 'hidden', { value: false, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  check('a hidden tab opens the pause dialog', await waitFor(page, 'active PausedPanel', (v) => v === true, 5));
  check('a hidden tab mutes the sound', audio !== 'running', `audio ${audio}`);
  check('the game stays paused when the tab comes back', await value(page, 'static TimeController isGamePaused') === true);
  const paused = await shot(page, 'paused.png');
  check('the pause dialog is drawn', probe(paused).colours >= 20);
  check('no page errors on the way', page.errors.length === 0, page.errors.join('; '));
  await close(page);
});

// ---------------------------------------------------------------- the mouse in play

if (wanted('pointer')) await step('pointer', async () => {
  // Keys reach the game after the mouse has pressed its buttons (the canvas takes the keyboard,
  // and the game's own handling of a press keeps the browser from focusing it).
  const page = await open('?scene=4&seed=7');
  await waitFor(page, 'active StartButton', (v) => v === true, 30);
  await sleep(500);
  const start = await centre(page, 'StartButton');
  await page.mouse.click(start.x, start.y);
  await waitFor(page, 'static TimeController isGamePaused', (v) => v === false, 5);
  await sleep(500);
  await page.keyboard.down('Escape');
  await sleep(150);
  await page.keyboard.up('Escape');
  check('after mouse clicks, Esc reaches the game and pauses it', await waitFor(page, 'active PausedPanel', (v) => v === true, 3));
  let resume = await centre(page, 'PausedResume');
  await page.mouse.click(resume.x, resume.y);
  await waitFor(page, 'active PausedPanel', (v) => v === false, 3);
  await sleep(300);
  // A click into the play view holds the pointer for looking. A hand's click lasts a few frames:
  // the game asks for the lock while the button is down, and the browser grants it as it comes up.
  await page.mouse.move(width / 2, height / 3);
  await page.mouse.down();
  await waitFor(page, 'get CombatOverlay PointerCapture captured', (v) => v === true, 3);
  await page.mouse.up();
  const locked = await waitUntil(() => page.evaluate(() => !!document.pointerLockElement), 3);
  check('a click into the play view locks the pointer', locked && await value(page, 'get CombatOverlay PointerCapture captured') === true);
  // The browser's own release (its Esc never reaches the page) is the game's Esc: the pointer
  // goes free and the pause opens.
  await page.evaluate(() => document.exitPointerLock());
  check('the browser letting go of the pointer frees it in the game and pauses',
    await waitFor(page, 'active PausedPanel', (v) => v === true, 3) &&
    await value(page, 'get CombatOverlay PointerCapture captured') === false);
  // Esc again resumes: the pointer stays free until the next click into the view.
  await page.keyboard.down('Escape');
  await sleep(150);
  await page.keyboard.up('Escape');
  await waitFor(page, 'active PausedPanel', (v) => v === false, 3);
  await sleep(300);
  const after = { paused: await value(page, 'active PausedPanel'), locked: await page.evaluate(() => !!document.pointerLockElement),
    captured: await value(page, 'get CombatOverlay PointerCapture captured') };
  check('resumed, the pointer stays free', !after.paused && !after.locked && !after.captured, JSON.stringify(after));
  check('no page errors with the keyboard and mouse', page.errors.length === 0, page.errors.join('; '));
  await close(page);
});

if (wanted('volume')) await step('volume', async () => {
  const page = await open('?seed=7');
  await tap(page, 'AcceptButton');
  await waitFor(page, 'scene', (v) => v === 'MainMenu', 15);
  await sleep(500);
  await tap(page, 'VolumeMinus');
  await sleep(300);
  check('one tap on volume down steps once', await value(page, 'active VolumeBar5') === false &&
    await value(page, 'active VolumeBar4') === true);
  await close(page);
});

// ---------------------------------------------------------------- a phone's thumbs

if (wanted('thumbs')) await step('thumbs', async () => {
  // The walk on a phone page through every screen it reaches, every control measured on each.
  thumbs = new Map();
  thumbScreens = new Map();
  const page = await open('?seed=7', { viewport: phone });
  await toLevel1(page, 'phone', true);
  const dpi = await value(page, 'static UiSystem displayDpi');
  await shot(page, 'phone-level1.png');
  // The car's controls, the pause dialog and a lost mission's results.
  await tap(page, 'RobotToCar');
  await sleep(4000);
  await measure(page, 'car in play');
  await tap(page, 'PauseButton');
  if (await waitFor(page, 'active PausedPanel', (v) => v === true, 5)) await measure(page, 'pause dialog');
  await tap(page, 'PausedResume');
  await sleep(500);
  await command(page, 'call Robot DamageManager ApplyDamage 100000');
  await command(page, 'call Car DamageManager ApplyDamage 100000');
  if (await waitFor(page, 'active FailedPanel', (v) => v === true, 15)) {
    await sleep(1500);
    await clearTheWay(page);
    await measure(page, 'results');
  }
  // Held upright the game is not laid out: the page covers it and asks to turn the phone, so no
  // control lies off the screen or under a finger; turned back, every control takes a thumb again.
  await page.setViewport({ ...phone, width: phone.height, height: phone.width });
  await sleep(800);
  const upright = await page.evaluate(() => {
    const turn = document.getElementById('turn');
    const r = turn ? turn.getBoundingClientRect() : null;
    const points = [[20, 20], [innerWidth / 2, innerHeight / 2], [innerWidth - 20, innerHeight - 20]];
    return { covers: !!r && r.width >= innerWidth && r.height >= innerHeight && getComputedStyle(turn).display !== 'none',
      onTop: points.every(([x, y]) => turn && turn.contains(document.elementFromPoint(x, y))), text: turn ? turn.textContent : '' };
  });
  check('held upright, the phone page asks to turn it and takes every finger', upright.covers && upright.onTop, upright.text);
  await page.setViewport(phone);
  await sleep(800);
  await measure(page, 'results, turned back');
  const all = [...thumbs.entries()].sort((a, b) => a[1].side - b[1].side);
  const small = all.filter(([, t]) => t.side < 48 - 0.5);
  const list = (xs) => xs.map(([k, t]) => `${k} ${t.tw.toFixed(0)}x${t.th.toFixed(0)} (drawn ${t.w.toFixed(0)}x${t.h.toFixed(0)}, ${t.screen})`).join(', ');
  const screens = ['consent', 'main menu', 'daily reward', 'advert', 'quit question', 'privacy policy', 'drone VR',
    'mode panel', 'challenges', 'level panel', 'garage', 'garage close-up', 'briefing', 'play', 'car in play',
    'pause dialog', 'results', 'results, turned back'];
  const missed = screens.filter((n) => !(thumbScreens.get(n) > 0));
  check('the phone\'s walk reaches every screen with its controls', missed.length === 0,
    missed.length ? `not reached: ${missed.join(', ')}` : [...thumbScreens].map(([n, k]) => `${n} ${k}`).join(', '));
  check('the page tells the UI the phone\'s density (160 dpi a CSS pixel)', Math.abs(dpi - 160 * pixelRatioCap) < 1, `${dpi} dpi`);
  check('every control on every screen takes a thumb (48x48 dp) on a phone', all.length >= 40 && small.length === 0,
    `${all.length} controls measured; ` + (small.length ? `below 48: ${list(small)}` : `smallest: ${list(all.slice(0, 4))}`));
  const drawnSmall = all.filter(([, t]) => Math.min(t.w, t.h) < 48);
  console.log(`  controls drawn below 48 dp (their touch targets grown): ${list(drawnSmall) || 'none'}`);
  figures.smallestTouchDp = all.length ? all[0][1].side : null;
  fs.writeFileSync(path.join(out, 'thumbs.json'), JSON.stringify(Object.fromEntries(thumbs), null, 1));
  thumbs = null;
  await close(page);
});

// ---------------------------------------------------------------- two fingers at once

if (wanted('fingers')) await step('fingers', async () => {
  // Level 2 opens with the robot at its start once the briefing is started (level 1 opens with
  // its cut scene and tutorial).
  const page = await open('?scene=1&seed=7');
  for (const line of ['store set Mode 1', 'store set LevelLock1 2', 'static set GlobalScripts CurrLevelIndex 2', 'scene 4'])
    await command(page, line);
  await waitFor(page, 'active StartButton', (v) => v === true, 10);
  await sleep(300);
  await tap(page, 'StartButton');
  await waitFor(page, 'static TimeController isGamePaused', (v) => v === false, 5);
  await sleep(300);
  // Two fingers at once: the joystick pushed up walks the robot; a second finger on the kick
  // button while the first still holds the stick kicks.
  const stick = await centre(page, 'playerjoystick');
  const kick = await centre(page, 'AttackKick');
  const before = await value(page, 'pos Robot');
  const cdp = await page.createCDPSession();
  const thumb = (dy) => ({ x: stick.x, y: stick.y - dy, id: 1 });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [thumb(0)] });
  for (let dy = 10; dy <= 70; dy += 20) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [thumb(dy)] });
    await sleep(50);
  }
  await sleep(1500);
  const walked = await value(page, 'pos Robot');
  await shot(page, 'play.png');
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart',
    touchPoints: [thumb(70), { x: kick.x, y: kick.y, id: 2 }] });
  let attacked = false;
  for (let k = 0; k < 20 && !attacked; k++) {
    attacked = await value(page, 'get Robot RoboEffectsController inAttack') === true;
    await sleep(100);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [thumb(70)] });
  await sleep(200);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const moved = Math.hypot(walked[0] - before[0], walked[2] - before[2]);
  check('two fingers: the robot walks with the joystick', moved > 0.5, `${moved.toFixed(2)} m from ${before} to ${walked}`);
  check('two fingers: the kick goes off while the joystick is held', attacked);

  check('no page errors with two fingers', page.errors.length === 0, page.errors.join('; '));
  await close(page);
});

// ---------------------------------------------------------------- progress across a reload

if (wanted('reload')) await step('reload', async () => {
  const page = await open('?seed=7');
  check('a fresh store shows the consent', await value(page, 'active Consent') === true);
  const set = await command(page, 'store set Coins 4321');
  check('the store takes a change', set.ok === true);
  // Saved once the copy the commit started is in IndexedDB (a few milliseconds; the tab
  // going away also starts one).
  await page.waitForFunction('Module.storeIdle() && Module.storeSyncs() > 0', { timeout: 10000 });
  await page.reload();
  await page.waitForFunction('window.Module && Module.firstFrameMs > 0', { timeout: 90000 });
  check('coins survive a reload', await value(page, 'store get Coins') === 4321);
  check('the consent is not asked again', await waitFor(page, 'active Consent', (v) => v === false, 3));
  check('the store opened without complaint', !page.lines.some((l) => /damaged|could not|error:/i.test(l)),
    page.lines.filter((l) => /damaged|could not|error:/i.test(l)).join('; '));
  await close(page);
});

// ---------------------------------------------------------------- a link's options

if (wanted('link')) await step('link', async () => {
  // A shared link carries what a messenger adds, and a link may name anything at all: only the
  // player's options reach the game. A trace onto the store would wipe it at the next save.
  const page = await open('?scene=1&seed=7&fbclid=IwAR0x&utm_source=chat&trace=/store/progress.db&script=/x');
  check('a link with unknown keys starts the game', await value(page, 'scene') === 'MainMenu' || await value(page, 'scene') === 'Splash');
  const traced = await page.evaluate(() => Module.FS.analyzePath('/store/progress.db').exists &&
    Module.FS.stat('/store/progress.db').size);
  const stored = await command(page, 'store set Coins 5');
  await sleep(500);
  const wiped = await page.evaluate(() => {
    try { return new TextDecoder().decode(Module.FS.readFile('/store/progress.db').subarray(0, 15)); } catch (e) { return 'none'; }
  });
  check('a link cannot point the game\'s files at the store', stored.ok && wiped === 'SQLite format 3', `store file begins '${wiped}' (${traced} bytes before)`);
  await close(page);

  // A bad value stops the game with the reason on the page, not a black page.
  const cases = [['?scene=abc', /scene takes a build index/], ['?scene=99', /outside the build list/],
    ['?level=3', /level goes with autoplay/]];
  for (const [query, reason] of cases) {
    const bad = await open(query, { wait: false });
    const shown = await waitUntil(async () => reason.test(await bad.evaluate(() => document.body.innerText)), 30);
    check(`a bad link (${query}) says why on the page`, shown,
      (await bad.evaluate(() => document.body.innerText)).replace(/\s+/g, ' ').slice(0, 160));
    await close(bad);
  }
});

// ---------------------------------------------------------------- no IndexedDB

if (wanted('store')) await step('store', async () => {
  // No IndexedDB at all, and one that refuses to open: the game plays, in memory, and says so.
  const cases = [
    ['none', () => { Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true }); }],
    ['refused', () => {
      const real = window.indexedDB;
      Object.defineProperty(window, 'indexedDB', { configurable: true, value: new Proxy(real, { get(t, k) {
        if (k !== 'open') return typeof t[k] === 'function' ? t[k].bind(t) : t[k];
        return function () {
          const req = { error: new DOMException('the disk is locked', 'UnknownError') };
          setTimeout(() => { if (req.onerror) req.onerror({ target: req, preventDefault() {} }); }, 10);
          return req;
        };
      } }) });
    }],
  ];
  for (const [name, breakIt] of cases) {
    const page = await open('?scene=1&seed=7', { before: (p) => p.evaluateOnNewDocument(breakIt) });
    await sleep(1500);
    const notice = await value(page, 'active SaveNotice');
    const text = await value(page, 'text SaveNoticeText');
    const set = await command(page, 'store set Coins 7');
    check(`IndexedDB ${name}: the game plays`, await value(page, 'scene') === 'MainMenu' && page.errors.length === 0,
      page.errors.join('; '));
    check(`IndexedDB ${name}: the player is told progress cannot be saved`, notice === true &&
      /^Progress cannot be saved: /.test(text || ''), `notice ${notice}: '${text}'`);
    check(`IndexedDB ${name}: progress is kept in memory`, await value(page, 'store get Coins') === 7,
      set.ok ? '' : set.error);
    await shot(page, `store-${name}.png`);
    await close(page);
  }
});

// ---------------------------------------------------------------- two tabs

if (wanted('tabs')) await step('tabs', async () => {
  // Two tabs of one browser share the store: the second asks before it takes it over, the first
  // saves and stops, and nothing either saved is lost.
  const context = await browser.createBrowserContext();
  const first = await open('?scene=1&seed=7', { context });
  await command(first, 'store set Coins 111');
  await first.waitForFunction('Module.storeIdle() && Module.storeSyncs() > 0', { timeout: 10000 });
  const second = await open('?scene=1&seed=7', { context, wait: false });
  const asked = await waitUntil(async () => (await pageState(second)).state === 'elsewhere', 20);
  check('a second tab says the game is open elsewhere', asked && !(await second.evaluate('!!(window.Module && Module.firstFrameMs)')),
    JSON.stringify(await pageState(second)));
  // The first tab goes on meanwhile.
  await command(first, 'store set Coins 222');
  await first.waitForFunction('Module.storeIdle()', { timeout: 10000 });
  await sleep(300);
  await second.click('#noticeButton');
  await second.waitForFunction('window.Module && Module.firstFrameMs > 0', { timeout: 90000 });
  check('taking over reads what the first tab saved', await value(second, 'store get Coins') === 222);
  const firstState = await waitUntil(async () => (await pageState(first)).state === 'elsewhere', 10);
  check('the first tab steps aside and says so', firstState, JSON.stringify(await pageState(first)));
  // The first tab writing after it let go must not overwrite the second's progress.
  await command(second, 'store set Coins 333');
  await second.waitForFunction('Module.storeIdle() && Module.storeSyncs() > 0', { timeout: 10000 });
  await command(first, 'store set Coins 999');
  await sleep(1000);
  await second.reload();
  await second.waitForFunction('window.Module && Module.firstFrameMs > 0', { timeout: 90000 });
  check('nothing the tab in charge saved is lost', await value(second, 'store get Coins') === 333,
    `coins ${await value(second, 'store get Coins')}`);
  await first.close();
  await second.close();
  await context.close();
});

// ---------------------------------------------------------------- a lost GL context

if (wanted('context')) await step('context', async () => {
  const page = await open('?scene=4&seed=7');
  await waitFor(page, 'active StartButton', (v) => v === true, 10);
  await tap(page, 'StartButton');
  await waitFor(page, 'static TimeController isGamePaused', (v) => v === false, 5);
  await sleep(500);
  page.lines.length = 0;
  await page.evaluate(() => {
    window.loseIt = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.loseIt.loseContext();
  });
  await sleep(1000);
  const lost = await pageState(page);
  check('a lost context pauses the game', await value(page, 'static TimeController isGamePaused') === true);
  check('a lost context is said on the page', lost.state === 'context-lost' && lost.notice.length > 0, JSON.stringify(lost));
  await page.evaluate(() => window.loseIt.restoreContext());
  await sleep(2500);
  const img = await shot(page, 'context-restored.png');
  const p = probe(img);
  const glErrors = page.lines.filter((l) => /does not belong to this context|INVALID_OPERATION|GL_INVALID/i.test(l));
  check('the picture comes back with the context', p.colours >= 40 && p.darkShare < 0.85 && p.litCells >= 6,
    `${p.colours} colours, ${(p.darkShare * 100).toFixed(0)}% dark, lit in ${p.litCells}/16 cells`);
  check('every GL object is made again in the restored context', glErrors.length === 0, glErrors.slice(0, 3).join('; '));
  check('the notice goes once the picture is back', (await pageState(page)).notice === '');
  await close(page);
});

// ---------------------------------------------------------------- resizing in play

// Chromium tells the canvas the mouse came in (at 0, 0) after a resize; heard as a movement from
// nowhere, that swung the robot's camera down into the health pickup behind it, a green wall.
if (wanted('resize')) await step('resize', async () => {
  // A phone turned round, a browser's bars coming and going: the picture follows every size.
  const smaller = { ...phone, width: 740, height: 360 };
  const fresh = await open('?scene=4&seed=7', { viewport: smaller });
  await sleep(2000);
  const clean = greenShare(await shot(fresh, 'resize-fresh.png'));
  await close(fresh);
  const page = await open('?scene=4&seed=7', { viewport: phone });
  await sleep(2000);
  const tilt = 'get RobotCamRig ThirdPersonCamera tiltAngle';
  const tiltBefore = await value(page, tilt);
  await page.setViewport(smaller);
  await sleep(2000);
  const tiltAfter = await value(page, tilt);
  check('a resize leaves the camera where it looked', tiltAfter === tiltBefore, `tilt ${tiltBefore} before, ${tiltAfter} after`);
  const img = await shot(page, 'resize-after.png');
  const after = greenShare(img);
  const size = await page.evaluate(() => [canvas.width, canvas.height, Module.command('static Screen width')]);
  check('a resized page draws as a fresh one of that size', Math.abs(after - clean) < 0.02,
    `${(after * 100).toFixed(1)}% bright green after the resize, ${(clean * 100).toFixed(1)}% fresh`);
  check('the canvas follows the new size', size[0] === Math.round(smaller.width * pixelRatioCap) && size[1] === Math.round(smaller.height * pixelRatioCap), size.join(' '));
  await close(page);
});

// ---------------------------------------------------------------- loading on a slow link

if (wanted('loading')) await step('loading', async () => {
  // A slow phone link: what the page shows from the first byte to the first frame, sampled.
  const page = await open('?scene=1&seed=7', { wait: false, before: async (p) => {
    const cdp = await p.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 40,
      downloadThroughput: 1.5 * 1024 * 1024, uploadThroughput: 256 * 1024 });
    await p.evaluateOnNewDocument(() => {
      window.seen = [];
      const t0 = performance.now();
      const sample = () => {
        const bar = document.getElementById('fill'), box = document.getElementById('loading');
        const status = document.getElementById('status');
        const shown = box && !box.hidden && getComputedStyle(box).display !== 'none';
        window.seen.push({ t: performance.now() - t0, text: document.body ? document.body.innerText : '',
          bar: bar && shown ? parseFloat(bar.style.width) || 0 : null, status: status ? status.textContent : '',
          frame: !!(window.Module && Module.firstFrameMs > 0) });
        if (!(window.Module && Module.firstFrameMs > 0)) setTimeout(sample, 50);
      };
      sample();
    });
  } });
  await page.waitForFunction('window.Module && Module.firstFrameMs > 0', { timeout: 120000 });
  const seen = await page.evaluate(() => window.seen);
  const raw = seen.filter((s) => /\(\d+\/\d+\)|Downloading/.test(s.text + s.status));
  const bars = seen.filter((s) => s.bar !== null).map((s) => s.bar);
  const rising = bars.every((b, i) => i === 0 || b >= bars[i - 1]);
  const steps = new Set(bars.map((b) => Math.floor(b / 10))).size;
  // The bar is on screen until the first frame: the last sample before it still shows it.
  const beforeFrame = seen.filter((s) => !s.frame);
  const lastShown = [...beforeFrame].reverse().find((s) => s.bar !== null);
  const gap = lastShown ? beforeFrame[beforeFrame.length - 1].t - lastShown.t : Infinity;
  check('loading shows no raw byte counts', raw.length === 0, raw.length ? raw[0].text.slice(0, 80) + raw[0].status : '');
  check('one progress bar rises over the whole load', bars.length > 5 && rising && steps >= 5,
    `${bars.length} samples, ${steps} tenths passed, last ${bars[bars.length - 1]}%`);
  check('the bar stays until the first frame', gap <= 250 && lastShown.bar >= 80,
    lastShown ? `${gap.toFixed(0)} ms between the bar's last showing (${lastShown.bar}%) and the first frame` : 'no bar');
  figures.slowLinkFirstFrameMs = await page.evaluate('Module.firstFrameMs');
  await close(page);
});

// ---------------------------------------------------------------- a first visit, and offline

// A copy of the site served on its own port, which the checks can turn into "a new build".
async function ownSite(folder) {
  const { spawn } = await import('node:child_process');
  const port = 20000 + Math.floor(Math.random() * 20000);
  const proc = spawn('python3', [process.env.IRONSHIFT_SERVE, folder, '--port', String(port), '--quiet'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  await new Promise((resolve) => proc.stdout.once('data', resolve));
  return { url: `http://127.0.0.1:${port}`, stop: () => proc.kill() };
}

if (wanted('offline') && process.env.IRONSHIFT_SERVE) await step('offline', async () => {
  const siteDir = process.env.IRONSHIFT_SITE;
  const copy = path.join(out, 'site-copy');
  fs.rmSync(copy, { recursive: true, force: true });
  fs.cpSync(siteDir, copy, { recursive: true });
  const server = await ownSite(copy);
  try {
    const context = await browser.createBrowserContext();
    // First visit: nothing cached, what crosses the network counted (the page's and the
    // service worker's, compressed as sent).
    const page = await open('?scene=4&seed=7', { context, base: server.url, before: (p) => p.setCacheEnabled(false) });
    await page.waitForFunction('navigator.serviceWorker.controller !== null', { timeout: 60000 }).catch(() => {});
    const ready = await page.evaluate(async () => {
      const r = await navigator.serviceWorker.ready;
      return !!r.active;
    });
    const pageBytes = await page.evaluate(() => performance.getEntriesByType('resource')
      .reduce((s, e) => s + (e.transferSize || 0), 0) + (performance.getEntriesByType('navigation')[0]?.transferSize || 0));
    const workerBytes = await page.evaluate(() => new Promise((resolve) => {
      const ch = new MessageChannel();
      ch.port1.onmessage = (e) => resolve(e.data);
      navigator.serviceWorker.controller.postMessage({ type: 'transferred' }, [ch.port2]);
      setTimeout(() => resolve(-1), 5000);
    }));
    const bytes = pageBytes + Math.max(0, workerBytes);
    figures.firstVisitBytes = bytes;
    figures.firstVisitPageBytes = pageBytes;
    figures.firstVisitWorkerBytes = workerBytes;
    figures.firstFrameMs = await page.evaluate('Module.firstFrameMs');
    check('the service worker keeps the build', ready);
    check('a first visit transfers at most 3 MB', bytes > 0 && workerBytes >= 0 && bytes <= 3 * 1024 * 1024,
      `${(bytes / 1048576).toFixed(2)} MB (${(pageBytes / 1048576).toFixed(2)} MB the page, ${(workerBytes / 1048576).toFixed(2)} MB the worker)`);
    const version = (await pageState(page)).build;
    await page.close();

    // Second visit with no network: from the splash to level 1 in play, from the copy.
    const offline = await context.newPage();
    await offline.setViewport(desktop);
    await offline.setOfflineMode(true);
    offline.errors = [];
    offline.on('pageerror', (e) => offline.errors.push(e.message));
    const started = Date.now();
    await offline.goto(`${server.url}/?seed=7`).catch(() => {});
    const played = await offline.waitForFunction('window.Module && Module.firstFrameMs > 0', { timeout: 60000 }).then(() => true, () => false);
    figures.offlineFirstFrameMs = played ? Date.now() - started : null;
    let level = null, running = false;
    if (played) {
      // Running: the briefing started the clock (after the cut scene the tutorial holds it again).
      running = await toLevel1(offline, 'offline');
      level = await value(offline, 'static GlobalScripts CurrLevelIndex');
    }
    check('a second visit with no network plays level 1', played && level === 1 && running,
      played ? `level ${level}, ${running ? 'running' : 'not running'}, first frame ${figures.offlineFirstFrameMs} ms after the visit began`
        : 'no first frame: ' + JSON.stringify(await pageState(offline)));
    await offline.close();

    // A new build on the server: the next visit takes it and the old copy goes.
    const build = JSON.parse(fs.readFileSync(path.join(copy, 'build.json'), 'utf8'));
    const next = (BigInt('0x' + build.version) ^ 1n).toString(16).padStart(16, '0');
    build.version = next;
    fs.writeFileSync(path.join(copy, 'build.json'), JSON.stringify(build));
    for (const f of ['build.json.gz', 'build.json.br', 'sw.js.gz', 'sw.js.br']) fs.rmSync(path.join(copy, f), { force: true });
    const sw = fs.readFileSync(path.join(copy, 'sw.js'), 'utf8').replace(version, next);
    fs.writeFileSync(path.join(copy, 'sw.js'), sw);
    const again = await context.newPage();
    await again.setViewport(desktop);
    await again.goto(`${server.url}/?scene=4&seed=7`);
    await again.waitForFunction('window.Module && Module.firstFrameMs > 0', { timeout: 90000 });
    const replaced = await waitUntil(async () => {
      const keys = await again.evaluate(() => caches.keys());
      return keys.length === 1 && keys[0] === `ironshift-${next}`;
    }, 60);
    const keys = await again.evaluate(() => caches.keys());
    check('a new build replaces the old copy', replaced && (await pageState(again)).build === next,
      `caches ${keys.join(', ')}; page on ${(await pageState(again)).build}`);
    await again.close();
    await context.close();
  } finally {
    server.stop();
  }
});

// ---------------------------------------------------------------- frames a second in play

if (wanted('rate')) await step('rate', async () => {
  // A phone page at ratio 3 with the bot playing level 2 (level 1 opens with its cut scene and
  // tutorial): the frame rate once the render scale has settled, and what the canvas and the 3D
  // view draw at.
  const page = await open('?autoplay&level=2&seed=7', { viewport: phone });
  await waitFor(page, 'static TimeController isGamePaused', (v) => v === false, 60);
  await sleep(6000);
  const rate = await page.evaluate(() => new Promise((resolve) => {
    let n = 0;
    const t0 = performance.now();
    function f() {
      n++;
      if (performance.now() - t0 < 6000) requestAnimationFrame(f);
      else resolve(n / ((performance.now() - t0) / 1000));
    }
    requestAnimationFrame(f);
  }));
  const [cw, ch, scale, scene, paused] = await page.evaluate(() => [canvas.width, canvas.height, Module.ironshiftRenderScale,
    JSON.parse(Module.command('scene')).value, JSON.parse(Module.command('static TimeController isGamePaused')).value]);
  const view = [Math.round(cw * scale), Math.round(ch * scale)];
  Object.assign(figures, { phoneFps: rate, canvas: [cw, ch], renderScale: scale, view });
  await shot(page, 'phone-play.png');
  check('the HUD draws at the capped device pixel ratio', cw === Math.round(phone.width * pixelRatioCap) && ch === Math.round(phone.height * pixelRatioCap), `${cw}x${ch}`);
  check('the render scale stays between 0.5 and 1', scale >= 0.5 && scale <= 1, `${scale}`);
  check('the phone page is in play while it is measured', scene === 'Gameplay' && !paused, `${scene}${paused ? ' (paused)' : ''}`);
  goal('a phone page in play runs at 30 frames a second or more', rate >= 30,
    `${rate.toFixed(1)} fps in ${scene}${paused ? ' (paused)' : ''}, canvas ${cw}x${ch}, 3D view ${view.join('x')} (scale ${scale.toFixed(2)})`);
  await close(page);

  // The native game on the same machine, in a window of the browser's 3D view's size, the bot
  // playing the same level: the browser's share of its frame rate.
  const native = process.env.IRONSHIFT_NATIVE;
  if (native) {
    const { spawnSync } = await import('node:child_process');
    // The bot plays the level through (about a minute); its frame rate over the run, of which
    // the start-up is a second or two.
    const dir = fs.mkdtempSync(path.join(out, 'native-'));
    fs.writeFileSync(path.join(dir, 'window.ini'), `fullscreen=0\nwidth=${view[0]}\nheight=${view[1]}\n`);
    const run = spawnSync('xvfb-run', ['-a', '-s', '-screen 0 1920x1080x24', native,
      '--autoplay', '--level', '2', '--seed', '7', '--store', path.join(dir, 'progress.db')],
    { env: { ...process.env, SDL_AUDIODRIVER: 'dummy' }, encoding: 'utf8', timeout: 240000 });
    const log = (run.stdout || '') + (run.stderr || '');
    const m = log.match(/windowed: (\d+) frames in ([\d.]+) s, ([\d.]+) frames a second/);
    const nativeFps = m ? Number(m[3]) : 0;
    figures.nativeFps = nativeFps;
    figures.browserToNative = nativeFps ? rate / nativeFps : null;
    check('the native game reports its frame rate', nativeFps > 0, nativeFps ? '' : 'no native figure: ' + log.slice(-200));
    goal('the browser runs at half the native frame rate or more at the same size', nativeFps > 0 && rate / nativeFps >= 0.5,
      nativeFps ? `${rate.toFixed(1)} / ${nativeFps.toFixed(1)} fps = ${(rate / nativeFps).toFixed(2)}x at ${view.join('x')}` : 'no native figure: ' + log.slice(-200));
  }
});

fs.writeFileSync(path.join(out, 'figures.json'), JSON.stringify(figures, null, 1));
console.log('browser figures: ' + JSON.stringify(figures));

await browser.close();
fs.writeFileSync(path.join(out, 'results.json'), JSON.stringify(results, null, 1));
const checks = results.filter((r) => !r.goal).length;
console.log(`browser checks: ${checks - failures} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
