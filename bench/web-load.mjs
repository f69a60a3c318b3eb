// A player's first visit to the web game: how long from the address being opened to the
// main menu on the screen, nothing cached and no service worker, the page served by
// scripts/serve-web on this machine; and what the page downloads.
//
// Each load runs in a fresh browser context (an empty cache, no storage, no service
// worker) on a phone-sized touch screen, as tests/web does. Per load: the moment the
// game's first frame ended (Module.frames.firstAt, from navigation start) and the moment
// the page showed the main menu with its Play button (seen through Module.probe, polled,
// so a few milliseconds late). Printed as lines "figure: ..." and, with --json, as JSON.
// With several build folders on the command line their loads take turns, and each build's
// figures are printed under its folder's name.
import { existsSync, readFileSync } from 'node:fs';
import { cpus, loadavg } from 'node:os';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
// The browser tests' own support (tests/web), with the Playwright of their packages.
import { build, launch, phoneContext, serve } from '../tests/web/support.mjs';

const loads = Number(process.env.ZEDTOWN_WEB_LOADS || 7);
// What the page aims at: the first visit's download (gzip, all four files) and the cold load
// to the first drawn menu, served from this machine.
const goalMiB = 0.9, goalMs = 500;
const json = process.argv.includes('--json');
// Build folders named on the command line take turns, load by load; none: the one of
// ZEDTOWN_WEB_BUILD (bench/web-load), by default build-web.
const named = process.argv.slice(2).filter((a) => a !== '--json');
const builds = named.length ? named : [build];
for (const dir of builds) {
  if (!existsSync(join(dir, 'zedtown.html'))) throw new Error(`no ${join(dir, 'zedtown.html')} (scripts/build-web makes it)`);
}

function median(v) {
  const s = [...v].sort((a, b) => a - b);
  return s.length ? s[Math.floor((s.length - 1) / 2)] : NaN;
}

async function oneLoad(browser, base) {
  const context = await phoneContext(browser, base, undefined, { serviceWorkers: 'block' });
  const page = await context.newPage();
  const encodings = {};
  page.on('response', (r) => { encodings[new URL(r.url()).pathname] = r.headers()['content-encoding'] || 'none'; });
  await page.goto(`${base}zedtown.html`);
  const end = Date.now() + 60000;
  let menuAt;
  while (Date.now() < end) {
    menuAt = await page.evaluate(() => {
      const p = window.Module && Module.probe ? Module.probe() : null;
      const shown = p && p.scene.index === 0 && p.buttons.some((b) => b.name === 'PlayButton') && Module.frames.count > 0;
      return shown ? performance.now() : undefined;
    });
    if (menuAt !== undefined) break;
    await page.waitForTimeout(5);
  }
  const firstAt = await page.evaluate(() => Module.frames.firstAt);
  // When the last of the page's files had arrived: what is left is the game starting up.
  const downloadedAt = await page.evaluate(() => Math.max(0, ...performance.getEntriesByType('resource')
    .filter((e) => /zedtown\.(js|wasm|data)$/.test(e.name)).map((e) => e.responseEnd)));
  await context.close();
  if (menuAt === undefined) throw new Error('the main menu did not show within 60 s');
  return { firstFrameMs: firstAt, menuMs: menuAt, downloadedMs: downloadedAt, encodings };
}

const kib = (n) => (n / 1024).toFixed(1);
function sizesOf(dir) {
  return ['zedtown.html', 'zedtown.js', 'zedtown.wasm', 'zedtown.data'].map((f) => {
    const bytes = readFileSync(join(dir, f));
    return {
      file: f, raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length,
      brotli: brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
    };
  });
}

const loadBefore = loadavg()[0];
const servers = [];
for (const dir of builds) servers.push(await serve(dir));
const browser = await launch();
const runs = builds.map(() => []);
try {
  // One load of each first to start the browser's own processes; not counted. Then the
  // builds take turns, so the machine's load falls on each alike.
  for (const s of servers) await oneLoad(browser, s.base);
  for (let i = 0; i < loads; ++i) {
    for (let b = 0; b < builds.length; ++b) runs[b].push(await oneLoad(browser, servers[b].base));
  }
} finally {
  await browser.close();
  for (const s of servers) await s.stop();
}

const results = builds.map((dir, b) => {
  const sizes = sizesOf(dir);
  const total = (k) => sizes.reduce((a, s) => a + s[k], 0);
  const first = runs[b].map((r) => r.firstFrameMs), menu = runs[b].map((r) => r.menuMs);
  const downloaded = runs[b].map((r) => r.downloadedMs);
  const named = builds.length > 1 ? `${dir}: ` : '';
  for (const s of sizes) {
    console.log(`figure: ${named}${s.file}: ${kib(s.raw)} KiB, gzip ${kib(s.gzip)} KiB, brotli ${kib(s.brotli)} KiB`);
  }
  console.log(`figure: ${named}page total: gzip ${(total('gzip') / 1048576).toFixed(3)} MiB (goal ${goalMiB.toFixed(3)}), ` +
    `brotli ${(total('brotli') / 1048576).toFixed(3)} MiB`);
  console.log(`figure: ${named}sent as: ${Object.entries(runs[b][0].encodings).map(([p, e]) => `${p} ${e}`).join(', ')}`);
  console.log(`figure: ${named}cold load to the first frame: median ${median(first).toFixed(0)} ms (goal ${goalMs}) ` +
    `(${first.map((v) => v.toFixed(0)).join(', ')})`);
  console.log(`figure: ${named}cold load, files all arrived: median ${median(downloaded).toFixed(0)} ms ` +
    `(${downloaded.map((v) => v.toFixed(0)).join(', ')})`);
  console.log(`figure: ${named}cold load to the main menu seen: median ${median(menu).toFixed(0)} ms ` +
    `(${menu.map((v) => v.toFixed(0)).join(', ')})`);
  return { build: dir, sizes, goalMiB, goalMs, firstFrameMs: first, menuMs: menu, downloadedMs: downloaded,
    firstFrameMedianMs: median(first), menuMedianMs: median(menu) };
});
// Loads on a busy machine take up to twice as long: compare builds side by side only.
console.log(`figure: machine load (1-minute average): ${loadBefore.toFixed(1)} before, ${loadavg()[0].toFixed(1)} after, ` +
  `${cpus().length} cores`);
if (json) console.log(JSON.stringify(results.length === 1 ? results[0] : results));
