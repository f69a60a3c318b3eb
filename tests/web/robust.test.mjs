// The web game when the browser is less kind than usual: a clock rounded to 100 ms, the
// graphics taken away and given back, and a tab closed the moment after a save. Each test
// has a phone of its own (its own storage), on one browser.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { colourCount } from './png.mjs';
import { figure, launchBrowser, newPhone, player, SCALE, shots, startServer } from './harness.mjs';

let served, browser;

before(async () => {
  mkdirSync(shots, { recursive: true });
  served = await startServer();
  browser = await launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (served) served.server.kill('SIGTERM');
});

// As privacy modes give it: performance.now() rounded down to 100 ms, so most frames at 60
// a second read the same time as the one before.
function roundTheClock() {
  const real = performance.now.bind(performance);
  performance.now = () => Math.floor(real() / 100) * 100;
}

test('with the page\'s clock rounded to 100 ms, level 1 plays for ten seconds', async () => {
  const context = await newPhone(browser, served.base, roundTheClock);
  const me = player(await context.newPage());
  await me.openMenu(served.base);
  assert.equal(await me.page.evaluate(() => performance.now() % 100), 0, 'the page reads the rounded clock');
  // Frames whose clock reads what the one before read: on the menu, whose frames are
  // quick, and in the level, whose frames SwiftShader may take longer than a tick over.
  await me.page.evaluate(() => {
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
  await me.until('a frame on the menu with no time passed', () => me.page.evaluate(() => window.stillFrames > 0));
  const onMenu = await me.page.evaluate(() => window.stillFrames);
  await me.tapButton('PlayButton');
  const start = await me.until('level 1 with its HUD', async () => {
    const p = await me.probe();
    return p && p.scene.index === 1 && me.textOf(p, 'zombieLeftUI') !== undefined && p;
  });
  const framesAt = await me.frames();
  const realAt = Date.now();
  await me.page.waitForTimeout(10000);
  const still = (await me.page.evaluate(() => window.stillFrames)) - onMenu;
  const end = await me.probe();
  const real = (Date.now() - realAt) / 1000;
  const played = end.time - start.time;
  const frames = (await me.frames()) - framesAt;
  figure(`rounded clock: ${onMenu} frames with no time passed on the menu; in level 1, ${frames} frames in ` +
    `${real.toFixed(1)} s, ${still} of them with no time passed; the game played ${played.toFixed(2)} s`);
  assert.deepEqual(me.errors, [], 'the page raised no error');
  assert.equal(await me.page.locator('#problem').isVisible(), false, 'the game did not stop');
  assert.ok(end.scene.index === 1 || end.scene.index === 20, `still in level 1 or on its end screen (${end.scene.name})`);
  // Time is not lost on the frames that saw none: the game follows the real clock. (A frame
  // over 100 ms, which SwiftShader may take, plays as 100 ms.)
  assert.ok(played > 0.5 * real && played < real + 0.2, `game time ${played.toFixed(2)} s for ${real.toFixed(2)} s`);
  await context.close();
});

test('graphics taken away and given back: the menu is drawn again and the game goes on where it was', async () => {
  const context = await newPhone(browser, served.base);
  const me = player(await context.newPage());
  const menu = await me.openMenu(served.base);
  const before = await me.shot('robust-1-menu');

  assert.equal(await me.page.evaluate(() => {
    window.loseContext = Module.ctx.getExtension('WEBGL_lose_context');
    window.loseContext.loseContext();
    return Module.ctx.isContextLost();
  }), true, 'the graphics are gone');
  const lostAt = await me.frames();
  await me.until('frames while the graphics are away', async () => (await me.frames()) > lostAt + 10);
  assert.equal((await me.probe()).scene.index, 0);

  await me.page.evaluate(() => window.loseContext.restoreContext());
  await me.until('the graphics back', () => me.page.evaluate(() => !Module.ctx.isContextLost()));
  const backAt = await me.frames();
  await me.until('frames drawn again', async () => (await me.frames()) > backAt + 5);
  const again = await me.shot('robust-2-menu-after-restore');
  const back = await me.probe();
  assert.equal(back.scene.index, 0, 'the same screen');
  assert.equal(me.textOf(back, 'goldUI'), me.textOf(menu, 'goldUI'), 'the same gold');
  assert.equal(await me.page.locator('#problem').isVisible(), false, 'no reload asked for');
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
  await me.tapButton('PlayButton');
  await me.inScene(1, 'level 1');
  await me.page.waitForTimeout(1000);
  assert.ok(colourCount(await me.shot('robust-3-level-after-restore')) > 200, 'level 1 is drawn');
  assert.deepEqual(me.errors, [], 'the page raised no error');
  await context.close();
});

test('the last save before the tab goes: a reward, then away at once; a reset, then the tab closed', async () => {
  const context = await newPhone(browser, served.base);
  let me = player(await context.newPage());
  const fresh = await me.openMenu(served.base);
  assert.equal(me.textOf(fresh, 'goldUI'), '0');

  // "+100 GOLD": the rewarded video, sat through to its Close. The page leaves for another
  // address in the same moment the reward shows.
  await me.tapButton('AdsButton');
  await me.until('the ad\'s Close', async () => (await me.probe()).buttons.some((b) => b.name === 'AdClose'));
  await me.page.evaluate(() => {
    const watch = setInterval(() => {
      const p = Module.probe();
      const gold = p && p.texts.find((t) => t.name === 'goldUI');
      if (gold && gold.text === '100') {
        clearInterval(watch);
        location.href = 'about:blank';
      }
    }, 0);
  });
  await me.tapButton('AdClose');
  await me.page.waitForURL('about:blank');
  const rewarded = await me.openMenu(served.base);
  assert.equal(me.textOf(rewarded, 'goldUI'), '100', 'the reward saved in the frame before the page went');

  // The options screen's reset is not saved by itself: the tab closing saves it. (Without
  // the reset, the gold would be back.)
  await me.tapButton('OptionsButton');
  await me.inScene(18, 'the options screen');
  await me.tapButton('ResetButton');
  const tappedAt = await me.frames();
  await me.until('frames after the tap', async () => (await me.frames()) > tappedAt + 3);
  assert.deepEqual(me.errors, [], 'the page raised no error');
  await me.page.close({ runBeforeUnload: true });
  me = player(await context.newPage());
  const reset = await me.openMenu(served.base);
  assert.equal(me.textOf(reset, 'goldUI'), '0', 'the reset held');
  assert.deepEqual(me.errors, [], 'the page raised no error');
  await context.close();
});
