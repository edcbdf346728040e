// The page around the game: what the game is started with, the loading bar, the phone's back
// gesture, and the service worker that lets the game start without a network.
"use strict";

(function () {
  // Only these choices reach the game from the address, each checked for its form.
  var query = new URLSearchParams(location.search);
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

  var loading = document.getElementById("loading");
  var progress = document.getElementById("progress");
  // What the page saw of the game, for its tests and for anyone measuring it.
  var stats = (window.pairadiseStats = { firstFrameMs: null, frames: 0, failed: null });

  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: gameArguments,
    // The loader reports "Downloading data... (done/total)" while the content comes in.
    setStatus: function (text) {
      var counts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (counts && Number(counts[2]) > 0) {
        progress.style.width = Math.max(4, (100 * Number(counts[1])) / Number(counts[2])) + "%";
      }
    },
    postMainLoop: function () {
      stats.frames += 1;
      if (stats.firstFrameMs === null) {
        stats.firstFrameMs = performance.now();
        loading.hidden = true;
      }
    },
    onAbort: function (what) {
      stats.failed = String(what);
      loading.hidden = false;
      loading.classList.add("failed");
    },
  };

  // The phone's back gesture is the game's back: a page of history of our own is kept
  // ahead of the player, and going back to it presses the game's back key instead of
  // leaving. Browsers only keep such a page once the player has touched the game.
  var guarded = false;
  function guardBack() {
    if (!guarded) {
      guarded = true;
      history.pushState({ pairadise: true }, "");
    }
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

  // The long-press menu and the double-tap zoom would steal the game's touches.
  window.addEventListener("contextmenu", function (event) {
    event.preventDefault();
  });
  document.addEventListener("dblclick", function (event) {
    event.preventDefault();
  });

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("service-worker.js").catch(function (error) {
        console.warn("Pairadise: no offline copy this time", error);
      });
    });
  }
})();
