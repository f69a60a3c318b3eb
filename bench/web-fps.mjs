// The web game's frame rate while a level plays: a landscape phone's page (844 x 390 CSS
// pixels at density 2, so 1688 x 780 device pixels, as tests/web uses) in headless
// Chromium, the game on its own settings (the automatic render scale on), the player
// standing still at the level's start.
//
// Per level and per GL: the page is opened in a fresh browser context, the level started
// the way a player starts it (level 1 by Play; level 14 from the level list, on a save that
// has it open), and after a second of settling the game's frames are timed for
// ZEDTOWN_WEB_FPS_SECONDS (default 10): each frame's end as the page's postMainLoop hook
// sees it. Printed: frames per second, the median and 95th-percentile frame interval, the
// game's own busy time per frame (the tick and its GL calls, on the page's thread), and the
// render scale the automatic mode drew at by the end (with the lowest it reached).
//
// The GLs (ZEDTOWN_WEB_GL, comma-separated; default all four):
//   swiftshader   the browser tests' flags: Chromium's own choice here, WebGL on ANGLE on
//                 SwiftShader's Vulkan with the page composited in software (each frame's
//                 picture read back from the GPU process); no WebGL timer extension
//   angle-swiftshader  --use-gl=angle --use-angle=swiftshader: the same renderer taken as
//                 a GPU, so the page is composited on it as on a phone, with the WebGL
//                 timer extension offered
//   angle-swiftshader-no-timer  the same with the timer extension hidden from the page,
//                 as most browsers hide it
//   llvmpipe      --use-gl=angle --use-angle=gl-egl: ANGLE on the system's OpenGL ES
//                 (Mesa's llvmpipe here), composited on it, with the timer extension
// With build folders on the command line (bench/web-fps [--json] DIR ...), each run is
// made on each build in turn and the figures name the build.
// Level 14's save is made by the native game (ZEDTOWN_NATIVE, default
// build/release/zedtown) playing levels 1-13 headless into a folder of its own.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  PHONE, SCALE, build, closeAd, launch, levelOne, openMenu, phoneContext, probe, root, serve, tapButton, textOf, until,
} from '../tests/web/support.mjs';

const ANGLE_SWIFTSHADER = ['--use-gl=angle', '--use-angle=swiftshader'];
const GLS = {
  swiftshader: { args: [] },
  'angle-swiftshader': { args: ANGLE_SWIFTSHADER },
  'angle-swiftshader-no-timer': { args: ANGLE_SWIFTSHADER, hideTimer: true },
  llvmpipe: { args: ['--use-gl=angle', '--use-angle=gl-egl'] },
};
// A page script that hides WebGL's timer extensions, as most browsers do.
const HIDE_TIMER = () => {
  const hidden = ['EXT_disjoint_timer_query_webgl2', 'EXT_disjoint_timer_query'];
  const get = WebGL2RenderingContext.prototype.getExtension;
  WebGL2RenderingContext.prototype.getExtension = function (name) { return hidden.includes(name) ? null : get.call(this, name); };
  const list = WebGL2RenderingContext.prototype.getSupportedExtensions;
  WebGL2RenderingContext.prototype.getSupportedExtensions = function () { return (list.call(this) || []).filter((n) => !hidden.includes(n)); };
};
const seconds = Number(process.env.ZEDTOWN_WEB_FPS_SECONDS || 10);
const json = process.argv.includes('--json');
const gls = (process.env.ZEDTOWN_WEB_GL || Object.keys(GLS).join(',')).split(',').filter(Boolean);
const levels = (process.env.ZEDTOWN_WEB_FPS_LEVELS || '1,14').split(',').filter(Boolean).map(Number);
for (const gl of gls) {
  if (!GLS[gl]) throw new Error(`ZEDTOWN_WEB_GL: no GL called "${gl}" (there are ${Object.keys(GLS).join(', ')})`);
}
for (const l of levels) {
  if (l !== 1 && l !== 14) throw new Error(`ZEDTOWN_WEB_FPS_LEVELS: level ${l} is not one this benchmark starts (1, 14)`);
}
if (!(seconds >= 1 && seconds <= 600)) throw new Error(`ZEDTOWN_WEB_FPS_SECONDS: ${process.env.ZEDTOWN_WEB_FPS_SECONDS} is not 1 to 600`);

function quantile(v, q) {
  const s = [...v].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.floor(q * s.length))] : NaN;
}

// The save folder of a game that has played levels 1-13: each file's bytes, by name.
function savesWithLevel14() {
  const native = process.env.ZEDTOWN_NATIVE || join(root, 'build', 'release', 'zedtown');
  if (!existsSync(native)) {
    throw new Error(`level 14 needs a save from the native game: no ${native} (cmake --build build/release, or ZEDTOWN_NATIVE=PATH)`);
  }
  const dir = mkdtempSync(join(tmpdir(), 'zedtown-web-fps-'));
  try {
    // The page keeps its own secret next to the progress file: so does this run.
    const env = { ...process.env };
    delete env.ZEDTOWN_STORE_KEY;
    execFileSync(native, ['--headless', '--autoplay', '--levels', '1-13', '--data-dir', dir], { env, stdio: 'ignore' });
    const files = {};
    for (const name of readdirSync(dir)) {
      if (statSync(join(dir, name)).isFile()) files[name] = [...readFileSync(join(dir, name))];
    }
    return files;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// Puts `files` into the page's persistent storage as the page keeps it (emscripten's IDBFS:
// database "/save", store FILE_DATA, one entry per path), before the game is opened.
async function plantSaves(page, base, files) {
  await page.goto(`${base}manifest.webmanifest`);
  await page.evaluate(async (files) => {
    const db = await new Promise((resolve, reject) => {
      const req = indexedDB.open('/save', 21);
      req.onupgradeneeded = () => {
        const store = req.result.createObjectStore('FILE_DATA');
        store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      req.onsuccess = () => resolve(req.result);
      req.onerror = () => reject(req.error);
    });
    const t = db.transaction(['FILE_DATA'], 'readwrite');
    const store = t.objectStore('FILE_DATA');
    const now = new Date();
    for (const [name, bytes] of Object.entries(files)) {
      store.put({ timestamp: now, mode: 0o100600, contents: new Uint8Array(bytes) }, `/save/${name}`);
    }
    await new Promise((resolve, reject) => { t.oncomplete = resolve; t.onerror = () => reject(t.error); });
    db.close();
  }, files);
}

async function startLevel(page, level) {
  if (level === 1) {
    await tapButton(page, 'PlayButton');
    return levelOne(page);
  }
  await tapButton(page, 'LevelsButton');
  await until('the level tiles', async () => {
    const p = await probe(page);
    return p.scene.index === 15 && p.buttons.some((b) => b.name === `LevelButton${level}` && b.pressable) && p;
  });
  await closeAd(page);
  await tapButton(page, `LevelButton${level}`);
  return until(`level ${level} with its HUD`, async () => {
    const p = await probe(page);
    return p && p.scene.index === level && textOf(p, 'zombieLeftUI') !== undefined &&
      p.buttons.some((b) => b.name === 'FireButton' && b.pressable) && p;
  }, 60000);
}

// The browser's own ceiling on this GL: a page that only clears a canvas as large as the
// game's (the screen at its density) each frame; frames per second over `seconds`.
async function emptyPageFps(browser, base, gl) {
  const context = await phoneContext(browser, base, GLS[gl].hideTimer ? HIDE_TIMER : undefined);
  const page = await context.newPage();
  try {
    await page.setContent('<body style="margin:0;overflow:hidden"><canvas style="width:100vw;height:100vh;display:block"></canvas></body>');
    return await page.evaluate((seconds) => new Promise((resolve) => {
      const canvas = document.querySelector('canvas');
      canvas.width = innerWidth * devicePixelRatio;
      canvas.height = innerHeight * devicePixelRatio;
      const gl = canvas.getContext('webgl2');
      const ends = [];
      const frame = (t) => {
        gl.clearColor(Math.random(), 0.5, 0.5, 1);
        gl.clear(gl.COLOR_BUFFER_BIT);
        ends.push(t);
        if (t - ends[0] < seconds * 1000) requestAnimationFrame(frame);
        else resolve((ends.length - 1) / ((t - ends[0]) / 1000));
      };
      requestAnimationFrame(frame);
    }), Math.min(seconds, 5));
  } finally {
    await context.close();
  }
}

async function oneRun(browser, base, gl, level, saves) {
  const context = await phoneContext(browser, base, GLS[gl].hideTimer ? HIDE_TIMER : undefined);
  const page = await context.newPage();
  try {
    if (saves) await plantSaves(page, base, saves);
    await openMenu(page, base);
    // Asked of a context of its own: asking for an extension turns it on.
    const renderer = await page.evaluate(() => {
      const gl = document.createElement('canvas').getContext('webgl2');
      const info = gl.getExtension('WEBGL_debug_renderer_info');
      return {
        name: info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER),
        timer: !!gl.getExtension('EXT_disjoint_timer_query_webgl2'),
      };
    });
    await startLevel(page, level);
    await page.waitForTimeout(1000);
    const canvas = await page.evaluate(() => `${Module.canvas.width}x${Module.canvas.height}`);
    await page.evaluate(() => {
      const timing = { ends: [], busy: [], scales: [], gpu: [] };
      // The scale moves at most once in 20 frames: every tenth frame's is enough.
      window.zedtownFpsTiming = timing;
      const post = Module.postMainLoop, pre = Module.preMainLoop;
      let start = 0;
      Module.preMainLoop = function () { start = performance.now(); if (pre) pre(); };
      Module.postMainLoop = function () {
        if (post) post();
        const now = performance.now();
        timing.ends.push(now);
        timing.busy.push(now - start);
        if (Module.render && timing.ends.length % 10 === 1) {
          const r = Module.render();
          timing.scales.push(r.scale);
          if (r.gpuMs !== undefined) timing.gpu.push(r.gpuMs);
        }
      };
    });
    await page.waitForTimeout(seconds * 1000);
    const t = await page.evaluate(() => {
      // (A build from before the page told its render scale has none to give.)
      const render = Module.render ? Module.render() : { scale: NaN, gpuTimer: false };
      return { ...window.zedtownFpsTiming, render, scene: Module.probe().scene.index };
    });
    const intervals = t.ends.slice(1).map((e, i) => e - t.ends[i]);
    const span = t.ends[t.ends.length - 1] - t.ends[0];
    return {
      gl, level, renderer, canvas,
      fps: intervals.length / (span / 1000),
      medianMs: quantile(intervals, 0.5), p95Ms: quantile(intervals, 0.95),
      busyMs: t.busy.reduce((a, b) => a + b, 0) / Math.max(1, t.busy.length),
      scale: t.render.scale, lowestScale: t.scales.length ? Math.min(...t.scales) : NaN, gpuTimer: t.render.gpuTimer,
      gpuMs: t.gpu.length ? quantile(t.gpu, 0.5) : undefined,
      stayed: t.scene === level,
    };
  } finally {
    await context.close();
  }
}

// Build folders to compare (the command line's, else the one the tests use): each GL and
// level runs on each build in turn, so that the machine's load falls on all alike.
const builds = process.argv.slice(2).filter((a) => !a.startsWith('--'));
if (!builds.length) builds.push(build);
for (const b of builds) {
  if (!existsSync(join(b, 'zedtown.html'))) throw new Error(`no ${join(b, 'zedtown.html')} (scripts/build-web makes it)`);
}
const saves = levels.includes(14) ? savesWithLevel14() : null;
const servers = [];
const runs = [];
const ceilings = {};
try {
  for (const b of builds) servers.push(await serve(b));
  for (const gl of gls) {
    const browser = await launch(GLS[gl].args);
    try {
      ceilings[gl] = await emptyPageFps(browser, servers[0].base, gl);
      for (const level of levels) {
        for (const [i, b] of builds.entries()) {
          runs.push({ build: b, ...(await oneRun(browser, servers[i].base, gl, level, level === 14 ? saves : null)) });
        }
      }
    } finally {
      await browser.close();
    }
  }
} finally {
  for (const s of servers) await s.stop();
}

const size = `${PHONE.width * SCALE}x${PHONE.height * SCALE}`;
for (const r of runs) {
  console.log(`figure: web fps: ${builds.length > 1 ? `${r.build}: ` : ''}${r.gl}, level ${r.level}, canvas ${r.canvas}: ${r.fps.toFixed(1)} fps, ` +
    `frame interval median ${r.medianMs.toFixed(1)} ms, p95 ${r.p95Ms.toFixed(1)} ms, ` +
    `game work ${r.busyMs.toFixed(1)} ms/frame, render scale ${r.scale.toFixed(2)} (lowest ${r.lowestScale.toFixed(2)}), ` +
    `WebGL timer ${r.renderer.timer ? 'offered' : 'not offered'}, ${r.gpuTimer ? `used (GPU ${r.gpuMs === undefined ? '-' : r.gpuMs.toFixed(1)} ms/frame)` : 'not used'}${r.stayed ? '' : ', the level ended during the run'} [${r.renderer.name}]`);
}
for (const [gl, fps] of Object.entries(ceilings)) {
  console.log(`figure: web fps: ${gl}, a page that only clears a ${size} WebGL 2 canvas: ${fps.toFixed(1)} fps`);
}
if (json) console.log(JSON.stringify({ size, seconds, builds, runs, ceilings }));
