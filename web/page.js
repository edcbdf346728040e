// The page around the game: what the game is started with, its content fetched in parts (the
// first before it starts, the rest while the player plays), the loading bar and what it says,
// a failed start, sound by touch, the phone's back gesture, the game's notices read out, the
// safe areas of a notched screen, a phone's buzz and wake lock, and the offline copy.
"use strict";

(function () {
  var parts = window.pairadiseParts;
  var query = new URLSearchParams(location.search);

  // Only these choices reach the game from the address, each checked for its form; whether
  // the place exists the game decides (a place it lacks opens the menu with a note).
  var gameArguments = [];
  var choices = [
    ["scene", "--scene", /^[A-Za-z]{1,40}$/],
    ["level", "--level", /^[0-9]{1,4}$/],
    ["lang", "--lang", /^[a-z]{2,3}(-[A-Za-z]{2,4})?$/],
  ];
  choices.forEach(function (choice) {
    var value = query.get(choice[0]);
    if (value !== null && choice[2].test(value)) {
      gameArguments.push(choice[1], value);
    }
  });

  // The page's own words, in the language the game will choose (the address's, else the
  // browser's), before any of the game's files are in.
  var texts = (function () {
    var tables = window.pairadisePageTexts || {};
    var wanted = [query.get("lang") || ""].concat(navigator.languages || [navigator.language || ""]);
    for (var i = 0; i < wanted.length; i += 1) {
      var code = String(wanted[i]).toLowerCase().split("-")[0];
      if (tables[code]) {
        return tables[code];
      }
    }
    return tables.en || {};
  })();
  function say(key) {
    return texts[key] || key;
  }

  var loading = document.getElementById("loading");
  var status = document.getElementById("status");
  var progress = document.getElementById("progress");
  var bar = document.getElementById("bar");
  var failure = document.getElementById("failure");
  var noticeBox = document.getElementById("notice");
  // What the page saw of the game, for its tests and for anyone measuring it. frameMs holds
  // the time each of the last frames took in the game's code.
  var stats = (window.pairadiseStats = {
    firstFrameMs: null,
    frames: 0,
    failed: null,
    frameMs: [],
    partsIn: [],
    partsLater: 0,
    notices: [],
    vibrations: [],
    wakeLock: false,
  });
  status.textContent = say("page.loading_game");


  function showFailure(what, file) {
    if (stats.failed) {
      return;
    }
    stats.failed = String(what);
    console.error("Pairadise: the game could not start:", what);
    loading.hidden = false;
    loading.classList.add("failed");
    bar.hidden = true;
    status.textContent = say("page.start_failed");
    document.getElementById("failure-detail").textContent = file ? say("page.file_failed") + " " + file : String(what);
    var retry = document.getElementById("retry");
    retry.textContent = say("page.try_again");
    failure.hidden = false;
    retry.focus();
  }
  document.getElementById("retry").addEventListener("click", function () {
    location.reload();
  });

  // The bar counts the bytes as they are unpacked against the unpacked sizes the build
  // wrote down, so it is full exactly when everything is in.
  var wanted = 0;
  var received = 0;
  function counted(bytes) {
    received += bytes;
    progress.style.width = Math.max(4, Math.min(100, (100 * received) / wanted)) + "%";
    if (received >= wanted) {
      status.textContent = say("page.starting");
    }
  }

  // A response's body read through the counter; a file that does not arrive is named.
  function fetchCounted(file, count) {
    return fetch(file).then(
      function (response) {
        if (!response.ok) {
          throw { file: file, reason: "HTTP " + response.status };
        }
        if (!count || !response.body) {
          return response;
        }
        var reader = response.body.getReader();
        var stream = new ReadableStream({
          pull: function (controller) {
            return reader.read().then(function (chunk) {
              if (chunk.done) {
                controller.close();
              } else {
                counted(chunk.value.byteLength);
                controller.enqueue(chunk.value);
              }
            });
          },
        });
        return new Response(stream, { headers: response.headers });
      },
      function (error) {
        throw { file: file, reason: String(error) };
      },
    );
  }

  function writePart(part, buffer) {
    var FS = window.Module.FS;
    var bytes = new Uint8Array(buffer);
    part.files.forEach(function (file) {
      var path = file[0];
      var folder = path.slice(0, path.lastIndexOf("/"));
      FS.mkdirTree(folder);
      if (FS.analyzePath(path).exists) {
        FS.unlink(path);
      }
      FS.writeFile(path, bytes.subarray(file[1], file[2]), { canOwn: true });
    });
  }

  // The first part is in before main() runs; each later part's music holds its place with
  // an empty file, which the game knows as "arriving". A link to a level of a later world
  // brings that world's art first.
  var LEVELS_PER_WORLD = 21;
  var level = Number(query.get("level"));
  var first = parts.slice(0, 1);
  if (level >= LEVELS_PER_WORLD && level < 3 * LEVELS_PER_WORLD) {
    first = first.concat(parts.filter(function (part) {
      return part.name === "worlds";
    }));
  }
  var later = parts.filter(function (part) {
    return first.indexOf(part) < 0;
  });
  stats.partsLater = later.length;
  wanted = window.pairadiseWasmBytes;
  first.forEach(function (part) {
    wanted += part.bytes;
  });
  var firstParts = Promise.all(
    first.map(function (part) {
      return fetchCounted(part.data, true).then(function (response) {
        return response.arrayBuffer();
      });
    }),
  );
  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: gameArguments,
    preRun: [
      function () {
        var Module = window.Module;
        Module.addRunDependency("content");
        firstParts.then(
          function (buffers) {
            first.forEach(function (part, index) {
              writePart(part, buffers[index]);
            });
            later.forEach(function (part) {
              part.arriving.forEach(function (path) {
                Module.FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
                Module.FS.writeFile(path, new Uint8Array(0));
              });
            });
            Module.removeRunDependency("content");
          },
          function (error) {
            showFailure(error.reason, error.file);
          },
        );
      },
    ],
    // Compiled while it downloads, counted on the way.
    instantiateWasm: function (imports, receive) {
      fetchCounted("pairadise.wasm", true)
        .then(function (response) {
          var typed = new Response(response.body, { headers: { "Content-Type": "application/wasm" } });
          return WebAssembly.instantiateStreaming(typed, imports);
        })
        .then(
          function (result) {
            receive(result.instance, result.module);
          },
          function (error) {
            showFailure(error.reason || String(error), error.file || "pairadise.wasm");
          },
        );
      return {};
    },
    preMainLoop: function () {
      frameStart = performance.now();
    },
    postMainLoop: function () {
      stats.frames += 1;
      stats.frameMs.push(performance.now() - frameStart);
      if (stats.frameMs.length > 2000) {
        stats.frameMs.splice(0, 1000);
      }
      if (stats.firstFrameMs === null) {
        stats.firstFrameMs = performance.now();
        loading.hidden = true;
        afterFirstFrame();
      }
    },
    onAbort: function (what) {
      showFailure(what);
    },
  };
  var frameStart = 0;
  // What the game asks of the page (engine/page/BrowserPage.cpp).
  window.Module.page = {
    leave: leave,
    announce: announce,
    vibrate: vibrate,
    keepScreenOn: keepScreenOn,
  };

  function afterFirstFrame() {
    passSafeArea();
    if (savingFailed) {
      window.Module._pairadise_saving_failed();
    }
    fetchLaterParts(0);
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then(
        function (kept) {
          console.log("Pairadise: the browser " + (kept ? "keeps" : "may clear") + " the saved game when space runs low");
        },
        function () {},
      );
    }
  }

  // One part after another, so the first of them (the music) is in soonest.
  function fetchLaterParts(index) {
    if (index >= later.length) {
      keepOfflineCopy();
      return;
    }
    var part = later[index];
    fetchCounted(part.data, false)
      .then(function (response) {
        return response.arrayBuffer();
      })
      .then(
        function (buffer) {
          writePart(part, buffer);
          stats.partsIn.push(part.name);
          window.Module._pairadise_content_arrived();
          fetchLaterParts(index + 1);
        },
        function (error) {
          console.warn("Pairadise: " + (error.file || part.data) + " did not arrive (" + (error.reason || error) + ")");
        },
      );
  }

  // Saving fails in a browser without IndexedDB or with its quota full (web/storage.js);
  // the game says so once it can speak.
  var savingFailed = false;
  window.Module.onPlayerFilesFailed = function () {
    if (stats.firstFrameMs === null) {
      savingFailed = true;
    } else {
      window.Module._pairadise_saving_failed();
    }
  };

  // What the game says on its notice is read out to a screen reader too.
  function announce(text) {
    stats.notices.push(text);
    noticeBox.textContent = text;
  }

  // The browser counts a touch as a wish for sound only when it ends, and a context made
  // before any wish starts suspended: every touch, click and key asks again until it runs.
  function audioContext() {
    return window.Module.SDL2 && window.Module.SDL2.audioContext;
  }
  function resumeAudio() {
    var context = audioContext();
    if (context && context.state !== "running" && document.visibilityState !== "hidden") {
      context.resume().catch(function () {});
    }
  }
  ["touchend", "pointerup", "keydown", "click"].forEach(function (type) {
    window.addEventListener(type, resumeAudio, { capture: true, passive: true });
  });
  // A hidden page is quiet, whatever the game is doing that frame.
  document.addEventListener("visibilitychange", function () {
    var context = audioContext();
    if (document.visibilityState === "hidden") {
      if (context && context.state === "running") {
        context.suspend().catch(function () {});
      }
    } else {
      resumeAudio();
      requestWakeLock();
    }
  });

  // The phone's back gesture is the game's back: a page of history of our own is kept
  // ahead of the player, and going back to it presses the game's back key instead of
  // leaving. Browsers only keep such a page once the player has touched the game. The
  // game leaves itself (a second back on its menu) past both pages.
  var guarded = false;
  function guardBack() {
    if (!guarded) {
      guarded = true;
      history.pushState({ pairadise: true }, "");
    }
  }
  function leave() {
    var steps = guarded ? -2 : -1;
    guarded = false;
    history.go(steps);
  }
  window.addEventListener("pointerdown", guardBack, { capture: true });
  window.addEventListener("keydown", guardBack, { capture: true });
  window.addEventListener("popstate", function () {
    guarded = false;
    guardBack();
    if (window.Module._pairadise_press_back) {
      window.Module._pairadise_press_back();
    }
  });

  // The screen's notch and home bar, in CSS pixels, for the game to keep its controls out of.
  var safeArea = document.getElementById("safe-area");
  function passSafeArea() {
    if (!window.Module._pairadise_set_safe_area || stats.firstFrameMs === null) {
      return;
    }
    var style = getComputedStyle(safeArea);
    window.Module._pairadise_set_safe_area(
      parseFloat(style.paddingTop) || 0,
      parseFloat(style.paddingRight) || 0,
      parseFloat(style.paddingBottom) || 0,
      parseFloat(style.paddingLeft) || 0,
    );
  }
  window.addEventListener("resize", passSafeArea);
  window.addEventListener("orientationchange", passSafeArea);

  // A short buzz, where the phone has one and the player has not asked for less motion.
  var reducedMotion = window.matchMedia ? window.matchMedia("(prefers-reduced-motion: reduce)") : null;
  function vibrate(milliseconds) {
    if (navigator.vibrate && !(reducedMotion && reducedMotion.matches)) {
      stats.vibrations.push(milliseconds);
      navigator.vibrate(milliseconds);
    }
  }

  // The screen stays on while a level is in play; the browser lets go of the lock when the
  // page is hidden, so it is asked for again when the page shows.
  var wakeLockWanted = false;
  var wakeLock = null;
  function keepScreenOn(on) {
    wakeLockWanted = on;
    if (on) {
      requestWakeLock();
    } else if (wakeLock) {
      wakeLock.release().catch(function () {});
      wakeLock = null;
      stats.wakeLock = false;
    }
  }
  function requestWakeLock() {
    if (!wakeLockWanted || wakeLock || !navigator.wakeLock || document.visibilityState !== "visible") {
      return;
    }
    navigator.wakeLock.request("screen").then(
      function (lock) {
        if (!wakeLockWanted) {
          lock.release().catch(function () {});
          return;
        }
        wakeLock = lock;
        stats.wakeLock = true;
        lock.addEventListener("release", function () {
          if (wakeLock === lock) {
            wakeLock = null;
            stats.wakeLock = false;
          }
        });
      },
      function (error) {
        console.log("Pairadise: the screen may dim during play (" + error.message + ")");
      },
    );
  }

  // The long-press menu and the double-tap zoom would steal the game's touches.
  window.addEventListener("contextmenu", function (event) {
    event.preventDefault();
  });
  document.addEventListener("dblclick", function (event) {
    event.preventDefault();
  });

  // The offline copy is a convenience: without it (no service worker, no room) the game
  // plays on from the network, and the reason is only logged. The worker is asked for once
  // every part is in, so its copy comes from the browser's cache rather than the network
  // the first visit needs.
  function keepOfflineCopy() {
    if (!("serviceWorker" in navigator) || location.protocol === "file:") {
      return;
    }
    navigator.serviceWorker.register("service-worker.js").catch(function (error) {
      console.warn("Pairadise: no offline copy this time", error);
    });
  }

  var game = document.createElement("script");
  game.src = "pairadise.js";
  game.onerror = function () {
    showFailure("pairadise.js", "pairadise.js");
  };
  document.body.appendChild(game);
})();
