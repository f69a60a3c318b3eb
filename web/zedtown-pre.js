// Runs inside the game's module before the game starts (emcc --pre-js): the game's command
// line, its progress kept in the browser's persistent storage, and sound that starts on the
// player's first touch. The page around it (web/shell.html) shows loading and errors.

// The game reads its scenes from the preloaded package and keeps progress in SAVE_DIR,
// which mirrors an IndexedDB database of this page's origin.
var ZEDTOWN_SAVE_DIR = '/save';
Module['arguments'] = ['--assets', '/data', '--data-dir', ZEDTOWN_SAVE_DIR];

// --- drawing size ------------------------------------------------------------------------
// SDL sizes the canvas's pixels by devicePixelRatio. Phones report 3 or more; the game draws
// at most 2 device pixels per CSS pixel, which keeps its low-poly picture sharp and halves a
// phone's fill work or better.
var ZEDTOWN_MAX_PIXEL_RATIO = 2;
(function () {
  var own = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio');
  var read = own && own.get ? own.get.bind(window) : function () { return own ? own.value : 1; };
  if (own && !own.configurable) return;
  Object.defineProperty(window, 'devicePixelRatio', {
    configurable: true,
    get: function () { return Math.min(ZEDTOWN_MAX_PIXEL_RATIO, read() || 1); },
  });
})();

// --- progress in persistent storage ----------------------------------------------------
// The game writes its save files in memory; after each frame that changed a file there,
// the folder is copied to IndexedDB. Copies never overlap: a change made while one runs is
// copied by the next.
var zedtownSaves = {
  available: false,   // the first load from IndexedDB went through
  synced: '',         // the folder's signature as last copied
  busy: false,
  again: false,
  warned: false,

  // Names and modification times (ms) of everything in the folder: any save, a file moved
  // aside, a file removed changes it.
  signature: function () {
    var parts = [];
    (function walk(dir) {
      var names;
      try { names = FS.readdir(dir); } catch (e) { return; }
      names.sort();
      for (var i = 0; i < names.length; ++i) {
        if (names[i] === '.' || names[i] === '..') continue;
        var path = dir + '/' + names[i];
        var st;
        try { st = FS.stat(path); } catch (e) { continue; }
        if (FS.isDir(st.mode)) {
          walk(path);
        } else {
          parts.push(path + ':' + st.mtime.getTime() + ':' + st.size);
        }
      }
    })(ZEDTOWN_SAVE_DIR);
    return parts.join('|');
  },

  persist: function () {
    if (!zedtownSaves.available) return;
    if (zedtownSaves.busy) { zedtownSaves.again = true; return; }
    var copying = zedtownSaves.signature();
    if (copying === zedtownSaves.synced) return;
    zedtownSaves.busy = true;
    FS.syncfs(false, function (error) {
      zedtownSaves.busy = false;
      // After a failure the same state is not retried every frame; the next save retries.
      zedtownSaves.synced = copying;
      if (error && !zedtownSaves.warned) {
        zedtownSaves.warned = true;
        err('zedtown: progress could not be stored in the browser (' + error + ')');
      }
      if (!error) Module['savesStored'] = (Module['savesStored'] || 0) + 1;
      if (zedtownSaves.again) { zedtownSaves.again = false; zedtownSaves.persist(); }
    });
  },
};

// Whether a change to the saves has not reached IndexedDB yet.
Module['savesPending'] = function () {
  return zedtownSaves.available &&
    (zedtownSaves.busy || zedtownSaves.signature() !== zedtownSaves.synced);
};

Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.mkdir(ZEDTOWN_SAVE_DIR);
  FS.mount(IDBFS, {}, ZEDTOWN_SAVE_DIR);
  // The game opens its store at start-up: the stored progress must be in place first.
  addRunDependency('zedtown-saves');
  FS.syncfs(true, function (error) {
    if (error) {
      err('zedtown: no persistent storage in this browser (' + error + '): progress lasts until the page closes');
    } else {
      zedtownSaves.available = true;
      zedtownSaves.synced = zedtownSaves.signature();
    }
    removeRunDependency('zedtown-saves');
  });
});

// Time spent in the game's own frames (ticks and drawing commands), for the page's figures:
// Module.frames = { count, busyMs, firstAt }; firstAt is when the first frame ended, in the
// page's clock (performance.now()).
Module['frames'] = { count: 0, busyMs: 0, firstAt: undefined };
var zedtownFrameStart = 0;
Module['preMainLoop'] = function () { zedtownFrameStart = performance.now(); };
Module['postMainLoop'] = function () {
  var now = performance.now();
  var frames = Module['frames'];
  frames.count += 1;
  frames.busyMs += now - zedtownFrameStart;
  if (frames.firstAt === undefined) frames.firstAt = now;
  zedtownSaves.persist();
};

// A page being hidden may be closed without another frame: copy what is pending now.
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') zedtownSaves.persist();
});
window.addEventListener('pagehide', function () { zedtownSaves.persist(); });

// --- sound -----------------------------------------------------------------------------
// Browsers keep a page's audio suspended until the player touches, clicks or types; SDL's
// audio context is resumed on each such gesture while it is not running (a phone may
// suspend it again after a call or a lock).
function zedtownResumeAudio() {
  var sdl = Module['SDL2'];
  var context = sdl && sdl.audioContext;
  if (context && context.state !== 'running' && context.resume) {
    context.resume().catch(function () {});
  }
}
['touchstart', 'touchend', 'pointerdown', 'mousedown', 'keydown'].forEach(function (type) {
  document.addEventListener(type, zedtownResumeAudio, { capture: true, passive: true });
});

// --- the page's view of the game -------------------------------------------------------
// The screen as the game lays it out (see PageProbe): its scene, labels, buttons and where
// the zombies are. Null before the game runs and after it has ended.
Module['probe'] = function () {
  if (!Module['calledRun']) return null;
  var text = UTF8ToString(_zedtown_probe());
  return text === '{}' ? null : JSON.parse(text);
};
