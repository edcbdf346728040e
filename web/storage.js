// The player's folder in the browser: IndexedDB behind the folder the game keeps its save
// and settings in (Engine::Files::DataDirectory), read in before the game starts and written
// back after every save, so a reload or a phone's restart keeps all progress. A browser that
// cannot keep it (no IndexedDB, no room) still plays: the page is told (web/page.js), and
// the game says so.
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
  FS.mount(IDBFS, {}, folder);
  addRunDependency("player-files");
  try {
    FS.syncfs(true, function (error) {
      if (error) {
        pairadisePlayerFilesFailed("the saved game could not be read from the browser", error);
      }
      removeRunDependency("player-files");
    });
  } catch (error) {
    pairadisePlayerFilesFailed("the browser keeps no files for the game", error);
    removeRunDependency("player-files");
  }
});

// One write-back at a time; saves made while one runs are taken by the next.
(function () {
  var running = false;
  var again = false;
  function finished(error) {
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
    if (running) {
      again = true;
      return;
    }
    running = true;
    try {
      FS.syncfs(false, finished);
    } catch (error) {
      finished(error);
    }
  };
})();
