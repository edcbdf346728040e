// The web build in a real browser: Debian's Chromium, headless, driven through the DevTools
// protocol, at a phone's portrait size with touch and Chrome's own audio rule (sound only
// after a gesture). Serves the site on this machine and checks, each on a fresh profile:
//   - the menu: no sound before a touch, sound after a tap, quiet while the page is hidden,
//     the first back says "press again" and the game lives on, the second leaves the page;
//   - a level played with keys and with a swipe, its progress across a reload and offline;
//   - the first visit on a slow phone network with a 4x slower CPU: its bytes before the
//     first picture (under 4 MB), its times, and the later parts arriving;
//   - saving that fails (a 4 KB quota, no IndexedDB): the note, and the game plays on;
//   - links to places that do not exist: the menu with a note; a missing .wasm: what failed,
//     and "Try again" starts the game;
//   - level 61's frame times with the CPU 4x slower (measured, printed).
// Measurements are printed as "measured: ...".
//
//   node browser-test.mjs SITE_FOLDER [--key ArrowRight] [--swipe required|optional] [--screenshot FILE]
//                          [--only "first visit,frame times"]   (some of the checks alone)
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const options = { key: "ArrowRight", swipe: "required", screenshot: null, only: null, chromium: "/usr/bin/chromium" };
const rest = process.argv.slice(2);
const site = rest.shift();
while (rest.length > 0) {
  const name = rest.shift().replace(/^--/, "");
  options[name] = rest.shift();
}
if (!site) {
  console.error("usage: node browser-test.mjs SITE_FOLDER [--key KEY] [--swipe required|optional] [--screenshot FILE]");
  process.exit(2);
}

const english = JSON.parse(readFileSync(path.join(root, "content/text/en.json"), "utf8"));
const PHONE = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const FIRST_FRAME_TIMEOUT_MS = 120000;
// Long enough for a move, the level's end and its save.
const SETTLE_MS = 3000;
// The start-up scene's show and the menu's entrance, after which the menu takes input.
const MENU_READY_MS = 6000;
const FIRST_VISIT_LIMIT = 4e6;
// Chrome's phone networks: "Slow 4G" at 1.6 Mbit/s down, 750 kbit/s up and 150 ms there and
// back, and "Fast 4G" at 9 Mbit/s, 1.5 Mbit/s and 60 ms (each at 90 %, as DevTools does).
const NETWORKS = [
  { name: "slow 4G", offline: false, latency: 150, downloadThroughput: (1.6e6 / 8) * 0.9, uploadThroughput: (750e3 / 8) * 0.9 },
  { name: "fast 4G", offline: false, latency: 60, downloadThroughput: (9e6 / 8) * 0.9, uploadThroughput: (1.5e6 / 8) * 0.9 },
];

let passed = 0;
let failed = 0;
const figures = {};
function check(condition, what) {
  if (condition) {
    passed += 1;
    console.log(`ok: ${what}`);
  } else {
    failed += 1;
    console.log(`FAILED: ${what}`);
  }
}
function measured(name, value, text) {
  figures[name] = value;
  console.log(`measured: ${text}`);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function serve(folder) {
  const server = spawn("python3", [path.join(root, "scripts/web-serve.py"), folder, "--port", "0"], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  return new Promise((resolve, reject) => {
    let output = "";
    server.stdout.on("data", (chunk) => {
      output += chunk;
      const address = /serving (http:\/\/\S+)/.exec(output);
      if (address) {
        resolve({ server, address: address[1] });
      }
    });
    server.on("exit", (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

// Every sound the page sends to the speakers also reaches an analyser, so the test hears
// what a player would.
function listenToSpeakers() {
  const connect = AudioNode.prototype.connect;
  window.pairadiseEars = [];
  AudioNode.prototype.connect = function (target, ...more) {
    if (target instanceof AudioDestinationNode) {
      const ear = this.context.createAnalyser();
      ear.fftSize = 2048;
      connect.call(this, ear);
      window.pairadiseEars.push(ear);
    }
    return connect.call(this, target, ...more);
  };
}

// The loudest sample the speakers had in the analysers' last window.
async function loudness(page) {
  return page.evaluate(() => {
    let loudest = 0;
    for (const ear of window.pairadiseEars || []) {
      const samples = new Float32Array(ear.fftSize);
      ear.getFloatTimeDomainData(samples);
      for (const sample of samples) {
        loudest = Math.max(loudest, Math.abs(sample));
      }
    }
    return loudest;
  });
}

async function heardWithin(page, ms) {
  const until = Date.now() + ms;
  while (Date.now() < until) {
    if ((await loudness(page)) > 1e-3) {
      return true;
    }
    await sleep(100);
  }
  return false;
}

async function audioState(page) {
  return page.evaluate(() => {
    const context = window.Module && window.Module.SDL2 && window.Module.SDL2.audioContext;
    return context ? context.state : "none";
  });
}

// How much of the picture is drawn: the share of pixels that are not black, and how many
// colours it has (a flat fill has one).
async function pictureFacts(page, png) {
  return page.evaluate(async (base64) => {
    const blob = await (await fetch(`data:image/png;base64,${base64}`)).blob();
    const image = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    let lit = 0;
    const colours = new Set();
    for (let i = 0; i < pixels.length; i += 4) {
      if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 24) {
        lit += 1;
      }
      if (colours.size < 4096) {
        colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
      }
    }
    return { litShare: lit / (pixels.length / 4), colours: colours.size };
  }, png);
}

async function waitForFirstFrame(page) {
  await page.waitForFunction(
    () => window.pairadiseStats && (window.pairadiseStats.firstFrameMs !== null || window.pairadiseStats.failed),
    { timeout: FIRST_FRAME_TIMEOUT_MS, polling: 50 },
  );
  return page.evaluate(() => ({ ...window.pairadiseStats, frameMs: [] }));
}

async function stats(page) {
  return page.evaluate(() => ({ ...window.pairadiseStats }));
}

// The player's folder as the game sees it, after the browser's copy has caught up.
async function playerFiles(page) {
  return page.evaluate(async () => {
    await new Promise((resolve) => {
      window.Module.onPlayerFilesPersisted = () => resolve();
      window.Module.persistPlayerFiles();
    });
    const files = {};
    for (const name of window.Module.FS.readdir("/player")) {
      const full = `/player/${name}`;
      if (window.Module.FS.isFile(window.Module.FS.stat(full).mode)) {
        files[name] = Array.from(window.Module.FS.readFile(full)).join(",");
      }
    }
    return files;
  });
}

async function swipe(client, from, to) {
  const steps = 8;
  await client.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: from.x, y: from.y }] });
  for (let step = 1; step <= steps; step += 1) {
    const x = from.x + ((to.x - from.x) * step) / steps;
    const y = from.y + ((to.y - from.y) * step) / steps;
    await client.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x, y }] });
    await sleep(16);
  }
  await client.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

async function tap(client, at) {
  await swipe(client, at, at);
}

async function framesPerSecond(page, seconds) {
  const before = await page.evaluate(() => [window.pairadiseStats.frames, performance.now()]);
  await sleep(seconds * 1000);
  const after = await page.evaluate(() => [window.pairadiseStats.frames, performance.now()]);
  return ((after[0] - before[0]) * 1000) / (after[1] - before[1]);
}

async function stillRunning(page) {
  return (await framesPerSecond(page, 1)) > 5;
}

const profile = mkdtempSync(path.join(tmpdir(), "pairadise-chromium-"));
// Chrome's audio rule is left as it is: a page may only sound once the player has touched it.
const args = [
  "--headless",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  "--lang=en-US",
  "--enable-unsafe-swiftshader",
  `--user-data-dir=${profile}`,
];
if (process.getuid && process.getuid() === 0) {
  args.push("--no-sandbox");
}

const { server, address } = await serve(site);
const browser = await puppeteer.launch({ executablePath: options.chromium, headless: true, args, userDataDir: profile });

// A page on a profile of its own, at the phone's size, saying what it logs.
async function freshPage(label, prepare) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on("console", (message) => console.log(`page (${label}): ${message.text()}`));
  page.on("pageerror", (error) => console.log(`page error (${label}): ${error.message}`));
  await page.setViewport(PHONE);
  await page.evaluateOnNewDocument(listenToSpeakers);
  const client = await page.createCDPSession();
  if (prepare) {
    await prepare(page, client);
  }
  return { context, page, client };
}

// Looks into the page the way the player cannot: puppeteer's own evaluate counts as a
// gesture, which would let the page sound before any touch.
async function quietly(client, expression) {
  const answer = await client.send("Runtime.evaluate", { expression, returnByValue: true, userGesture: false });
  return answer.result.value;
}

async function menuChecks() {
  const { context, page, client } = await freshPage("menu");
  await page.goto(address, { waitUntil: "domcontentloaded" });
  const until = Date.now() + FIRST_FRAME_TIMEOUT_MS;
  const started = "window.pairadiseStats && (window.pairadiseStats.firstFrameMs !== null || window.pairadiseStats.failed !== null)";
  while (!(await quietly(client, started)) && Date.now() < until) {
    await sleep(100);
  }
  const failure = await quietly(client, "window.pairadiseStats.failed");
  check(failure === null, `the menu started${failure ? ` (it stopped: ${failure})` : ""}`);
  await sleep(MENU_READY_MS);
  const untouched = await quietly(client, "window.Module.SDL2 && window.Module.SDL2.audioContext ? window.Module.SDL2.audioContext.state : 'none'");
  check(untouched === "suspended", `no sound before the first touch (the audio context is ${untouched})`);
  // A tap on the sky, where the menu has no control.
  await tap(client, { x: PHONE.width / 2, y: PHONE.height * 0.08 });
  const stateNow = "window.Module.SDL2.audioContext.state";
  for (let waited = 0; waited < 5000 && (await quietly(client, stateNow)) !== "running"; waited += 100) {
    await sleep(100);
  }
  const tapped = await quietly(client, stateNow);
  check(tapped === "running", `a tap starts the sound (the audio context is ${tapped})`);
  await page.waitForFunction(() => window.pairadiseStats.partsIn.includes("music"), { timeout: 60000 }).catch(() => {});
  check(await heardWithin(page, 10000), "the menu's music is heard after the tap");

  // Hidden as a phone hides a page: the browser says so and the page goes quiet.
  const setHidden = (hidden) =>
    page.evaluate((isHidden) => {
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (isHidden ? "hidden" : "visible") });
      Object.defineProperty(document, "hidden", { configurable: true, get: () => isHidden });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
  await setHidden(true);
  await sleep(500);
  check((await audioState(page)) === "suspended", `a hidden page is quiet (the audio context is ${await audioState(page)})`);
  await setHidden(false);
  await sleep(500);
  check((await audioState(page)) === "running" && (await heardWithin(page, 5000)), "the sound comes back when the page shows");

  // The browser's back on the menu: once says so, twice leaves through the history.
  const notice = english["menu.back_again_to_leave"];
  await page.evaluate(() => history.back());
  await page.waitForFunction((text) => window.pairadiseStats.notices.includes(text), { timeout: 5000 }, notice).catch(() => {});
  const afterOne = await stats(page);
  check(afterOne.notices.includes(notice), `the first back on the menu says "${notice}" (notes: ${JSON.stringify(afterOne.notices)})`);
  check(await stillRunning(page), "the game lives on after the first back");
  const readOut = await page.evaluate(() => document.getElementById("notice").textContent);
  check(readOut === notice, `a screen reader hears the note too ("${readOut}")`);
  await page.evaluate(() => history.back());
  await page.waitForFunction(() => location.href === "about:blank", { timeout: 5000 }).catch(() => {});
  check(page.url() === "about:blank", `the second back leaves the page (now at ${page.url()})`);
  await context.close();
}

// On a server of its own, which stops for the offline start.
async function levelChecks() {
  const own = await serve(site);
  const url = `${own.address}?scene=Game&level=0`;
  const { context, page } = await freshPage("level");
  await page.goto(url, { waitUntil: "domcontentloaded" });
  const first = await waitForFirstFrame(page);
  check(!first.failed, `the level started${first.failed ? ` (it stopped: ${first.failed})` : ""}`);
  await sleep(SETTLE_MS);

  const drawn = await pictureFacts(page, await page.screenshot({ encoding: "base64" }));
  check(drawn.litShare > 0.2 && drawn.colours > 16, `the canvas is drawn (${Math.round(drawn.litShare * 100)}% lit, ${drawn.colours} colours)`);
  if (options.screenshot) {
    await page.screenshot({ path: options.screenshot });
    console.log(`screenshot: ${options.screenshot}`);
  }
  const fps = await framesPerSecond(page, 3);
  measured("fps", fps, `${fps.toFixed(1)} frames per second`);
  check(fps > 10, "the game keeps running frames");

  // Level 0 is solved by one move to the right: with the arrow key here, with a swipe on a
  // second, fresh profile. Either must change the saved progress. A fresh player first meets
  // the level's tutorial page, which Space (or a tap) puts away.
  await page.focus("canvas");
  await page.keyboard.press("Space", { delay: 80 });
  await sleep(SETTLE_MS);
  const fresh = await playerFiles(page);
  await page.keyboard.press(options.key, { delay: 80 });
  await sleep(SETTLE_MS);
  const saved = await playerFiles(page);
  check(Object.keys(saved).length > 0, `the player's folder holds files (${Object.keys(saved).join(", ")})`);
  check(JSON.stringify(saved) !== JSON.stringify(fresh), `the ${options.key} key played: the progress changed`);
  const played = await stats(page);
  check(played.vibrations.length >= 2, `the pair and the win buzz the phone (${JSON.stringify(played.vibrations)} ms)`);
  console.log(`measured: the screen's wake lock during play: ${played.wakeLock ? "held" : "refused by this browser"}`);

  const swiper = await freshPage("swipe");
  await swiper.page.goto(url, { waitUntil: "domcontentloaded" });
  await waitForFirstFrame(swiper.page);
  // The level fades in before it takes moves, and its tutorial page goes with a tap.
  await sleep(SETTLE_MS);
  await tap(swiper.client, { x: PHONE.width / 2, y: PHONE.height / 2 });
  await sleep(SETTLE_MS);
  const swipeFresh = await playerFiles(swiper.page);
  await swipe(swiper.client, { x: PHONE.width * 0.3, y: PHONE.height / 2 }, { x: PHONE.width * 0.8, y: PHONE.height / 2 });
  await sleep(SETTLE_MS);
  const swiped = await playerFiles(swiper.page);
  const swipePlayed = JSON.stringify(swiped) !== JSON.stringify(swipeFresh);
  if (options.swipe === "required") {
    check(swipePlayed, "a touch swipe played: the progress changed");
  } else {
    console.log(`skipped: the game screen does not take swipes yet (the swipe ${swipePlayed ? "played" : "did nothing"})`);
  }
  await swiper.context.close();

  // Every part is in and kept before the offline start.
  await page.waitForFunction(() => window.pairadiseStats.partsIn.length === window.pairadiseStats.partsLater, {
    timeout: 60000,
  });
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload({ waitUntil: "domcontentloaded" });
  const reloaded = await waitForFirstFrame(page);
  check(!reloaded.failed, "the game starts again after a reload");
  const kept = await playerFiles(page);
  for (const name of Object.keys(saved)) {
    check(kept[name] === saved[name], `${name} is the same after the reload`);
  }
  await page.waitForFunction(() => window.pairadiseStats.partsIn.length === window.pairadiseStats.partsLater, {
    timeout: 60000,
  });

  // No server at all: the service worker's copy alone starts the game, every part of it.
  own.server.kill();
  await sleep(300);
  await page.reload({ waitUntil: "domcontentloaded" });
  const offline = await waitForFirstFrame(page);
  check(!offline.failed && offline.firstFrameMs !== null, "the game starts with no network (the offline copy)");
  await page
    .waitForFunction(() => window.pairadiseStats.partsIn.length === window.pairadiseStats.partsLater, { timeout: 20000 })
    .catch(() => {});
  const offlineParts = (await stats(page)).partsIn;
  check(offlineParts.length === (await stats(page)).partsLater, `every later part comes from the offline copy (${offlineParts.join(", ")})`);
  await context.close();
  own.server.kill();
}

// A phone with a 4x slower CPU opens the game for the first time, on each network.
async function firstVisit() {
  for (const network of NETWORKS) {
    await firstVisitOn(network);
  }
}

async function firstVisitOn(network) {
  const { name, ...conditions } = network;
  const { context, page, client } = await freshPage(`first visit, ${name}`, async (_, cdp) => {
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", conditions);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  });
  let transferred = 0;
  client.on("Network.loadingFinished", (event) => {
    transferred += event.encodedDataLength;
  });
  const started = Date.now();
  await page.goto(address, { waitUntil: "domcontentloaded" });
  const first = await waitForFirstFrame(page);
  const beforeFirstFrame = transferred;
  check(!first.failed, `${name}: the first visit starts on a slow phone`);
  measured(`${name} firstFrameMs`, first.firstFrameMs, `${name}, CPU 4x slower: first picture ${Math.round(first.firstFrameMs)} ms after the page was asked for`);
  measured(`${name} firstVisitBytes`, beforeFirstFrame, `${name}: the first visit transferred ${(beforeFirstFrame / 1e6).toFixed(2)} MB (compressed) before its first picture`);
  check(beforeFirstFrame < FIRST_VISIT_LIMIT, `${name}: the first visit is under ${FIRST_VISIT_LIMIT / 1e6} MB`);
  // The menu answers once its entrance is over: a back press then says "press again".
  const notice = english["menu.back_again_to_leave"];
  await tap(client, { x: PHONE.width / 2, y: PHONE.height * 0.08 });
  let answeredMs = null;
  for (let attempt = 0; attempt < 12 && answeredMs === null; attempt += 1) {
    await page.evaluate(() => history.back());
    const answered = await page
      .waitForFunction((text) => window.pairadiseStats.notices.includes(text), { timeout: 3500, polling: 50 }, notice)
      .then(() => true, () => false);
    if (answered) {
      answeredMs = await page.evaluate(() => performance.now());
    }
  }
  if (answeredMs !== null) {
    measured(`${name} menuAnswersMs`, answeredMs, `${name}: the menu takes input ${Math.round(answeredMs)} ms after the page was asked for (found to within 3.5 s)`);
  }
  await page.waitForFunction(() => window.pairadiseStats.partsIn.length === window.pairadiseStats.partsLater, { timeout: 240000 }).catch(() => {});
  const late = await stats(page);
  measured(`${name} allBytes`, transferred, `${name}: all parts in (${late.partsIn.join(", ")}) ${Math.round((Date.now() - started) / 1000)} s after the start: ${(transferred / 1e6).toFixed(2)} MB in all`);
  await context.close();
}

async function savingFails() {
  const cases = [
    {
      name: "a 4 KB quota",
      prepare: async (_, cdp) => {
        await cdp.send("Storage.overrideQuotaForOrigin", { origin: new URL(address).origin, quotaSize: 4096 });
      },
    },
    {
      name: "no IndexedDB",
      prepare: async (page) => {
        await page.evaluateOnNewDocument(() => {
          Object.defineProperty(window, "indexedDB", { configurable: true, value: undefined });
        });
      },
    },
  ];
  const notice = english["notice.cannot_save"];
  for (const testCase of cases) {
    const { context, page } = await freshPage(testCase.name, testCase.prepare);
    await page.goto(`${address}?scene=Game&level=0`, { waitUntil: "domcontentloaded" });
    const first = await waitForFirstFrame(page);
    check(!first.failed, `${testCase.name}: the game starts`);
    await sleep(SETTLE_MS);
    await page.focus("canvas");
    await page.keyboard.press("Space", { delay: 80 });
    await sleep(SETTLE_MS);
    await page.keyboard.press(options.key, { delay: 80 });
    await page.waitForFunction((text) => window.pairadiseStats.notices.includes(text), { timeout: 10000 }, notice).catch(() => {});
    const seen = await stats(page);
    check(seen.notices.filter((text) => text === notice).length === 1, `${testCase.name}: the game says "${notice}" once (notes: ${JSON.stringify(seen.notices)})`);
    check(await stillRunning(page), `${testCase.name}: the game plays on`);
    await context.close();
  }
}

async function badLinks() {
  const notice = english["notice.unknown_link"];
  for (const link of ["?level=999", "?level=63", "?scene=Nope", "?level=5&scene=Menu"]) {
    const { context, page } = await freshPage(link);
    await page.goto(`${address}${link}`, { waitUntil: "domcontentloaded" });
    const first = await waitForFirstFrame(page);
    check(!first.failed && first.firstFrameMs !== null, `${link}: the game opens`);
    const seen = await stats(page);
    check(seen.notices.includes(notice), `${link}: it says "${notice}" (notes: ${JSON.stringify(seen.notices)})`);
    check(await stillRunning(page), `${link}: the game runs`);
    await context.close();
  }
}

async function missingWasm() {
  const { context, page } = await freshPage("missing .wasm");
  await page.setRequestInterception(true);
  let blocked = true;
  page.on("request", (request) => {
    if (blocked && request.url().endsWith("/pairadise.wasm")) {
      request.respond({ status: 404, contentType: "text/plain", body: "not here" });
    } else {
      request.continue();
    }
  });
  await page.goto(address, { waitUntil: "domcontentloaded" });
  const first = await waitForFirstFrame(page);
  const shown = await page.evaluate(() => ({
    status: document.getElementById("status").textContent,
    detail: document.getElementById("failure-detail").textContent,
    retry: document.getElementById("failure").hidden ? null : document.getElementById("retry").textContent,
  }));
  check(first.failed !== null, "a missing .wasm stops the start");
  check(shown.status === english["page.start_failed"] && shown.detail.includes("pairadise.wasm"), `the page says what failed ("${shown.status}", "${shown.detail}")`);
  check(shown.retry === english["page.try_again"], `the page offers "${english["page.try_again"]}" (${shown.retry})`);
  blocked = false;
  await Promise.all([page.waitForNavigation({ waitUntil: "domcontentloaded" }), page.click("#retry")]);
  const again = await waitForFirstFrame(page);
  check(!again.failed && again.firstFrameMs !== null, "Try again starts the game once the file is there");
  await context.close();
}

// Level 61, a full board, with the CPU 4x slower: the time each frame takes in the game.
async function frameTimes() {
  const { context, page, client } = await freshPage("level 61");
  await page.goto(`${address}?scene=Game&level=61`, { waitUntil: "domcontentloaded" });
  await waitForFirstFrame(page);
  await sleep(SETTLE_MS);
  await client.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  await page.evaluate(() => {
    window.pairadiseStats.frameMs.length = 0;
  });
  await sleep(10000);
  const times = (await stats(page)).frameMs.slice().sort((a, b) => a - b);
  await client.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  if (times.length > 0) {
    const at = (share) => times[Math.min(times.length - 1, Math.floor(share * times.length))];
    measured("frameP95Ms", at(0.95), `level 61, CPU 4x slower: a frame takes ${at(0.5).toFixed(1)} ms (median), ${at(0.95).toFixed(1)} ms (95th percentile) over ${times.length} frames`);
  }
  await context.close();
}

try {
  for (const [name, run] of [
    ["menu", menuChecks],
    ["level", levelChecks],
    ["first visit", firstVisit],
    ["saving fails", savingFails],
    ["bad links", badLinks],
    ["missing .wasm", missingWasm],
    ["frame times", frameTimes],
  ]) {
    if (options.only && !options.only.split(",").includes(name)) {
      continue;
    }
    try {
      await run();
    } catch (error) {
      failed += 1;
      console.log(`FAILED: ${name}: ${error.stack || error}`);
    }
  }
  if (process.env.PAIRADISE_WEB_STATS) {
    writeFileSync(process.env.PAIRADISE_WEB_STATS, JSON.stringify(figures));
  }
} finally {
  await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed > 0 ? 1 : 0);
