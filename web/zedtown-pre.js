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
// The game's render scale (0.5 to 1) shrinks the canvas's pixels too: the browser stretches
// the canvas onto the page as it composites it, which costs the page nothing, where a
// stretch of the game's own would be one more pass over every pixel of the screen.
var ZEDTOWN_MAX_PIXEL_RATIO = 2;
var zedtownPixelScale = 1;
(function () {
  var own = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio');
  var read = own && own.get ? own.get.bind(window) : function () { return own ? own.value : 1; };
  if (own && !own.configurable) return;
  Object.defineProperty(window, 'devicePixelRatio', {
    configurable: true,
    get: function () { return Math.min(ZEDTOWN_MAX_PIXEL_RATIO, read() || 1) * zedtownPixelScale; },
  });
})();
// SDL sizes the canvas again on the window's resize event, reading the ratio above.
Module['setPixelScale'] = function (scale) {
  if (!(scale > 0) || scale === zedtownPixelScale) return;
  zedtownPixelScale = scale;
  window.dispatchEvent(new Event('resize'));
};

// --- progress in persistent storage ----------------------------------------------------
// The game writes its save files in memory; after each frame that changed a file there, the
// changes are handed to IndexedDB in one transaction, in the form IDBFS keeps them (so the
// next start's FS.syncfs loads them). The transaction's requests are all made at once, with
// no read first: a page about to close has handed everything on before it returns, and the
// browser finishes a transaction whose requests it has. Transactions on the store run in
// the order they were made, so a later copy never lands under an earlier one.
var zedtownSaves = {
  available: false,   // the first load from IndexedDB went through
  stored: null,       // path -> stamp as last handed to IndexedDB; null: unknown (after a failure)
  inFlight: 0,        // transactions handed on and not yet complete
  away: false,        // the page is hidden and the folder went out whole since
  warned: false,

  // Every file and folder below the save folder, with a stamp that any save, a file moved
  // aside or removed changes: path -> 'modification time (ms):size'.
  entries: function () {
    var found = {};
    (function walk(dir) {
      var names;
      try { names = FS.readdir(dir); } catch (e) { return; }
      for (var i = 0; i < names.length; ++i) {
        if (names[i] === '.' || names[i] === '..') continue;
        var path = dir + '/' + names[i];
        var st;
        try { st = FS.stat(path); } catch (e) { continue; }
        found[path] = st.mtime.getTime() + ':' + (FS.isDir(st.mode) ? 'dir' : st.size);
        if (FS.isDir(st.mode)) walk(path);
      }
    })(ZEDTOWN_SAVE_DIR);
    return found;
  },

  // What to hand on: files and folders new or changed since the last copy (every one when
  // `everything`), and those gone since.
  changes: function (now, everything) {
    var before = zedtownSaves.stored || {};
    var put = Object.keys(now).filter(function (p) { return everything || before[p] !== now[p]; }).sort();
    var gone = Object.keys(before).filter(function (p) { return !(p in now); }).sort().reverse();
    return { put: put, gone: gone };
  },

  failed: function (what) {
    zedtownSaves.stored = null;
    if (!zedtownSaves.warned) {
      zedtownSaves.warned = true;
      err('zedtown: progress could not be stored in the browser (' + what + ')');
    }
  },

  // `everything`: every file is handed on, changed or not. A stamp is only as fine as the
  // page's clock, and a browser in a privacy mode rounds that too: two saves of one size
  // within one tick look alike.
  persist: function (everything) {
    if (!zedtownSaves.available) return;
    var now = zedtownSaves.entries();
    var db = IDBFS.dbs[ZEDTOWN_SAVE_DIR];
    if (zedtownSaves.stored === null || !db) {
      // After a failure what IndexedDB holds is not known: one whole copy, read and compared.
      if (zedtownSaves.inFlight) return;
      zedtownSaves.inFlight += 1;
      FS.syncfs(false, function (error) {
        zedtownSaves.inFlight -= 1;
        if (error) return zedtownSaves.failed(error);
        zedtownSaves.stored = now;
        Module['savesStored'] = (Module['savesStored'] || 0) + 1;
      });
      return;
    }
    var change = zedtownSaves.changes(now, everything);
    if (!change.put.length && !change.gone.length) return;
    try {
      var entries = change.put.map(function (path) {
        var found;
        IDBFS.loadLocalEntry(path, function (error, entry) {
          if (error) throw error;
          found = entry;
        });
        return found;
      });
      var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      change.put.forEach(function (path, i) { store.put(entries[i], path); });
      change.gone.forEach(function (path) { store.delete(path); });
      zedtownSaves.inFlight += 1;
      transaction.oncomplete = function () {
        zedtownSaves.inFlight -= 1;
        Module['savesStored'] = (Module['savesStored'] || 0) + 1;
      };
      transaction.onabort = function () {
        zedtownSaves.inFlight -= 1;
        zedtownSaves.failed(transaction.error || 'the copy was cut short');
      };
      // Nothing more will be asked of it: the browser may commit without waiting for a turn
      // of the page's event loop, which a closing page may not get.
      if (transaction.commit) transaction.commit();
      zedtownSaves.stored = now;
    } catch (e) {
      zedtownSaves.failed(e);
    }
  },

  // The page is being hidden or closed, and may get no other frame: the game saves what it
  // left unsaved (as at a clean exit), and the folder is handed on at once.
  leaving: function () {
    if (Module['calledRun'] && Module['_zedtown_save_progress']) {
      try { Module['_zedtown_save_progress'](); } catch (e) { err('zedtown: the last save failed (' + e + ')'); }
    }
    // Once whole on the way out; what a second event (pagehide after 'hidden') finds is
    // only what changed since.
    zedtownSaves.persist(!zedtownSaves.away);
    zedtownSaves.away = true;
  },
};

// Whether a change to the saves has not reached IndexedDB yet.
Module['savesPending'] = function () {
  if (!zedtownSaves.available) return false;
  if (zedtownSaves.inFlight || zedtownSaves.stored === null) return true;
  var change = zedtownSaves.changes(zedtownSaves.entries(), false);
  return change.put.length + change.gone.length > 0;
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
      zedtownSaves.stored = zedtownSaves.entries();
    }
    removeRunDependency('zedtown-saves');
  });
});

// A page being hidden may be closed without another frame. 'hidden' comes first (also when
// the tab is closed), pagehide after it.
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') zedtownSaves.leaving();
  else zedtownSaves.away = false;
});
window.addEventListener('pagehide', function () { zedtownSaves.leaving(); });
window.addEventListener('pageshow', function () { zedtownSaves.away = false; });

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
  zedtownSaves.persist(false);
};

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

// How the world is drawn: { scale, automatic, gpuTimer, gpuMs } (see zedtown_render), null while
// there is no picture.
Module['render'] = function () {
  if (!Module['calledRun']) return null;
  var text = UTF8ToString(_zedtown_render());
  return text === '{}' ? null : JSON.parse(text);
};
