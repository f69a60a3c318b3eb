// Runs inside the game's module (emcc --pre-js), beside zedtown-pre.js: the device's
// vibration and the screen kept on, as the game asks for them (src/client/web/PageDevice).
// Browsers without either API simply go without: nothing here throws.

// --- vibration -------------------------------------------------------------------------
Module['canVibrate'] = function () {
  return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function';
};
Module['vibrate'] = function (milliseconds) {
  if (!Module['canVibrate']()) return;
  try {
    navigator.vibrate(milliseconds);
  } catch (e) {
    // A browser may refuse before the first touch; the game goes on either way.
  }
};

// --- the screen kept on ------------------------------------------------------------------
// The browser lets go of a wake lock whenever the page is hidden; while the game still
// wants the screen on, the lock is asked for again as soon as the page is visible.
var zedtownWakeLock = { wanted: false, held: null, asking: false };

function zedtownAskWakeLock() {
  var lock = zedtownWakeLock;
  if (!lock.wanted || lock.held || lock.asking || document.visibilityState !== 'visible') return;
  if (!navigator.wakeLock || typeof navigator.wakeLock.request !== 'function') return;
  lock.asking = true;
  Promise.resolve().then(function () { return navigator.wakeLock.request('screen'); }).then(function (sentinel) {
    lock.asking = false;
    if (!lock.wanted) { sentinel.release().catch(function () {}); return; }
    lock.held = sentinel;
    sentinel.addEventListener('release', function () {
      if (lock.held === sentinel) lock.held = null;
    });
  }, function () {
    // Refused (no user gesture yet, a battery saver): the next visibility change or the
    // game's next request tries again.
    lock.asking = false;
  });
}

Module['keepScreenOn'] = function (on) {
  var lock = zedtownWakeLock;
  lock.wanted = !!on;
  if (lock.wanted) {
    zedtownAskWakeLock();
  } else if (lock.held) {
    var held = lock.held;
    lock.held = null;
    held.release().catch(function () {});
  }
};

document.addEventListener('visibilitychange', zedtownAskWakeLock);

// --- the page's view of the controls panel ------------------------------------------------
// { open, vibrationOffered, vibration } (see WebMainLoop); null before the game runs.
Module['controls'] = function () {
  if (!Module['calledRun']) return null;
  var text = UTF8ToString(_zedtown_controls());
  return text === '{}' ? null : JSON.parse(text);
};
