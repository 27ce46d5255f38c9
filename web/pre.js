// Runs inside the game's module before main: the save folder is the browser's IndexedDB, read
// into memory before the game starts and written back after each of the game's writes.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('rg-save');
  FS.syncfs(true, function (error) {
    if (error) console.warn('runegrove: the saved game could not be read from the browser storage', error);
    removeRunDependency('rg-save');
  });
});

// One flush at a time; a write during a flush gets one more flush after it.
Module.rgFlushing = false;
Module.rgFlushAgain = false;
Module.rgFlushes = 0;
Module.rgFlush = function () {
  if (Module.rgFlushing) {
    Module.rgFlushAgain = true;
    return;
  }
  Module.rgFlushing = true;
  FS.syncfs(false, function (error) {
    Module.rgFlushing = false;
    if (error) console.error('runegrove: the browser storage refused the save', error);
    else Module.rgFlushes++;
    if (Module.rgFlushAgain) {
      Module.rgFlushAgain = false;
      Module.rgFlush();
    }
  });
};
