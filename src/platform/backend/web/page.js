// The page's side of the browser build (linked in front of the game with --pre-js): the lasting
// file system of the store, the canvas placement, sound that starts with the first touch, and the
// frame statistics. It knows no game: the page (web/index.html) only styles what it places.

// The player's data directory lives in IndexedDB: read back before main runs, written after each
// committed write of the store (Module.syncStore), coalesced while a write is under way.
Module['arguments'] = Module['arguments'] || ['--data-dir', '/data'];
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('data-dir');
  FS.syncfs(true, function (error) {
    if (error) console.error('web: the saved data could not be read back: ' + error);
    removeRunDependency('data-dir');
  });
});

var storeSync = { running: false, again: false, count: 0 };
Module['syncStore'] = function () {
  if (storeSync.running) { storeSync.again = true; return; }
  storeSync.running = true;
  FS.syncfs(false, function (error) {
    storeSync.running = false;
    storeSync.count++;
    if (error) console.error('web: the saved data could not be written: ' + error);
    if (storeSync.again) { storeSync.again = false; Module['syncStore'](); }
  });
};
Module['storeSyncs'] = function () { return storeSync.count; };
// A tab that goes away writes what is still in memory.
addEventListener('pagehide', function () { if (typeof FS !== 'undefined' && FS.syncfs) Module['syncStore'](); });

// The canvas at its CSS size, centred; the page's own styles show the hint of a letterboxed scene.
Module['placeCanvas'] = function (width, height, letterboxed) {
  var canvas = Module['canvas'];
  canvas.style.width = width + 'px';
  canvas.style.height = height + 'px';
  document.body.classList.toggle('letterboxed', !!letterboxed);
};

// Browsers start sound only after a touch or a key: the first one resumes SDL's audio context.
(function () {
  function startSound() {
    var sdl = Module['SDL2'];
    if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running') sdl.audioContext.resume();
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'running') {
      ['touchend', 'mousedown', 'keydown'].forEach(function (type) { removeEventListener(type, startSound, true); });
    }
  }
  ['touchend', 'mousedown', 'keydown'].forEach(function (type) { addEventListener(type, startSound, true); });
})();

// Frame statistics: the browser's frame intervals (requestAnimationFrame) and the game's work per
// frame, the last 600 of each, for whoever measures the page.
(function () {
  var stats = { intervals: [], work: [], last: 0 };
  function keep(list, value) { list.push(value); if (list.length > 600) list.shift(); }
  function tick(now) {
    if (stats.last) keep(stats.intervals, now - stats.last);
    stats.last = now;
    requestAnimationFrame(tick);
  }
  requestAnimationFrame(tick);
  Module['recordFrameWork'] = function (ms) { keep(stats.work, ms); };
  Module['frameStats'] = function () { return { intervals: stats.intervals.slice(), work: stats.work.slice() }; };
})();
