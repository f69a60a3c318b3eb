// The web game as a player meets it on a phone: a landscape phone screen with touch, in
// headless Chromium (WebGL 2 through SwiftShader), the page served by scripts/serve-web.
// The tests run in order on one page: menu, level 1, a shot, a reload.
//
// The page's Module.probe() tells where each button and label is and where the zombies
// stand on the screen (src/client/web/PageProbe.h); the tests tap and drag there as a
// finger would, and read the HUD from it.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { colourCount } from './png.mjs';
import {
  PHONE, SCALE, aimAt, build, figure, frames, launch, levelOne, mainMenu, openMenu, phoneContext, probe, serve, shot,
  shots, tapButton, textOf, until, watchErrors,
} from './support.mjs';

let server, browser, page, cdp, pageErrors;

// The state of the page's audio context (SDL's), or 'none' before the game opened it.
const audioState = () => page.evaluate(() =>
  (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));

before(async () => {
  server = await serve();
  browser = await launch();
  const context = await phoneContext(browser, server.base);
  page = await context.newPage();
  cdp = await context.newCDPSession(page);
  pageErrors = watchErrors(page, { consoleErrors: true });
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

test('the page loads and draws the main menu', async () => {
  const types = {};
  page.on('response', (r) => { types[new URL(r.url()).pathname] = r.headers()['content-type']; });
  const menu = await openMenu(page, server.base);
  assert.equal(types['/zedtown.wasm'], 'application/wasm');
  assert.deepEqual(menu.screen, [PHONE.width, PHONE.height], 'the game sees the whole page');
  assert.equal(await page.locator('#loading').isVisible(), false, 'the loading screen has gone');
  assert.deepEqual(pageErrors, [], 'the page raised no error');

  const png = await shot(page, '1-main-menu');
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
    const p = await probe(page);
    return p.screen[0] === PHONE.height && p.screen[1] === PHONE.width;
  });
  assert.equal(await page.locator('#turn').isVisible(), true, 'portrait asks to turn the phone');
  await shot(page, '2-portrait');
  await page.setViewportSize(PHONE);
  await until('the landscape size again', async () => {
    const p = await probe(page);
    return p.screen[0] === PHONE.width && p.screen[1] === PHONE.height;
  });
  assert.equal(await page.locator('#turn').isVisible(), false);
});

test('a tap on Play starts level 1 with 5 humans and 5 zombies', async () => {
  await tapButton(page, 'PlayButton');
  const level = await levelOne(page);
  assert.equal(textOf(level, 'humanLeftUI'), '5');
  assert.equal(textOf(level, 'zombieLeftUI'), '5');
  assert.ok(level.buttons.some((b) => b.name === 'FireButton' && b.pressable), 'the fire button is there');
  // (Headless Chromium lets any page play sound, so the wait for the first touch is not seen
  // here: only that the game's sound runs.)
  assert.equal(await until('the sound to start', async () => (await audioState()) === 'running' && 'running'),
    'running', 'the sound plays');
  await page.waitForTimeout(500);
  await shot(page, '3-level-1');

  // Frame cost while the level plays: the game's own work per frame, and the frames the
  // browser managed (SwiftShader draws on the CPU here; a phone's GPU does it apart).
  const a = await page.evaluate(() => ({ ...Module.frames, t: performance.now() }));
  await page.waitForTimeout(3000);
  const b = await page.evaluate(() => ({ ...Module.frames, t: performance.now() }));
  const frames = b.count - a.count;
  figure(`level 1 frame: ${((b.busyMs - a.busyMs) / Math.max(1, frames)).toFixed(1)} ms of game work per frame, ` +
    `${(frames / ((b.t - a.t) / 1000)).toFixed(1)} frames/s (headless Chromium, SwiftShader, ${PHONE.width * SCALE}x${PHONE.height * SCALE})`);

  // The render scale is the canvas's own size: the whole picture is drawn smaller and the
  // browser stretches it onto the page, which stays the screen's.
  const drawn = await until('the canvas at the render scale', async () => {
    const r = await page.evaluate(() => {
      const c = document.querySelector('#canvas');
      return { ...Module.render(), width: c.width, shown: c.getBoundingClientRect().width };
    });
    return Math.abs(r.width - Math.floor(PHONE.width * SCALE * r.scale)) <= 1 && r;
  });
  assert.ok(drawn.scale >= 0.5 && drawn.scale <= 1, `render scale ${drawn.scale}`);
  assert.equal(drawn.shown, PHONE.width, 'the canvas covers the page at any scale');
  figure(`level 1 drawn at ${drawn.scale.toFixed(2)} of the screen: canvas ${drawn.width} pixels wide`);
});

let goldAfterKill;

test('a tap on fire with the view on a zombie changes the zombie counter', async () => {
  const before = await probe(page);
  assert.equal(textOf(before, 'zombieLeftUI'), '5');
  const gold = Number(textOf(before, 'goldUI'));
  let after = before;
  for (let attempt = 0; attempt < 4 && textOf(after, 'zombieLeftUI') === '5'; ++attempt) {
    // The zombies start a hundred metres up the street, a head a pixel wide on a phone: the
    // player finds one, then aims again through the scope (which narrows the view 0.15 s
    // after the press; a drag turns the view less the narrower it is), tapping SCOPE as a
    // player does, right after the drags.
    await aimAt(page, cdp, 'zombies');
    await tapButton(page, 'ScopeButton');
    await until('the scope to narrow the view', async () => (await probe(page)).fieldOfView < 20);
    const z = await aimAt(page, cdp, 'zombies');
    if (attempt === 0) await shot(page, '4-aimed');
    assert.ok(z && Math.hypot(z.x - PHONE.width / 2, z.y - PHONE.height / 2) < 12, 'the view is on a zombie');
    await tapButton(page, 'FireButton');
    try {
      after = await until('the zombie counter to change', async () => {
        const p = await probe(page);
        return textOf(p, 'zombieLeftUI') !== '5' && p;
      }, 3000);
    } catch (e) {
      after = await probe(page); // a miss (the zombie stepped aside): aim again
    }
    await tapButton(page, 'ScopeButton');
    await until('the view to widen again', async () => (await probe(page)).fieldOfView > 50);
  }
  assert.equal(textOf(after, 'zombieLeftUI'), '4');
  await shot(page, '5-after-the-shot');
  goldAfterKill = Number(textOf(after, 'goldUI'));
  assert.ok(goldAfterKill > gold, `the kill earned gold (${gold} -> ${goldAfterKill})`);
});

test('after a reload of the page the gold is still there', async () => {
  assert.ok(goldAfterKill > 0, 'needs the gold of the shot before');
  await until('the save to reach the browser\'s storage', () => page.evaluate(() => !Module.savesPending()));
  await page.reload();
  const menu = await mainMenu(page);
  assert.equal(Number(textOf(menu, 'goldUI')), goldAfterKill);
  await shot(page, '6-menu-after-reload');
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
  await tapButton(page, 'RateButton');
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
  assert.equal((await probe(page)).scene.index, 0, 'still on the main menu');
  const count = await frames(page);
  await until('more frames', async () => (await frames(page)) > count + 5);
});
