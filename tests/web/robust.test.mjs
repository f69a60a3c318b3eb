// The web game when the browser is less kind than usual: a clock rounded to 100 ms, the
// graphics taken away and given back, and a tab closed the moment after a save. Each test
// has a phone of its own (its own storage), on one browser.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { colourCount } from './png.mjs';
import {
  figure, frames, glStateCopy, inScene, launch, levelOne, openMenu, pause, phoneContext, probe, SCALE, serve, shot, tapButton, textOf, until,
  watchErrors,
} from './support.mjs';

let served, browser;

before(async () => {
  served = await serve();
  browser = await launch();
});

after(async () => {
  if (browser) await browser.close();
  if (served) await served.stop();
});

// A new page of `context`, its errors and what it logs as errors collected.
async function newPage(context) {
  const page = await context.newPage();
  return { page, errors: watchErrors(page, { consoleErrors: true }) };
}

// As privacy modes give it: performance.now() rounded down to 100 ms, so most frames at 60
// a second read the same time as the one before.
function roundTheClock() {
  const real = performance.now.bind(performance);
  performance.now = () => Math.floor(real() / 100) * 100;
}

test('with the page\'s clock rounded to 100 ms, level 1 plays for ten seconds', async () => {
  const context = await phoneContext(browser, served.base, roundTheClock);
  const { page, errors } = await newPage(context);
  await openMenu(page, served.base);
  assert.equal(await page.evaluate(() => performance.now() % 100), 0, 'the page reads the rounded clock');
  // Frames whose clock reads what the one before read: on the menu, whose frames are
  // quick, and in the level, whose frames SwiftShader may take longer than a tick over.
  await page.evaluate(() => {
    const frame = Module.preMainLoop;
    let last;
    window.stillFrames = 0;
    Module.preMainLoop = function () {
      const now = performance.now();
      if (now === last) window.stillFrames += 1;
      last = now;
      return frame.apply(this, arguments);
    };
  });
  await until('a frame on the menu with no time passed', () => page.evaluate(() => window.stillFrames > 0));
  const onMenu = await page.evaluate(() => window.stillFrames);
  await tapButton(page, 'PlayButton');
  const start = await levelOne(page);
  const framesAt = await frames(page);
  const realAt = Date.now();
  await page.waitForTimeout(10000);
  const still = (await page.evaluate(() => window.stillFrames)) - onMenu;
  const end = await probe(page);
  const real = (Date.now() - realAt) / 1000;
  const played = end.time - start.time;
  const drawn = (await frames(page)) - framesAt;
  figure(`rounded clock: ${onMenu} frames with no time passed on the menu; in level 1, ${drawn} frames in ` +
    `${real.toFixed(1)} s, ${still} of them with no time passed; the game played ${played.toFixed(2)} s`);
  assert.deepEqual(errors, [], 'the page raised no error');
  assert.equal(await page.locator('#problem').isVisible(), false, 'the game did not stop');
  assert.ok(end.scene.index === 1 || end.scene.index === 20, `still in level 1 or on its end screen (${end.scene.name})`);
  // Time is not lost on the frames that saw none: the game follows the real clock. (A frame
  // over 100 ms, which SwiftShader may take, plays as 100 ms.)
  assert.ok(played > 0.5 * real && played < real + 0.2, `game time ${played.toFixed(2)} s for ${real.toFixed(2)} s`);
  await context.close();
});

test('graphics taken away and given back: the menu is drawn again and the game goes on where it was', async () => {
  const context = await phoneContext(browser, served.base);
  const { page, errors } = await newPage(context);
  const menu = await openMenu(page, served.base);
  const before = await shot(page, 'robust-1-menu');
  const copy = await glStateCopy(page);
  assert.ok(copy.kept, 'the page answers the screens\' state reads from its own copy');
  assert.deepEqual(copy.drift, [], 'the copy holds the context\'s state');

  assert.equal(await page.evaluate(() => {
    window.loseContext = Module.ctx.getExtension('WEBGL_lose_context');
    window.loseContext.loseContext();
    return Module.ctx.isContextLost();
  }), true, 'the graphics are gone');
  const lostAt = await frames(page);
  await until('frames while the graphics are away', async () => (await frames(page)) > lostAt + 10);
  assert.equal((await probe(page)).scene.index, 0);

  await page.evaluate(() => window.loseContext.restoreContext());
  await until('the graphics back', () => page.evaluate(() => !Module.ctx.isContextLost()));
  const backAt = await frames(page);
  await until('frames drawn again', async () => (await frames(page)) > backAt + 5);
  const again = await shot(page, 'robust-2-menu-after-restore');
  const back = await probe(page);
  assert.equal(back.scene.index, 0, 'the same screen');
  assert.equal(textOf(back, 'goldUI'), textOf(menu, 'goldUI'), 'the same gold');
  assert.equal(await page.locator('#problem').isVisible(), false, 'no reload asked for');
  assert.ok(colourCount(again) > 200, 'the menu is a picture again, not a blank canvas');
  const play = menu.buttons.find((b) => b.name === 'PlayButton').rect.map((v) => v * SCALE);
  assert.ok(colourCount(again, { x: play[0], y: play[1], width: play[2], height: play[3] }) > 8,
    'the Play button is drawn with its label (the font atlas is back)');
  let same = 0;
  for (let i = 0; i < before.data.length; i += before.channels) {
    same += Math.abs(before.data[i] - again.data[i]) + Math.abs(before.data[i + 1] - again.data[i + 1]) +
      Math.abs(before.data[i + 2] - again.data[i + 2]) < 24;
  }
  const share = same / (before.width * before.height);
  figure(`menu after the graphics came back: ${(100 * share).toFixed(1)}% of its pixels as before`);
  assert.ok(share > 0.9, 'the menu looks as it did');

  // The world too is drawn with the new context.
  await tapButton(page, 'PlayButton');
  await inScene(page, 1, 'level 1');
  await page.waitForTimeout(1000);
  assert.ok(colourCount(await shot(page, 'robust-3-level-after-restore')) > 200, 'level 1 is drawn');
  assert.deepEqual((await glStateCopy(page)).drift, [], 'the copy holds the new context\'s state');
  assert.deepEqual(errors, [], 'the page raised no error');
  await context.close();
});

test('the last save before the tab goes: a reward, then away at once; a reset, then the tab closed', async () => {
  const context = await phoneContext(browser, served.base);
  let { page, errors } = await newPage(context);
  const fresh = await openMenu(page, served.base);
  assert.equal(textOf(fresh, 'goldUI'), '0');

  // "+100 GOLD": the rewarded video, sat through to its Close. The page leaves for another
  // address in the same moment the reward shows.
  await tapButton(page, 'AdsButton');
  await until('the ad\'s Close', async () => (await probe(page)).buttons.some((b) => b.name === 'AdClose'));
  await page.evaluate(() => {
    const watch = setInterval(() => {
      const p = Module.probe();
      const gold = p && p.texts.find((t) => t.name === 'goldUI');
      if (gold && gold.text === '100') {
        clearInterval(watch);
        location.href = 'about:blank';
      }
    }, 0);
  });
  await tapButton(page, 'AdClose');
  await page.waitForURL('about:blank');
  const rewarded = await openMenu(page, served.base);
  assert.equal(textOf(rewarded, 'goldUI'), '100', 'the reward saved in the frame before the page went');

  // The options screen's reset is not saved by itself: the tab closing saves it. (Without
  // the reset, the gold would be back.)
  await tapButton(page, 'OptionsButton');
  await inScene(page, 18, 'the options screen');
  await tapButton(page, 'ResetButton');
  const tappedAt = await frames(page);
  await until('frames after the tap', async () => (await frames(page)) > tappedAt + 3);
  assert.deepEqual(errors, [], 'the page raised no error');
  await page.close({ runBeforeUnload: true });
  ({ page, errors } = await newPage(context));
  const reset = await openMenu(page, served.base);
  assert.equal(textOf(reset, 'goldUI'), '0', 'the reset held');
  assert.deepEqual(errors, [], 'the page raised no error');
  await context.close();
});

test('the progress kept in the browser is what the game starts with, even when its wasm comes last', async () => {
  // No service worker: every load asks the server, which the test holds up.
  const context = await phoneContext(browser, served.base, undefined, { serviceWorkers: 'block' });
  const { page, errors } = await newPage(context);
  assert.equal(textOf(await openMenu(page, served.base), 'goldUI'), '0');
  await tapButton(page, 'AdsButton');
  await until('the ad\'s Close', async () => (await probe(page)).buttons.some((b) => b.name === 'AdClose'));
  await tapButton(page, 'AdClose');
  await until('the reward', async () => textOf(await probe(page), 'goldUI') === '100');
  await until('the save to reach the browser\'s storage', () => page.evaluate(() => !Module.savesPending()));

  // The stored progress is read while the files download: here it is in long before the
  // wasm is, and must still be in the game's folder when the game opens its store.
  await context.route('**/zedtown.wasm', async (route) => {
    await pause(800);
    await route.continue();
  });
  const menu = await openMenu(page, served.base);
  assert.equal(textOf(menu, 'goldUI'), '100', 'the reward was kept');
  assert.deepEqual(errors, [], 'the page raised no error');
  await context.close();
});

test('a server that sends the code as a plain download: the page compiles it itself and the game starts', async () => {
  // Browsers compile a wasm as it streams in only when it comes as application/wasm.
  const context = await phoneContext(browser, served.base, undefined, { serviceWorkers: 'block' });
  let sent = 0;
  await context.route('**/zedtown.wasm', async (route) => {
    const response = await route.fetch();
    sent += 1;
    await route.fulfill({ response, headers: { ...response.headers(), 'content-type': 'application/octet-stream' } });
  });
  const { page, errors } = await newPage(context);
  const menu = await openMenu(page, served.base);
  assert.equal(textOf(menu, 'goldUI'), '0');
  assert.equal(sent, 2, 'fetched once to stream, once more to compile whole');
  assert.deepEqual(errors, [], 'the page raised no error');
  await context.close();
});
