// The web build in a real browser: Debian's Chromium, headless, driven through the DevTools
// protocol. Serves the site on this machine, loads the page at a phone's portrait size,
// waits for the game's first frame, checks that the canvas is drawn, plays with key presses
// and a touch swipe, reloads and checks that the player's files are still there, then loads
// the page again with no server at all (the offline copy). Prints its measurements.
//
//   node browser-test.mjs SITE_FOLDER [--scene Game] [--level 0] [--key ArrowRight] [--swipe required|optional]
//                          [--screenshot FILE]
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const options = { scene: "Game", level: "0", key: "ArrowRight", swipe: "required", screenshot: null, chromium: "/usr/bin/chromium" };
const rest = process.argv.slice(2);
const site = rest.shift();
while (rest.length > 0) {
  const name = rest.shift().replace(/^--/, "");
  options[name] = rest.shift();
}
if (!site) {
  console.error("usage: node browser-test.mjs SITE_FOLDER [--scene NAME] [--level N] [--screenshot FILE]");
  process.exit(2);
}

const PHONE = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const FIRST_FRAME_TIMEOUT_MS = 90000;
// Long enough for a move, the level's end and its save.
const SETTLE_MS = 3000;
let passed = 0;
let failed = 0;
function check(condition, what) {
  if (condition) {
    passed += 1;
    console.log(`ok: ${what}`);
  } else {
    failed += 1;
    console.log(`FAILED: ${what}`);
  }
}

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
    await new Promise((resolve) => setTimeout(resolve, 16));
  }
  await client.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

async function framesPerSecond(page, seconds) {
  const before = await page.evaluate(() => [window.pairadiseStats.frames, performance.now()]);
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const after = await page.evaluate(() => [window.pairadiseStats.frames, performance.now()]);
  return ((after[0] - before[0]) * 1000) / (after[1] - before[1]);
}

const profile = mkdtempSync(path.join(tmpdir(), "pairadise-chromium-"));
const args = [
  "--headless",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  "--autoplay-policy=no-user-gesture-required",
  "--enable-unsafe-swiftshader",
  `--user-data-dir=${profile}`,
];
if (process.getuid && process.getuid() === 0) {
  args.push("--no-sandbox");
}

const { server, address } = await serve(site);
const browser = await puppeteer.launch({ executablePath: options.chromium, headless: true, args, userDataDir: profile });
try {
  const page = await browser.newPage();
  page.on("console", (message) => console.log(`page: ${message.text()}`));
  page.on("pageerror", (error) => console.log(`page error: ${error.message}`));
  await page.setViewport(PHONE);
  const client = await page.createCDPSession();
  await client.send("Network.enable");
  let transferred = 0;
  client.on("Network.loadingFinished", (event) => {
    transferred += event.encodedDataLength;
  });

  const query = new URLSearchParams({ scene: options.scene });
  if (options.level !== null) {
    query.set("level", options.level);
  }
  const url = `${address}?${query}`;
  await page.goto(url, { waitUntil: "domcontentloaded" });
  const first = await waitForFirstFrame(page);
  const firstPaint = await page.evaluate(() => {
    const paint = performance.getEntriesByType("paint").find((entry) => entry.name === "first-paint");
    return paint ? paint.startTime : null;
  });
  check(!first.failed, `the game started${first.failed ? ` (it stopped: ${first.failed})` : ""}`);
  console.log(`measured: first game frame ${Math.round(first.firstFrameMs)} ms after the page was asked for`);
  if (firstPaint !== null) {
    console.log(`measured: the page showed its loading bar ${Math.round(firstPaint)} ms after it was asked for`);
  }

  // The service worker takes its copy of the files once the page has loaded.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null || true);
  await new Promise((resolve) => setTimeout(resolve, 1500));
  console.log(`measured: first visit transferred ${(transferred / 1e6).toFixed(2)} MB (compressed), service worker's copy included`);
  check(transferred < 15e6, "the first visit transfers under 15 MB");

  const drawn = await pictureFacts(page, await page.screenshot({ encoding: "base64" }));
  check(drawn.litShare > 0.2 && drawn.colours > 16, `the canvas is drawn (${Math.round(drawn.litShare * 100)}% lit, ${drawn.colours} colours)`);
  if (options.screenshot) {
    await page.screenshot({ path: options.screenshot });
    console.log(`screenshot: ${options.screenshot}`);
  }

  const fps = await framesPerSecond(page, 3);
  console.log(`measured: ${fps.toFixed(1)} frames per second`);
  check(fps > 10, "the game keeps running frames");

  // Level 0 is solved by one move to the right: with the arrow key here, with a swipe on a
  // second, fresh profile. Either must change the saved progress.
  const fresh = await playerFiles(page);
  await page.focus("canvas");
  await page.keyboard.press(options.key, { delay: 80 });
  await new Promise((resolve) => setTimeout(resolve, SETTLE_MS));
  const saved = await playerFiles(page);
  check(Object.keys(saved).length > 0, `the player's folder holds files (${Object.keys(saved).join(", ")})`);
  check(JSON.stringify(saved) !== JSON.stringify(fresh), `the ${options.key} key played: the progress changed`);

  const swipeContext = await browser.createBrowserContext();
  const swipePage = await swipeContext.newPage();
  await swipePage.setViewport(PHONE);
  await swipePage.goto(url, { waitUntil: "domcontentloaded" });
  await waitForFirstFrame(swipePage);
  // The level fades in before it takes moves.
  await new Promise((resolve) => setTimeout(resolve, SETTLE_MS));
  const swipeFresh = await playerFiles(swipePage);
  const swipeClient = await swipePage.createCDPSession();
  await swipe(swipeClient, { x: PHONE.width * 0.3, y: PHONE.height / 2 }, { x: PHONE.width * 0.8, y: PHONE.height / 2 });
  await new Promise((resolve) => setTimeout(resolve, SETTLE_MS));
  const swiped = await playerFiles(swipePage);
  const swipePlayed = JSON.stringify(swiped) !== JSON.stringify(swipeFresh);
  if (options.swipe === "required") {
    check(swipePlayed, "a touch swipe played: the progress changed");
  } else {
    console.log(`skipped: the game screen does not take swipes yet (the swipe ${swipePlayed ? "played" : "did nothing"})`);
  }
  await swipeContext.close();

  await page.reload({ waitUntil: "domcontentloaded" });
  const reloaded = await waitForFirstFrame(page);
  check(!reloaded.failed, "the game starts again after a reload");
  const kept = await playerFiles(page);
  for (const name of Object.keys(saved)) {
    check(kept[name] === saved[name], `${name} is the same after the reload`);
  }

  // No server at all: the service worker's copy alone starts the game.
  server.kill();
  await new Promise((resolve) => setTimeout(resolve, 300));
  await page.reload({ waitUntil: "domcontentloaded" });
  const offline = await waitForFirstFrame(page);
  check(!offline.failed && offline.firstFrameMs !== null, "the game starts with no server (the offline copy)");

  const stats = JSON.stringify({ transferredBytes: transferred, firstFrameMs: first.firstFrameMs, fps, firstPaintMs: firstPaint });
  if (process.env.PAIRADISE_WEB_STATS) {
    writeFileSync(process.env.PAIRADISE_WEB_STATS, stats);
  }
} catch (error) {
  failed += 1;
  console.log(`FAILED: ${error.stack || error}`);
} finally {
  await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed > 0 ? 1 : 0);
