// The screens on the two commonest landscape phone sizes, as a thumb meets them: every
// button at least 44 CSS pixels on its shorter side, inside the screen, none over another,
// and the page's full-screen button over none of them (the menus' Back sits in the corner
// it used to take). The buttons come from the page's Module.probe(), in CSS pixels.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  SCALE, closeAd, figure, inScene, launch, levelOne, mainMenu, openMenu, phoneContext, probe, serve, shot, tapButton, until,
} from './support.mjs';

const THUMB = 44;
const PHONES = [{ width: 844, height: 390 }, { width: 667, height: 375 }];
// The pause panel's own buttons: while it is up it shields the HUD's below it.
const PAUSE_PANEL = ['PauseRestartButton', 'BtnPauseReturn', 'PauseMenuButton'];

let server, browser;

before(async () => {
  server = await serve();
  browser = await launch();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

const overlap = (a, b) => a.x + 0.5 < b.x + b.width && b.x + 0.5 < a.x + a.width &&
  a.y + 0.5 < b.y + b.height && b.y + 0.5 < a.y + a.height;
const box = (r) => ({ x: r[0], y: r[1], width: r[2], height: r[3] });
const str = (b) => `${b.x.toFixed(1)},${b.y.toFixed(1)} ${b.width.toFixed(1)}x${b.height.toFixed(1)}`;

// Where the page's full-screen button stands, shown or not (a browser that offers no full
// screen keeps it hidden; its place is what is checked).
const fullscreenBox = (page) => page.evaluate(() => {
  const b = document.getElementById('fullscreen');
  const hidden = b.hidden;
  b.hidden = false;
  const r = b.getBoundingClientRect();
  b.hidden = hidden;
  return { x: r.x, y: r.y, width: r.width, height: r.height };
});

// The screen as the probe has it: its buttons checked for size, place and overlaps.
async function checkScreen(page, phone, what) {
  const p = await probe(page);
  const paused = p.buttons.some((b) => b.name === 'BtnPauseReturn');
  const buttons = p.buttons.filter((b) => !paused || PAUSE_PANEL.includes(b.name)).map((b) => ({ ...b, box: box(b.rect) }));
  assert.ok(buttons.length > 0, `${what}: buttons on the screen`);
  const page_ = await fullscreenBox(page);
  assert.ok(Math.min(page_.width, page_.height) >= THUMB, `the full-screen button is ${str(page_)}`);
  let smallest = Infinity;
  for (const b of buttons) {
    const side = Math.min(b.box.width, b.box.height);
    smallest = Math.min(smallest, side);
    assert.ok(side >= THUMB, `${what}: ${b.name} is ${str(b.box)}, under ${THUMB} CSS px`);
    assert.ok(b.box.x >= -0.5 && b.box.y >= -0.5 && b.box.x + b.box.width <= phone.width + 0.5 &&
      b.box.y + b.box.height <= phone.height + 0.5, `${what}: ${b.name} at ${str(b.box)} is off the screen`);
    assert.ok(!overlap(b.box, page_), `${what}: the full-screen button ${str(page_)} covers ${b.name} ${str(b.box)}`);
  }
  for (let i = 0; i < buttons.length; ++i) {
    for (let j = i + 1; j < buttons.length; ++j) {
      assert.ok(!overlap(buttons[i].box, buttons[j].box),
        `${what}: ${buttons[i].name} ${str(buttons[i].box)} and ${buttons[j].name} ${str(buttons[j].box)} overlap`);
    }
  }
  for (const t of p.texts) {
    const r = box(t.rect);
    assert.ok(r.x >= -0.5 && r.y >= -0.5 && r.x + r.width <= phone.width + 0.5 && r.y + r.height <= phone.height + 0.5,
      `${what}: label ${t.name} at ${str(r)} is off the screen`);
  }
  await shot(page, `layout-${phone.width}x${phone.height}-${what.replace(/ /g, '-')}`);
  return smallest;
}

// Back to the main menu from a screen with a Back button.
async function back(page) {
  await tapButton(page, 'BackButton');
  await mainMenu(page);
}

for (const phone of PHONES) {
  test(`${phone.width} x ${phone.height}: every screen's buttons are thumb-sized, on the screen and apart`, async () => {
    const context = await phoneContext(browser, server.base, null, { viewport: phone, deviceScaleFactor: SCALE });
    const page = await context.newPage();
    try {
      await openMenu(page, server.base);
      const sides = {};
      sides['main menu'] = await checkScreen(page, phone, 'main menu');

      await tapButton(page, 'OptionsButton');
      await inScene(page, 18, 'the options screen');
      sides.options = await checkScreen(page, phone, 'options');
      await back(page);

      await tapButton(page, 'LevelsButton');
      await until('the level tiles', async () => {
        const p = await probe(page);
        return p.scene.index === 15 && p.buttons.filter((b) => b.name.startsWith('LevelButton')).length === 14 && p;
      });
      await closeAd(page);
      sides['level list'] = await checkScreen(page, phone, 'level list');
      await back(page);

      await tapButton(page, 'ShopButton');
      await inScene(page, 16, 'the shop');
      sides.shop = await checkScreen(page, phone, 'shop');
      await back(page);

      await tapButton(page, 'PlayButton');
      await levelOne(page);
      sides.level = await checkScreen(page, phone, 'level');
      await tapButton(page, 'PauseButton');
      await until('the pause panel', async () => {
        const p = await probe(page);
        return p.buttons.some((b) => b.name === 'BtnPauseReturn' && b.pressable) && p;
      });
      await page.waitForTimeout(700); // the panel's slide in
      sides.pause = await checkScreen(page, phone, 'pause');
      figure(`${phone.width}x${phone.height}: smallest button side (CSS px) ${Object.entries(sides)
        .map(([k, v]) => `${k} ${v.toFixed(1)}`).join(', ')}`);
    } finally {
      await context.close();
    }
  });
}
