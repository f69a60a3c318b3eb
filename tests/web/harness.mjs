// What a browser test of the web game stands on: the page served by scripts/serve-web, a
// headless Chromium (WebGL 2 through SwiftShader) in a landscape phone screen with touch,
// and a player's view of the screen through the page's Module.probe()
// (src/client/web/PageProbe.h).
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { readPng } from './png.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const root = join(here, '..', '..');
export const build = process.env.ZEDTOWN_WEB_BUILD || join(root, 'build-web');
export const shots = process.env.ZEDTOWN_WEB_SHOTS || join(tmpdir(), 'zedtown-web-shots');
// A phone held sideways: 844 x 390 CSS pixels at twice the density.
export const PHONE = { width: 844, height: 390 };
export const SCALE = 2;

export function figure(text) { console.log(`figure: ${text}`); }

// scripts/serve-web on a free port: { server, base } once it listens.
export async function startServer() {
  const server = spawn(join(root, 'scripts', 'serve-web'), ['--port', '0', '--dir', build],
    { stdio: ['ignore', 'ignore', 'pipe'] });
  const base = await new Promise((resolve, reject) => {
    let seen = '';
    const timer = setTimeout(() => reject(new Error(`serve-web did not start: ${seen}`)), 15000);
    server.stderr.on('data', (chunk) => {
      seen += chunk;
      const m = /on this machine: (http:\/\/127\.0\.0\.1:\d+\/)/.exec(seen);
      if (m) { clearTimeout(timer); resolve(m[1]); }
    });
    server.on('exit', (code) => { clearTimeout(timer); reject(new Error(`serve-web exited (${code}): ${seen}`)); });
  });
  return { server, base };
}

export function launchBrowser() {
  return chromium.launch({
    executablePath: process.env.ZEDTOWN_CHROMIUM || 'chromium',
    // No name resolves but this machine's: nothing the page opens can leave it.
    args: ['--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1', '--dns-prefetch-disable',
      ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
  });
}

// A phone of its own (its own storage): `initScript` runs in each page before the page's own.
export async function newPhone(browser, base, initScript) {
  const context = await browser.newContext({ viewport: PHONE, deviceScaleFactor: SCALE, isMobile: true, hasTouch: true });
  // Nothing outside the page is fetched: any other address is answered here.
  await context.route((url) => !url.href.startsWith(base), (route) =>
    route.fulfill({ status: 200, contentType: 'text/html', body: '<title>elsewhere</title>' }));
  if (initScript) await context.addInitScript(initScript);
  return context;
}

// A player's hands and eyes on one page of the game. `errors` collects what the page raised.
export function player(page) {
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(`console: ${m.text()}`); });
  const probe = () => page.evaluate(() => (window.Module && Module.probe ? Module.probe() : null));
  const until = async (what, check, timeoutMs = 20000) => {
    const end = Date.now() + timeoutMs;
    while (Date.now() < end) {
      const last = await check();
      if (last) return last;
      await page.waitForTimeout(100);
    }
    return assert.fail(`timed out waiting for ${what}`);
  };
  const textOf = (p, name) => (p.texts.find((t) => t.name === name) || {}).text;
  const frames = () => page.evaluate(() => Module.frames.count);
  return {
    page, errors, probe, until, textOf, frames,
    // The main menu, its first frames drawn.
    async openMenu(base) {
      await page.goto(`${base}zedtown.html`);
      return until('the main menu', async () => {
        const p = await probe();
        return p && p.scene.index === 0 && textOf(p, 'goldUI') !== undefined && (await frames()) >= 3 && p;
      }, 60000);
    },
    async tapButton(name) {
      const p = await probe();
      const button = p.buttons.find((b) => b.name === name && b.pressable);
      assert.ok(button, `no pressable ${name} on the screen (${p.buttons.map((b) => b.name).join(', ')})`);
      await page.touchscreen.tap(button.rect[0] + button.rect[2] / 2, button.rect[1] + button.rect[3] / 2);
    },
    async inScene(index, what) {
      return until(what || `scene ${index}`, async () => {
        const p = await probe();
        return p && p.scene.index === index && p;
      });
    },
    async shot(name) {
      const file = join(shots, `${name}.png`);
      await page.screenshot({ path: file });
      return readPng(readFileSync(file));
    },
  };
}
