// The player's folder in the browser: IndexedDB behind the folder the game keeps its save
// and settings in (Engine::Files::DataDirectory), read in before the game starts and written
// back after every save, so a reload or a phone's restart keeps all progress. A browser that
// cannot keep it (no IndexedDB, no room) still plays: the page is told (web/page.js), and
// the game says so.
var pairadiseKeepsFiles = typeof indexedDB !== "undefined" && indexedDB !== null;

function pairadisePlayerFilesFailed(what, error) {
  console.error("Pairadise: " + what, error);
  if (Module.onPlayerFilesFailed) {
    Module.onPlayerFilesFailed(error);
  }
}

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = "/player";
  FS.mkdir(folder);
  if (!pairadiseKeepsFiles) {
    // The folder lives in memory alone, for as long as the page.
    pairadisePlayerFilesFailed("this browser keeps no files for the game (no IndexedDB)");
    return;
  }
  FS.mount(IDBFS, {}, folder);
  addRunDependency("player-files");
  FS.syncfs(true, function (error) {
    if (error) {
      pairadisePlayerFilesFailed("the saved game could not be read from the browser", error);
    }
    removeRunDependency("player-files");
  });
});

// One write-back at a time; saves made while one runs are taken by the next. A browser out
// of room may never answer a write: one that has not after a while counts as failed.
(function () {
  var WRITE_PATIENCE_MS = 5000;
  var running = false;
  var again = false;
  var overdue = null;
  function finished(error) {
    clearTimeout(overdue);
    running = false;
    if (error) {
      pairadisePlayerFilesFailed("the game could not be saved in the browser", error);
    }
    if (Module.onPlayerFilesPersisted) {
      Module.onPlayerFilesPersisted(error);
    }
    if (again) {
      again = false;
      Module.persistPlayerFiles();
    }
  }
  Module.persistPlayerFiles = function () {
    if (!pairadiseKeepsFiles) {
      finished(new Error("no IndexedDB"));
      return;
    }
    if (running) {
      again = true;
      return;
    }
    running = true;
    overdue = setTimeout(function () {
      pairadisePlayerFilesFailed("the browser has not stored the game after " + WRITE_PATIENCE_MS / 1000 + " s");
    }, WRITE_PATIENCE_MS);
    FS.syncfs(false, finished);
  };
})();
