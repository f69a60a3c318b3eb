// What a phone player expects of the page beyond the game itself: a short vibration on
// each shot and a longer one when a human dies, the screen kept on while a level runs (asked again when the page comes back
// into view), and no Quit button, there being nothing to quit to. The device's APIs are
// stubbed before the page's scripts run, counting every call; a second phone has no
// vibration at all.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  PHONE, aimAt, launch, levelOne, mainMenu, pause, phoneContext, probe, serve, shot, tapButton, textOf, until,
  watchErrors,
} from './support.mjs';

// The device as the page sees it: navigator.vibrate and navigator.wakeLock record what
// they are asked, in window.device.
function stubDevice() {
  const device = window.device = { vibrations: [], lockRequests: [], released: 0, held: [] };
  Object.defineProperty(Navigator.prototype, 'vibrate', {
    configurable: true,
    value(pattern) { device.vibrations.push(pattern); return true; },
  });
  Object.defineProperty(Navigator.prototype, 'wakeLock', {
    configurable: true,
    get() {
      return {
        request(type) {
          device.lockRequests.push(type);
          const sentinel = new EventTarget();
          sentinel.released = false;
          sentinel.type = type;
          sentinel.release = () => {
            if (!sentinel.released) {
              sentinel.released = true;
              device.released += 1;
              sentinel.dispatchEvent(new Event('release'));
            }
            return Promise.resolve();
          };
          device.held.push(sentinel);
          return Promise.resolve(sentinel);
        },
      };
    },
  });
}

function noVibration() {
  delete Navigator.prototype.vibrate;
}

// The page hidden (another app in front) or shown again, as the browser tells it: focus,
// visibility and, on hiding, the wake lock let go.
async function setShown(page, shown) {
  await page.evaluate((visible) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (visible ? 'visible' : 'hidden') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => !visible });
    if (!visible) window.device.held.forEach((s) => s.release());
    window.dispatchEvent(new Event(visible ? 'focus' : 'blur'));
    document.dispatchEvent(new Event('visibilitychange'));
  }, shown);
}

let server, browser;

before(async () => {
  server = await serve();
  browser = await launch();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

test('a phone with vibration and a wake lock: no Quit, a pulse a shot, the screen kept on', async () => {
  const context = await phoneContext(browser, server.base, stubDevice);
  const page = await context.newPage();
  const errors = watchErrors(page);
  await page.goto(`${server.base}zedtown.html`);
  const menu = await mainMenu(page);
  await shot(page, 'device-1-main-menu');

  // No Quit; the buttons below it close up, a row apart like the rest of the column.
  const names = menu.buttons.map((b) => b.name);
  assert.ok(!names.includes('QuitButton'), `no Quit on the web (${names.join(', ')})`);
  const y = (name) => menu.buttons.find((b) => b.name === name).rect[1];
  assert.equal(Math.round(y('CreditsButton') - y('RateButton')), Math.round(y('RateButton') - y('OptionsButton')));

  const controls = await page.evaluate(() => Module.controls());
  assert.deepEqual(controls, { open: false, vibrationOffered: true, vibration: true }, 'offered, and on by default');

  await tapButton(page, 'PlayButton');
  await levelOne(page);
  await until('the screen to be kept on', () => page.evaluate(() => window.device.lockRequests.length === 1));
  assert.deepEqual(await page.evaluate(() => window.device.lockRequests), ['screen']);

  // Each press of fire: one short pulse.
  assert.deepEqual(await page.evaluate(() => window.device.vibrations), [], 'nothing before the first shot');
  for (let press = 1; press <= 3; ++press) {
    await tapButton(page, 'FireButton');
    await until(`pulse ${press}`, () => page.evaluate((n) => window.device.vibrations.length >= n, press));
    await pause(400); // the pistol's next round
  }
  await pause(300);
  assert.deepEqual(await page.evaluate(() => window.device.vibrations), [35, 35, 35], 'one short pulse a press');

  // Away and back: the lock the browser let go of is asked for again.
  await setShown(page, false);
  await pause(300);
  await setShown(page, true);
  await until('the lock asked for again', () => page.evaluate(() => window.device.lockRequests.length >= 2));
  await pause(300);
  const lock = await page.evaluate(() => ({ requests: window.device.lockRequests.length, released: window.device.released,
    held: window.device.held.filter((s) => !s.released).length }));
  assert.equal(lock.held, 1, `one lock held once back (${JSON.stringify(lock)})`);
  assert.equal((await probe(page)).scene.index, 1);
  assert.deepEqual(errors, [], 'the page raised no error');
  await context.close();
});

test('a human\'s death gives a long pulse', async () => {
  const context = await phoneContext(browser, server.base, stubDevice);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const errors = watchErrors(page);
  await page.goto(`${server.base}zedtown.html`);
  await mainMenu(page);
  await tapButton(page, 'PlayButton');
  await levelOne(page);
  // A shot at a human: the shot and the death come in one frame, one pulse, the longer.
  let after;
  for (let attempt = 0; attempt < 4 && !after; ++attempt) {
    const h = await aimAt(page, cdp, 'humans');
    assert.ok(h && Math.hypot(h.x - PHONE.width / 2, h.y - PHONE.height / 2) < 12, 'the view is on a human');
    await tapButton(page, 'FireButton');
    after = await until('a human to fall', async () => {
      const p = await probe(page);
      return textOf(p, 'humanLeftUI') !== '5' && p;
    }, 3000).catch(() => null); // a miss (the human walked on): aim again
    if (!after) await pause(400);
  }
  assert.ok(after, 'a human was hit');
  await shot(page, 'device-2-human-down');
  await pause(300);
  const pulses = await page.evaluate(() => window.device.vibrations);
  assert.equal(pulses[pulses.length - 1], 400, `the death's long pulse last (${pulses})`);
  assert.ok(pulses.slice(0, -1).every((ms) => ms === 35), `the misses before it short (${pulses})`);
  assert.deepEqual(errors, [], 'the page raised no error');
  await context.close();
});

test('a phone without vibration: the switch is not offered and a shot raises no error', async () => {
  const context = await phoneContext(browser, server.base, noVibration);
  const page = await context.newPage();
  const errors = watchErrors(page);
  await page.goto(`${server.base}zedtown.html`);
  await mainMenu(page);
  assert.deepEqual(await page.evaluate(() => Module.controls()), { open: false, vibrationOffered: false, vibration: true });
  await tapButton(page, 'PlayButton');
  await levelOne(page);
  await tapButton(page, 'FireButton');
  await pause(500);
  assert.deepEqual(errors, [], 'the page raised no error');
  await context.close();
});
