// The browser checks of the web build, in Debian's chromium-headless-shell on software WebGL
// (SwiftShader), driven by puppeteer-core. Run by scripts/test --web:
//   node browser.mjs SITE_URL OUT_DIR
// Every scene's picture is written to OUT_DIR and probed; then a player's taps from the splash to
// level 1, two fingers at once in play, progress across a reload, the pause on a hidden tab and
// a link opening in a new tab. Exit 0 when every check passed.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const [site, out] = process.argv.slice(2);
const width = 960, height = 540;
fs.mkdirSync(out, { recursive: true });
let failures = 0;
const results = [];

function check(name, ok, detail = '') {
  results.push({ name, ok, detail });
  console.log(`${ok ? 'PASS' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  if (!ok) failures++;
}

// ---------------------------------------------------------------- PNG pixels (8-bit RGB/RGBA)

function decodePng(buf) {
  let pos = 8, w = 0, h = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString('ascii', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      w = data.readUInt32BE(0); h = data.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[data[9]];
      if (data[8] !== 8 || !channels || data[12] !== 0) throw new Error('unexpected PNG format');
    } else if (type === 'IDAT') idat.push(data);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = w * channels, px = Buffer.alloc(w * h * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < h; y++) {
    const f = raw[y * (stride + 1)], line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? line[x - channels] : 0, b = prev[x], c = x >= channels ? prev[x - channels] : 0;
      let p = 0;
      if (f === 1) p = a; else if (f === 2) p = b; else if (f === 3) p = (a + b) >> 1;
      else if (f === 4) { const q = a + b - c, pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - c); p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      line[x] = (line[x] + p) & 255;
    }
    for (let x = 0; x < w; x++) for (let k = 0; k < 3; k++) px[(y * w + x) * 4 + k] = line[x * channels + k];
    prev = line;
  }
  return { w, h, px };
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

async function open(query, { context } = {}) {
  const page = await (context || browser).newPage();
  await page.setViewport({ width, height, hasTouch: true, isMobile: false });
  page.errors = [];
  page.lines = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  page.on('console', (m) => page.lines.push(m.text()));
  const started = Date.now();
  await page.goto(`${site}/${query}`);
  await page.waitForFunction('window.Module && Module.firstFrameMs > 0', { timeout: 90000 });
  page.loadMs = Date.now() - started;
  return page;
}

const command = (page, line) => page.evaluate((l) => JSON.parse(Module.command(l)), line);
const value = async (page, line) => (await command(page, line)).value;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function waitFor(page, what, test, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const v = await value(page, what);
    if (test(v)) return true;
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
      const c = await centre(page, advertClose);
      await page.touchscreen.tap(c.x, c.y);
      await sleep(400);
      closed = true;
    }
    for (const name of inTheWay) {
      const r = await command(page, `active ${name}`);
      if (r.ok && r.value === true && (await page.evaluate((p) => Module.rect(p), name))) {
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
  const c = await centre(page, objectPath);
  await page.touchscreen.tap(c.x, c.y);
  await sleep(150);
}

async function shot(page, file) {
  const buf = await page.screenshot({ type: 'png' });
  fs.writeFileSync(path.join(out, file), buf);
  return decodePng(buf);
}

async function step(name, body) {
  try {
    await body();
  } catch (e) {
    check(name, false, e.message.split('\n')[0]);
  }
}

// ---------------------------------------------------------------- every scene

const only = process.env.IRONSHIFT_WEB_ONLY;
if (!only || only === 'scenes') await step('scenes', async () => {
  // The build list, from the console's answer to a scene it does not have.
  const first = await open('?scene=0&store=:memory:&seed=7');
  const names = (await command(first, 'scene NoSuchScene')).error || '';
  const scenes = (names.match(/the build list: (.*)\)$/) || ['', ''])[1].split(', ').filter(Boolean);
  await first.close();
  check('build list read from the page', scenes.length >= 5, `${scenes.length} scenes`);
  for (let i = 0; i < scenes.length; i++) {
    const page = await open(`?scene=${i}&store=:memory:&seed=7`);
    await sleep(1500);
    const img = await shot(page, `scene-${i}.png`);
    const p = probe(img);
    const name = await value(page, 'scene');
    const ok = img.w === width && p.colours >= 40 && p.darkShare < 0.85 && p.litCells >= 6 && page.errors.length === 0;
    check(`scene ${i} (${name}) draws`, ok,
      `${p.colours} colours, ${(p.darkShare * 100).toFixed(0)}% dark, lit in ${p.litCells}/16 cells` +
      (page.errors.length ? `, errors: ${page.errors.join('; ')}` : ''));
    await page.close();
  }
});

// ---------------------------------------------------------------- a player's taps

if (!only || only === 'taps') await step('taps', async () => {
  const page = await open('?store=:memory:&seed=7');
  check('first frame', page.loadMs < 60000, `${await page.evaluate('Module.firstFrameMs.toFixed(0)')} ms after the page began`);
  check('consent shown on a first launch', await value(page, 'active Consent') === true);

  // A link from a button opens in a new tab, not in the game's.
  const opened = new Promise((resolve) => {
    browser.on('targetcreated', (t) => resolve(t.url()));
    setTimeout(() => resolve(''), 5000);
  });
  await tap(page, 'PrivacyButton');
  const url = await opened;
  check('the privacy link opens in a new tab', /^https?:\/\//.test(url), url || 'no tab');
  check('the game stays in its tab', page.url().startsWith(site));

  await tap(page, 'AcceptButton');
  check('a tap on Accept closes the consent', await waitFor(page, 'active Consent', (v) => v === false, 5));
  check('the splash goes on to the main menu', await waitFor(page, 'scene', (v) => v === 'MainMenu', 15));
  await sleep(500);
  // One tap is one press: SDL's copy of the touch as a mouse click must not count again.
  await tap(page, 'VolumeMinus');
  await sleep(300);
  check('one tap on volume down steps once', await value(page, 'active VolumeBar5') === false &&
    await value(page, 'active VolumeBar4') === true);
  await tap(page, 'VolumePlus');
  await tap(page, 'PlayButton');
  check('Play opens the mode selection', await waitFor(page, 'scene', (v) => v === 'Selection', 10));
  await sleep(500);
  await shot(page, 'selection.png');
  await tap(page, 'NextButton');
  check('Next opens the level panel', await waitFor(page, 'active LevelPanel', (v) => v === true, 5));
  await sleep(500);
  await tap(page, 'Level1');
  await tap(page, 'PlayButton');
  check('Play loads the garage', await waitFor(page, 'scene', (v) => v === 'Garage', 20));
  await sleep(800);
  await tap(page, 'SelectButton');
  check('Select starts level 1', await waitFor(page, 'scene', (v) => v === 'Gameplay', 20));
  await waitFor(page, 'active StartButton', (v) => v === true, 10);
  await sleep(500);
  await tap(page, 'StartButton');
  check('the briefing starts the clock', await waitFor(page, 'static TimeController isGamePaused', (v) => v === false, 5));
  await sleep(500);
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
  await page.close();
});

// ---------------------------------------------------------------- two fingers at once

if (!only || only === 'fingers') await step('fingers', async () => {
  // Level 2 opens with the robot at its start once the briefing is started (level 1 opens with
  // its cut scene and tutorial).
  const page = await open('?scene=1&store=:memory:&seed=7');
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
  await page.close();
});

// ---------------------------------------------------------------- progress across a reload

if (!only || only === 'reload') await step('reload', async () => {
  const context = await browser.createBrowserContext();  // a fresh IndexedDB
  const page = await open('?seed=7', { context });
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
  await context.close();
});

// ---------------------------------------------------------------- gameplay frames a second

if (!only || only === 'fps') await step('fps', async () => {
  // The page as a first visit fetches it: a fresh context, no cache.
  const context = await browser.createBrowserContext();
  const fresh = await context.newPage();
  await fresh.setCacheEnabled(false);
  await fresh.goto(`${site}/?scene=4&store=:memory:&seed=7`);
  await fresh.waitForFunction('window.Module && Module.firstFrameMs > 0', { timeout: 90000 });
  const page = fresh;
  await sleep(1000);
  const fps = await page.evaluate(() => new Promise((resolve) => {
    let n = 0;
    const t0 = performance.now();
    function f() {
      n++;
      if (performance.now() - t0 < 5000) requestAnimationFrame(f);
      else resolve(n / ((performance.now() - t0) / 1000));
    }
    requestAnimationFrame(f);
  }));
  const bytes = await fresh.evaluate(() => performance.getEntriesByType('resource')
    .reduce((s, e) => s + (e.transferSize || e.encodedBodySize || 0), 0) +
    (performance.getEntriesByType('navigation')[0]?.transferSize || 0));
  check('gameplay runs', fps > 1, `${fps.toFixed(1)} frames a second at ${width}x${height}`);
  check('the page is at most 15 MB', bytes <= 15 * 1024 * 1024, `${(bytes / 1048576).toFixed(2)} MB transferred`);
  const firstFrameMs = await page.evaluate('Module.firstFrameMs');
  fs.writeFileSync(path.join(out, 'figures.json'), JSON.stringify({ fps, bytes, firstFrameMs }, null, 1));
  await shot(page, 'gameplay.png');
  await context.close();
});

await browser.close();
fs.writeFileSync(path.join(out, 'results.json'), JSON.stringify(results, null, 1));
console.log(`browser checks: ${results.length - failures} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
