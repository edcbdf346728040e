// The player's folder in the browser: IndexedDB behind the folder the game keeps its save
// and settings in (Engine::Files::DataDirectory), read in before the game starts and written
// back after every save, so a reload or a phone's restart keeps all progress.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = "/player";
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency("player-files");
  FS.syncfs(true, function (error) {
    if (error) {
      console.error("Pairadise: the saved game could not be read from the browser", error);
    }
    removeRunDependency("player-files");
  });
});

// One write-back at a time; saves made while one runs are taken by the next.
(function () {
  var running = false;
  var again = false;
  Module.persistPlayerFiles = function () {
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) {
        console.error("Pairadise: the game could not be saved in the browser", error);
      }
      if (Module.onPlayerFilesPersisted) {
        Module.onPlayerFilesPersisted(error);
      }
      if (again) {
        again = false;
        Module.persistPlayerFiles();
      }
    });
  };
})();
