// The web game as a player meets it on a phone: a landscape phone screen with touch, in
// headless Chromium (WebGL 2 through SwiftShader), the page served by scripts/serve-web.
// The tests run in order on one page: menu, level 1, a shot, a reload.
//
// The page's Module.probe() tells where each button and label is and where the zombies
// stand on the screen (src/client/web/PageProbe.h); the tests tap and drag there as a
// finger would, and read the HUD from it.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { colourCount, readPng } from './png.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..', '..');
const build = process.env.ZEDTOWN_WEB_BUILD || join(root, 'build-web');
const shots = process.env.ZEDTOWN_WEB_SHOTS || join(tmpdir(), 'zedtown-web-shots');
// A phone held sideways: 844 x 390 CSS pixels at twice the density.
const PHONE = { width: 844, height: 390 };
const SCALE = 2;

let server, browser, context, page, cdp, base;
const pageErrors = [];

function figure(text) { console.log(`figure: ${text}`); }

async function startServer() {
  server = spawn(join(root, 'scripts', 'serve-web'), ['--port', '0', '--dir', build],
    { stdio: ['ignore', 'ignore', 'pipe'] });
  return new Promise((resolve, reject) => {
    let seen = '';
    const timer = setTimeout(() => reject(new Error(`serve-web did not start: ${seen}`)), 15000);
    server.stderr.on('data', (chunk) => {
      seen += chunk;
      const m = /on this machine: (http:\/\/127\.0\.0\.1:\d+\/)/.exec(seen);
      if (m) { clearTimeout(timer); resolve(m[1]); }
    });
    server.on('exit', (code) => { clearTimeout(timer); reject(new Error(`serve-web exited (${code}): ${seen}`)); });
  });
}

const probe = () => page.evaluate(() => window.Module && Module.probe ? Module.probe() : null);

async function until(what, check, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  let last;
  while (Date.now() < end) {
    last = await check();
    if (last) return last;
    await page.waitForTimeout(100);
  }
  assert.fail(`timed out waiting for ${what}`);
}

// The state of the page's audio context (SDL's), or 'none' before the game opened it.
const audioState = () => page.evaluate(() =>
  (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));

const textOf = (p, name) => (p.texts.find((t) => t.name === name) || {}).text;
const centre = (rect) => ({ x: rect[0] + rect[2] / 2, y: rect[1] + rect[3] / 2 });

async function shot(name) {
  const file = join(shots, `${name}.png`);
  await page.screenshot({ path: file });
  return readPng(readFileSync(file));
}

async function tapButton(name) {
  const p = await probe();
  const button = p.buttons.find((b) => b.name === name && b.pressable);
  assert.ok(button, `no pressable ${name} on the screen (${p.buttons.map((b) => b.name).join(', ')})`);
  const at = centre(button.rect);
  await page.touchscreen.tap(at.x, at.y);
}

// One finger drawn across the screen, as a player turns the view.
async function drag(from, dx, dy, steps = 6) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: from.x, y: from.y }] });
  for (let i = 1; i <= steps; ++i) {
    await cdp.send('Input.dispatchTouchEvent',
      { type: 'touchMove', touchPoints: [{ x: from.x + (dx * i) / steps, y: from.y + (dy * i) / steps }] });
    await page.waitForTimeout(20);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForTimeout(60);
}

// The zombie nearest the crosshair, brought under it by dragging: the view turns by what
// a drag did the last time, measured, until the zombie sits within a few pixels.
async function aimAtZombie() {
  const mid = { x: PHONE.width / 2, y: PHONE.height / 2 };
  // Drags that turn the view start on the empty right half of the screen, above the buttons.
  const from = { x: PHONE.width * 0.7, y: PHONE.height * 0.35 };
  const nearest = (p) => p.zombies.filter((z) => z.inView)
    .sort((a, b) => Math.hypot(a.x - mid.x, a.y - mid.y) - Math.hypot(b.x - mid.x, b.y - mid.y))[0];
  let gain = -0.8; // screen pixels a zombie moves per pixel dragged (the view turns with the finger)
  for (let i = 0; i < 12; ++i) {
    const z = nearest(await probe());
    assert.ok(z, 'no zombie in view');
    const ex = z.x - mid.x, ey = z.y - mid.y;
    if (Math.hypot(ex, ey) < 3) return z;
    const dx = Math.max(-120, Math.min(120, ex / -gain)), dy = Math.max(-120, Math.min(120, ey / -gain));
    await drag(from, dx, dy);
    const moved = nearest(await probe());
    // The measured response, when the drag was long enough to tell it from the walk.
    if (moved && Math.abs(dx) > 8) {
      const g = (moved.x - z.x) / dx;
      if (g < -0.2 && g > -3) gain = g;
    }
  }
  return nearest(await probe());
}

before(async () => {
  mkdirSync(shots, { recursive: true });
  base = await startServer();
  browser = await chromium.launch({
    executablePath: process.env.ZEDTOWN_CHROMIUM || 'chromium',
    // No name resolves but this machine's: nothing the page opens can leave it.
    args: ['--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1', '--dns-prefetch-disable',
      ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
  });
  context = await browser.newContext({ viewport: PHONE, deviceScaleFactor: SCALE, isMobile: true, hasTouch: true });
  // Nothing outside the page is fetched: any other address is answered here.
  await context.route((url) => !url.href.startsWith(base), (route) =>
    route.fulfill({ status: 200, contentType: 'text/html', body: '<title>elsewhere</title>' }));
  page = await context.newPage();
  cdp = await context.newCDPSession(page);
  page.on('pageerror', (e) => pageErrors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') pageErrors.push(`console: ${m.text()}`); });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill('SIGTERM');
});

test('the page loads and draws the main menu', async () => {
  const types = {};
  page.on('response', (r) => { types[new URL(r.url()).pathname] = r.headers()['content-type']; });
  await page.goto(`${base}zedtown.html`);
  const menu = await until('the main menu', async () => {
    const p = await probe();
    return p && p.scene.index === 0 && p.buttons.some((b) => b.name === 'PlayButton') &&
      (await page.evaluate(() => Module.frames.count)) >= 3 && p;
  }, 60000);
  assert.equal(types['/zedtown.wasm'], 'application/wasm');
  assert.deepEqual(menu.screen, [PHONE.width, PHONE.height], 'the game sees the whole page');
  assert.equal(await page.locator('#loading').isVisible(), false, 'the loading screen has gone');
  assert.deepEqual(pageErrors, [], 'the page raised no error');

  const png = await shot('1-main-menu');
  assert.equal(png.width, PHONE.width * SCALE, 'the canvas is drawn at the screen\'s density');
  const play = menu.buttons.find((b) => b.name === 'PlayButton').rect.map((v) => v * SCALE);
  assert.ok(colourCount(png) > 200, 'the menu is a picture, not a blank canvas');
  assert.ok(colourCount(png, { x: play[0], y: play[1], width: play[2], height: play[3] }) > 8,
    'the Play button is drawn with its label');

  const ready = await page.evaluate(() => Module.frames.firstAt);
  figure(`load to main menu: ${Math.round(ready)} ms (first frame drawn, from navigation start)`);
  const sizes = ['zedtown.wasm', 'zedtown.data', 'zedtown.js', 'zedtown.html'].map((f) => {
    const bytes = readFileSync(join(build, f));
    return { f, raw: bytes.length, gz: gzipSync(bytes, { level: 9 }).length };
  });
  figure(`download: ${sizes.map((s) => `${s.f} ${(s.gz / 1024).toFixed(0)} KiB gz (${(s.raw / 1024).toFixed(0)} KiB)`).join(', ')}; ` +
    `total ${(sizes.reduce((a, s) => a + s.gz, 0) / 1048576).toFixed(2)} MiB gz`);
});

test('the canvas follows a rotation of the phone', async () => {
  await page.setViewportSize({ width: PHONE.height, height: PHONE.width });
  await until('the portrait size', async () => {
    const p = await probe();
    return p.screen[0] === PHONE.height && p.screen[1] === PHONE.width;
  });
  assert.equal(await page.locator('#turn').isVisible(), true, 'portrait asks to turn the phone');
  await shot('2-portrait');
  await page.setViewportSize(PHONE);
  await until('the landscape size again', async () => {
    const p = await probe();
    return p.screen[0] === PHONE.width && p.screen[1] === PHONE.height;
  });
  assert.equal(await page.locator('#turn').isVisible(), false);
});

test('a tap on Play starts level 1 with 5 humans and 5 zombies', async () => {
  await tapButton('PlayButton');
  const level = await until('level 1 with its HUD', async () => {
    const p = await probe();
    return p && p.scene.index === 1 && textOf(p, 'zombieLeftUI') !== undefined && p;
  });
  assert.equal(textOf(level, 'humanLeftUI'), '5');
  assert.equal(textOf(level, 'zombieLeftUI'), '5');
  assert.ok(level.buttons.some((b) => b.name === 'FireButton' && b.pressable), 'the fire button is there');
  // (Headless Chromium lets any page play sound, so the wait for the first touch is not seen
  // here: only that the game's sound runs.)
  assert.equal(await until('the sound to start', async () => (await audioState()) === 'running' && 'running'),
    'running', 'the sound plays');
  await page.waitForTimeout(500);
  await shot('3-level-1');

  // Frame cost while the level plays: the game's own work per frame, and the frames the
  // browser managed (SwiftShader draws on the CPU here; a phone's GPU does it apart).
  const a = await page.evaluate(() => ({ ...Module.frames, t: performance.now() }));
  await page.waitForTimeout(3000);
  const b = await page.evaluate(() => ({ ...Module.frames, t: performance.now() }));
  const frames = b.count - a.count;
  figure(`level 1 frame: ${((b.busyMs - a.busyMs) / Math.max(1, frames)).toFixed(1)} ms of game work per frame, ` +
    `${(frames / ((b.t - a.t) / 1000)).toFixed(1)} frames/s (headless Chromium, SwiftShader, ${PHONE.width * SCALE}x${PHONE.height * SCALE})`);
});

let goldAfterKill;

test('a tap on fire with the view on a zombie changes the zombie counter', async () => {
  const before = await probe();
  assert.equal(textOf(before, 'zombieLeftUI'), '5');
  const gold = Number(textOf(before, 'goldUI'));
  let after = before;
  for (let attempt = 0; attempt < 4 && textOf(after, 'zombieLeftUI') === '5'; ++attempt) {
    const z = await aimAtZombie();
    if (attempt === 0) await shot('4-aimed');
    assert.ok(z && Math.hypot(z.x - PHONE.width / 2, z.y - PHONE.height / 2) < 12, 'the view is on a zombie');
    await tapButton('FireButton');
    try {
      after = await until('the zombie counter to change', async () => {
        const p = await probe();
        return textOf(p, 'zombieLeftUI') !== '5' && p;
      }, 3000);
    } catch (e) {
      after = await probe(); // a miss (the zombie stepped aside): aim again
    }
  }
  assert.equal(textOf(after, 'zombieLeftUI'), '4');
  await shot('5-after-the-shot');
  goldAfterKill = Number(textOf(after, 'goldUI'));
  assert.ok(goldAfterKill > gold, `the kill earned gold (${gold} -> ${goldAfterKill})`);
});

test('after a reload of the page the gold is still there', async () => {
  assert.ok(goldAfterKill > 0, 'needs the gold of the shot before');
  await until('the save to reach the browser\'s storage', () => page.evaluate(() => !Module.savesPending()));
  await page.reload();
  const menu = await until('the main menu after the reload', async () => {
    const p = await probe();
    return p && p.scene.index === 0 && textOf(p, 'goldUI') !== undefined && p;
  }, 60000);
  assert.equal(Number(textOf(menu, 'goldUI')), goldAfterKill);
  await shot('6-menu-after-reload');
  assert.deepEqual(pageErrors, [], 'the page raised no error');
  writeFileSync(join(shots, 'probe-after-reload.json'), JSON.stringify(menu, null, 1));
});

test('Rate opens the game\'s store page in a new tab and the game goes on', async () => {
  // What the page asks of the browser, seen on its way. (The store's address is an app
  // address, market:, which only a phone's browser hands on; here the tab stays blank.)
  await page.evaluate(() => {
    const open = window.open;
    window.opened = [];
    window.open = function (address, ...rest) {
      const tab = open.call(this, address, ...rest);
      window.opened.push({ address: String(address), target: rest[0], tab });
      return tab;
    };
  });
  await tapButton('RateButton');
  await until('a new tab', () => page.evaluate(() => window.opened.length > 0));
  const opened = await page.evaluate(() => window.opened.map((o) => ({
    address: o.address, target: o.target, tab: !!o.tab, linked: !!(o.tab && o.tab.opener),
  })));
  assert.equal(opened.length, 1, 'one tab');
  assert.match(opened[0].address, /^(https?|market):/, 'the store page');
  assert.equal(opened[0].target, '_blank');
  assert.equal(opened[0].tab, true, 'the browser opened it');
  assert.equal(opened[0].linked, false, 'the new tab cannot reach the game');
  await page.evaluate(() => window.opened.forEach((o) => o.tab && o.tab.close()));
  assert.equal((await probe()).scene.index, 0, 'still on the main menu');
  const count = await page.evaluate(() => Module.frames.count);
  await until('more frames', async () => (await page.evaluate(() => Module.frames.count)) > count + 5);
});
