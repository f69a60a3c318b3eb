// What a browser test of the web game (and bench/web-load.mjs) stands on: the page served
// by scripts/serve-web, a headless Chromium (WebGL 2 through SwiftShader) in a landscape
// phone screen with touch, and a player's view of the screen through the page's
// Module.probe() (src/client/web/PageProbe.h): ways to wait for it, read it, tap and drag.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { mkdirSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { readPng } from './png.mjs';

export const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const build = process.env.ZEDTOWN_WEB_BUILD || join(root, 'build-web');
export const shots = process.env.ZEDTOWN_WEB_SHOTS || join(tmpdir(), 'zedtown-web-shots');
// A phone held sideways: 844 x 390 CSS pixels at twice the density.
export const PHONE = { width: 844, height: 390 };
export const SCALE = 2;

export function figure(text) { console.log(`figure: ${text}`); }

// scripts/serve-web on `dir`; port 0 takes any free one. Resolves to { base, port, stop }.
export async function serve(dir = build, port = 0) {
  const server = spawn(join(root, 'scripts', 'serve-web'), ['--port', String(port), '--dir', dir],
    { stdio: ['ignore', 'ignore', 'pipe'] });
  const base = await new Promise((resolve, reject) => {
    let seen = '';
    const timer = setTimeout(() => reject(new Error(`serve-web did not start: ${seen}`)), 15000);
    server.stderr.on('data', (chunk) => {
      if (process.env.ZEDTOWN_WEB_DEBUG) process.stderr.write(`${Date.now()} ${chunk}`);
      seen += chunk;
      const m = /on this machine: (http:\/\/127\.0\.0\.1:\d+\/)/.exec(seen);
      if (m) { clearTimeout(timer); resolve(m[1]); }
    });
    server.on('exit', (code) => { clearTimeout(timer); reject(new Error(`serve-web exited (${code}): ${seen}`)); });
  });
  return {
    base,
    port: Number(new URL(base).port),
    async stop() {
      if (server.exitCode !== null || server.signalCode !== null) return;
      const exited = once(server, 'exit');
      server.kill('SIGTERM');
      await exited;
    },
  };
}

// `args`: more of Chromium's switches (bench/web-fps.mjs picks its GL with them).
export function launch(args = []) {
  return chromium.launch({
    executablePath: process.env.ZEDTOWN_CHROMIUM || 'chromium',
    // No name resolves but this machine's: nothing the page opens can leave it.
    args: ['--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', ...args,
      '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1', '--dns-prefetch-disable',
      ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
  });
}

// A phone of its own (its own storage) whose pages can reach only `base`; `init` runs in
// every page before the page's own scripts; `options` adds to the context's settings.
export async function phoneContext(browser, base, init, options = {}) {
  const context = await browser.newContext({
    viewport: PHONE, deviceScaleFactor: SCALE, isMobile: true, hasTouch: true, ...options,
  });
  await context.route((url) => !url.href.startsWith(base), (route) =>
    route.fulfill({ status: 200, contentType: 'text/html', body: '<title>elsewhere</title>' }));
  if (init) await context.addInitScript(init);
  return context;
}

// Uncaught errors of the page, collected as they come; with `consoleErrors`, what the page
// logs as an error too.
export function watchErrors(page, { consoleErrors = false } = {}) {
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  if (consoleErrors) page.on('console', (m) => { if (m.type() === 'error') errors.push(`console: ${m.text()}`); });
  return errors;
}

export const probe = (page) => page.evaluate(() => (window.Module && Module.probe ? Module.probe() : null));
// Frames the game has drawn since the page loaded.
export const frames = (page) => page.evaluate(() => Module.frames.count);
export const textOf = (p, name) => (p.texts.find((t) => t.name === name) || {}).text;
export const centre = (rect) => ({ x: rect[0] + rect[2] / 2, y: rect[1] + rect[3] / 2 });

export const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function until(what, check, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    const got = await check();
    if (got) return got;
    await pause(100);
  }
  assert.fail(`timed out waiting for ${what}`);
}

export async function tapButton(page, name) {
  const p = await probe(page);
  const button = p.buttons.find((b) => b.name === name && b.pressable);
  assert.ok(button, `no pressable ${name} on the screen (${p.buttons.map((b) => b.name).join(', ')})`);
  const at = centre(button.rect);
  await page.touchscreen.tap(at.x, at.y);
}

// The screen as a PNG ({ width, height, channels, data }), kept in `shots` as `name`.png.
export async function shot(page, name) {
  mkdirSync(shots, { recursive: true });
  const file = join(shots, `${name}.png`);
  await page.screenshot({ path: file });
  return readPng(readFileSync(file));
}

// The main menu with its gold and Play button, at least `minFrames` of the game's frames drawn.
export const mainMenu = (page, timeoutMs = 60000, minFrames = 0) => until('the main menu', async () => {
  const p = await probe(page);
  return p && p.scene.index === 0 && p.buttons.some((b) => b.name === 'PlayButton') &&
    textOf(p, 'goldUI') !== undefined && (minFrames === 0 || (await frames(page)) >= minFrames) && p;
}, timeoutMs);

// The page opened afresh at `base`, to its main menu with its first frames drawn.
export async function openMenu(page, base) {
  await page.goto(`${base}zedtown.html`);
  return mainMenu(page, 60000, 3);
}

export const inScene = (page, index, what) => until(what || `scene ${index}`, async () => {
  const p = await probe(page);
  return p && p.scene.index === index && p;
});

export const levelOne = (page) => until('level 1 with its HUD', async () => {
  const p = await probe(page);
  return p && p.scene.index === 1 && textOf(p, 'zombieLeftUI') !== undefined &&
    p.buttons.some((b) => b.name === 'FireButton' && b.pressable) && p;
});

// A screen that opens with an interstitial (the level list): its Close pressed once the
// countdown lets it, or nothing when none comes.
export async function closeAd(page) {
  let close;
  try {
    close = await until('an ad\'s Close', async () => {
      const p = await probe(page);
      return p.buttons.find((b) => b.name === 'AdClose' && b.pressable);
    }, 12000);
  } catch (e) {
    return;
  }
  const at = { x: close.rect[0] + close.rect[2] / 2, y: close.rect[1] + close.rect[3] / 2 };
  await page.touchscreen.tap(at.x, at.y);
  await until('the ad to close', async () => !(await probe(page)).buttons.some((b) => b.name === 'AdClose' || b.name === 'AdSkip') || null);
}

// The WebGL state the page answers reads of from its own copy (src/client/web/GlStateCache.cpp):
// { kept: whether the copy answers, drift: [{ name, page, context }] where it differs from
// the context's own state }.
export const glStateCopy = (page) => page.evaluate(() => {
  const gl = Module.ctx;
  const own = WebGL2RenderingContext.prototype.getParameter;
  const names = {
    SCISSOR_BOX: 0x0C10, BLEND_SRC_RGB: 0x80C9, BLEND_DST_RGB: 0x80C8, BLEND_SRC_ALPHA: 0x80CB,
    BLEND_DST_ALPHA: 0x80CA, BLEND_EQUATION_RGB: 0x8009, BLEND_EQUATION_ALPHA: 0x883D,
  };
  const text = (v) => (v && v.length !== undefined ? Array.from(v).join(',') : String(v));
  const drift = Object.entries(names).map(([name, id]) => ({ name, page: text(gl.getParameter(id)), context: text(own.call(gl, id)) }))
    .filter((d) => d.page !== d.context);
  return { kept: gl.getParameter !== own, drift };
});

// One finger drawn across the screen, as a player turns the view (`cdp`: the page's
// DevTools session, for touch moves).
export async function drag(page, cdp, from, dx, dy, steps = 6) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: from.x, y: from.y }] });
  for (let i = 1; i <= steps; ++i) {
    await cdp.send('Input.dispatchTouchEvent',
      { type: 'touchMove', touchPoints: [{ x: from.x + (dx * i) / steps, y: from.y + (dy * i) / steps }] });
    await page.waitForTimeout(20);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForTimeout(60);
}

// The nearest of the probe's `kind` ('zombies' or 'humans') brought under the crosshair by
// dragging, the view turning by what the last drag did, measured; the view sweeps round
// while none is in view. Returns where it ended, or null.
export async function aimAt(page, cdp, kind) {
  const mid = { x: PHONE.width / 2, y: PHONE.height / 2 };
  // Drags start on the empty right half of the screen, above the buttons.
  const from = { x: PHONE.width * 0.7, y: PHONE.height * 0.35 };
  const nearest = (p) => p[kind].filter((t) => t.inView)
    .sort((a, b) => Math.hypot(a.x - mid.x, a.y - mid.y) - Math.hypot(b.x - mid.x, b.y - mid.y))[0];
  let gain = -0.8; // screen pixels a target moves per pixel dragged
  for (let i = 0; i < 24; ++i) {
    const t = nearest(await probe(page));
    if (!t) { await drag(page, cdp, from, -150, 0); continue; }
    const ex = t.x - mid.x, ey = t.y - mid.y;
    if (Math.hypot(ex, ey) < 3) return t;
    const dx = Math.max(-120, Math.min(120, ex / -gain)), dy = Math.max(-120, Math.min(120, ey / -gain));
    await drag(page, cdp, from, dx, dy);
    const moved = nearest(await probe(page));
    if (moved && Math.abs(dx) > 8) {
      const g = (moved.x - t.x) / dx;
      if (g < -0.2 && g > -3) gain = g;
    }
  }
  return nearest(await probe(page)) || null;
}
