// The web game as an installed app: after one visit it starts and plays with no network,
// and a rebuilt game replaces the kept one whole (a half-uploaded one not at all). The
// site is a copy of the build folder, so the tests can rebuild it (scripts/stamp-web on a
// changed page) without touching the real one.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  build, figure, launch, levelOne, mainMenu, phoneContext, probe, root, serve, tapButton, textOf, until, watchErrors,
} from './support.mjs';

let site, server, browser, context, page, errors;

// The build that serves the page, as its worker tells it; null while no worker controls it.
const servingBuild = (p) => p.evaluate(() => new Promise((resolve) => {
  const worker = navigator.serviceWorker.controller;
  if (!worker) { resolve(null); return; }
  navigator.serviceWorker.addEventListener('message', (e) => resolve(e.data), { once: true });
  worker.postMessage('zedtown-build');
  setTimeout(() => resolve(null), 3000);
}));

const cacheNames = (p) => p.evaluate(() => caches.keys());

// The save folder's files and their bytes (hex), as the game sees them.
const saveFiles = (p) => p.evaluate(() => {
  const files = {};
  (function walk(dir) {
    for (const name of FS.readdir(dir)) {
      if (name === '.' || name === '..') continue;
      const path = `${dir}/${name}`;
      if (FS.isDir(FS.stat(path).mode)) walk(path);
      else files[path] = Array.from(FS.readFile(path), (b) => b.toString(16).padStart(2, '0')).join('');
    }
  })('/save');
  return files;
});

before(async () => {
  site = mkdtempSync(join(tmpdir(), 'zedtown-offline-'));
  cpSync(build, site, { recursive: true });
  server = await serve(site);
  browser = await launch();
  context = await phoneContext(browser, server.base);
  page = await context.newPage();
  errors = watchErrors(page);
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
  if (site) rmSync(site, { recursive: true, force: true });
});

let firstBuild;

test('after one visit the game starts and plays with no network', async () => {
  const t0 = Date.now();
  await page.goto(`${server.base}zedtown.html`);
  await mainMenu(page);
  const kept = await until('the worker to control the page', () => servingBuild(page), 60000);
  firstBuild = kept.build;
  figure(`first visit to a page the worker controls: ${Date.now() - t0} ms`);
  assert.deepEqual(await cacheNames(page), [kept.cache]);
  const sizes = await page.evaluate(async (name) => {
    const cache = await caches.open(name);
    const out = {};
    for (const request of await cache.keys()) {
      out[new URL(request.url).pathname.slice(1)] = (await (await cache.match(request)).arrayBuffer()).byteLength;
    }
    return out;
  }, kept.cache);
  assert.deepEqual(Object.keys(sizes).sort(), ['index.html', 'manifest.webmanifest', 'zedtown-192.png',
    'zedtown-512.png', 'zedtown.data', 'zedtown.html', 'zedtown.js', 'zedtown.wasm']);
  for (const [name, bytes] of Object.entries(sizes)) {
    assert.equal(bytes, readFileSync(join(site, name)).length, `${name} is kept whole`);
  }
  figure(`offline cache ${kept.cache}: ${Object.keys(sizes).length} files, ` +
    `${(Object.values(sizes).reduce((a, b) => a + b, 0) / 1048576).toFixed(2)} MiB`);

  // Level 1 once, so there is progress to find again.
  await tapButton(page, 'PlayButton');
  await levelOne(page);
  await until('the save to reach the browser\'s storage',
    () => page.evaluate(() => Module.savesStored > 0 && !Module.savesPending()));
  const saved = await saveFiles(page);
  assert.ok(Object.keys(saved).length > 0, 'the game saved something');

  // The offline switch covers the page; the worker's own fetches would still reach a
  // running server, so it goes too.
  await context.setOffline(true);
  await server.stop();
  const t1 = Date.now();
  await page.reload();
  const menu = await mainMenu(page);
  figure(`offline reload to the main menu: ${Date.now() - t1} ms`);
  assert.equal((await servingBuild(page)).build, firstBuild);
  assert.deepEqual(await saveFiles(page), saved, 'the save is still there');
  assert.equal(textOf(menu, 'goldUI'), '0');
  await tapButton(page, 'PlayButton');
  const level = await levelOne(page);
  assert.equal(textOf(level, 'zombieLeftUI'), '5');
  const frames = await page.evaluate(() => Module.frames.count);
  await until('the level to play on', async () => (await page.evaluate(() => Module.frames.count)) > frames + 30);
  assert.deepEqual(errors, [], 'the page raised no error');
});

test('a rebuilt game replaces the kept one whole once no page runs the old one, a half one never', async () => {
  // A phone that was never offline, on the site as the first test found it.
  server = await serve(site);
  context = await phoneContext(browser, server.base);
  page = await context.newPage();
  errors = watchErrors(page);
  await page.goto(`${server.base}zedtown.html`);
  await mainMenu(page);
  const old = await until('the worker to control the page', () => servingBuild(page), 60000);
  assert.equal(old.build, firstBuild, 'the same files give the same build');

  const stamp = () => execFileSync(join(root, 'scripts', 'stamp-web'), [site], { stdio: 'ignore' });
  const registration = await page.evaluateHandle(() => navigator.serviceWorker.getRegistration());
  // The check a browser makes on its own at the next start, asked for now, until the new
  // worker's install has ended one way or the other. (Chromium holds the first check of a
  // new registration for about a minute.)
  const checkForUpdate = async () => {
    await page.evaluate((r) => r.update(), registration);
    await until('the new worker\'s install to end',
      () => page.evaluate((r) => !r.installing, registration), 60000);
  };

  // A rebuild that is only half on the server (an icon missing): the new worker never
  // takes over and leaves no cache behind.
  appendFileSync(join(site, 'zedtown.html'), '\n<!-- half rebuilt -->\n');
  stamp();
  const icon = readFileSync(join(site, 'zedtown-512.png'));
  rmSync(join(site, 'zedtown-512.png'));
  const t0 = Date.now();
  await checkForUpdate();
  figure(`first update check of the registration: ${Date.now() - t0} ms`);
  assert.equal(await page.evaluate((r) => r.waiting, registration), null, 'nothing waits to take over');
  assert.deepEqual(await cacheNames(page), [old.cache], 'only the old build is kept');
  writeFileSync(join(site, 'zedtown-512.png'), icon);

  // The whole rebuild: installed beside the old build.
  appendFileSync(join(site, 'zedtown.html'), '\n<!-- rebuilt -->\n');
  stamp();
  const t1 = Date.now();
  await checkForUpdate();
  figure(`update check to the new build installed beside the old: ${Date.now() - t1} ms`);
  assert.equal(await page.evaluate((r) => r.waiting && r.waiting.state, registration), 'installed');
  // While the old build's page is open, it and everything it loads stay the old build.
  const names = await cacheNames(page);
  assert.equal(names.length, 2, `both builds kept meanwhile (${names})`);
  assert.equal((await servingBuild(page)).build, firstBuild);
  assert.doesNotMatch(await page.evaluate(() => fetch('zedtown.html').then((r) => r.text())), /rebuilt/);

  // The last page of the old build closes: the new worker takes over and drops the old cache.
  await page.close();
  // (The half build's worker is still about, as redundant.)
  const worker = await until('the new worker to take over', async () => {
    for (const w of context.serviceWorkers()) {
      const state = await w.evaluate(() => ({ build: BUILD, state: self.serviceWorker.state })).catch(() => null);
      if (state && state.build !== firstBuild && state.state === 'activated') return state;
    }
    return null;
  }, 30000);
  page = await context.newPage();
  errors = watchErrors(page);
  await page.goto(`${server.base}zedtown.html`);
  await mainMenu(page);
  const now = await servingBuild(page);
  assert.equal(now.build, worker.build);
  assert.deepEqual(await cacheNames(page), [now.cache], 'only the new build is kept');
  assert.match(await page.evaluate(() => fetch('zedtown.html').then((r) => r.text())), /rebuilt/);
  assert.deepEqual(errors, [], 'the page raised no error');
});
