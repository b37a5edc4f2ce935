// What the page adds to the game: lasting saves in the browser's storage, and sound that starts
// with the first touch.

// SDL keeps the game's data folder under /libsdl. That folder lives in the browser's IndexedDB:
// it is read back before the game starts, and written out whenever the game has replaced a file
// in it. Every lasting file is written whole under a temporary name and then renamed into place,
// so a rename is the moment a save is complete.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var root = '/libsdl';
  FS.mkdir(root);
  FS.mount(IDBFS, {}, root);
  var syncing = false, again = false, told = false;
  function store() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error && !told) {
        told = true;
        console.error('crumbleway: ' + root + ': cannot keep the progress in the browser\'s storage (' + error + ')');
      }
      if (again) { again = false; store(); }
    });
  }
  // One store for all the files a frame writes, started as soon as the frame has run.
  var pending = false;
  var rename = FS.rename;
  FS.rename = function (from, to) {
    rename.call(FS, from, to);
    if (to.indexOf(root + '/') === 0 && !pending) {
      pending = true;
      Promise.resolve().then(function () { pending = false; store(); });
    }
  };
  addRunDependency('crumbleway-saves');
  FS.syncfs(true, function (error) {
    if (error) console.error('crumbleway: ' + root + ': cannot read the progress from the browser\'s storage (' + error + '); this game starts afresh');
    removeRunDependency('crumbleway-saves');
  });
});

// Browsers keep sound off until the page is touched, and only some events count as a touch;
// SDL listens for the first of a few that may not, so the page asks again on each until it plays.
['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
  document.addEventListener(type, function () {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
  }, true);
});
