// The web build in a real headless Chromium on a phone-sized touch screen.
// Run: node --test tests/web/   (after building the web and default presets; see scripts/test-web)
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, afterEach, before, test } from "node:test";
import * as h from "./harness.mjs";

const { phone } = h;

const shots = resolve(h.root, "build/web/test-shots");
let env;

before(async () => {
  mkdirSync(shots, { recursive: true });
  env = await h.launch();
});
// A page left running would keep drawing and slow every later test down.
afterEach(async () => {
  for (const context of env.browser.contexts()) await context.close();
});
after(async () => {
  if (env) await env.close();
});

test("touch through the menus into level 1, and its progress survives a reload", { timeout: 240000 }, async () => {
  const { page, errors } = await h.openGame(env);
  let s = await h.state(page);
  assert.equal(s.scene, "Splash");
  assert.equal(s.storageKept, true, "IndexedDB is there in a normal profile");
  assert.equal(h.savedRecord(s).beginner, true, "a fresh profile starts as a beginner");

  await page.touchscreen.tap(422, 195);
  await h.waitForState(page, (s) => s.scene === "Main", "the main menu");
  await h.tapUntil(page, "BTN_Levels", (s) => s.scene === "Levels", "the level list");
  s = await h.tapUntil(page, "Item_Level_1", (s) => s.scene === "Level" && s.gameState === "Playing", "level 1");
  // The body takes the thumb once the level's opening has played (about two seconds).
  const opened = s.steps + 150;
  await h.waitForState(page, (s) => s.steps > opened, "the level's opening");

  // A thumb on the free half of the screen drives the floating joystick.
  const thumb = { x: 300, y: 260 };
  const circle = [0, 1, 2, 3, 4, 5, 6, 7].map((k) => ({
    x: thumb.x + 45 * Math.cos((k * Math.PI) / 4),
    y: thumb.y + 45 * Math.sin((k * Math.PI) / 4),
  }));
  await h.touchDrag(page, thumb, circle, 400, async (i) => {
    if (i === 2) await page.screenshot({ path: join(shots, "level1-touch.png") });
  });
  s = await h.waitForState(page, (s) => !h.savedRecord(s).beginner, "the first move by touch to be saved", 5000);
  assert.equal(s.scene, "Level");
  assert.equal(await page.evaluate(() => Module.lumenAudio.ctx.state), "running");
  const played = s.audioFrames;
  await h.waitForState(page, (s) => s.audioFrames > played, "Web Audio to keep taking the mixer's frames", 5000);

  // The autopilot takes over until the level is decided, so that level 1 has progress to keep:
  // completed after a win; after a fall, the player taps the fail screen to retry, which counts.
  await page.evaluate(() => Module.ccall("lumen_web_start_bot", null, [], []));
  s = await h.waitForState(page, (s) => s.gameState === "Win" || s.gameState === "Fail", "level 1 decided", 150000);
  if (s.gameState === "Win") {
    s = await h.waitForState(page, (s) => h.savedRecord(s).levels["1"].isCompleted, "the win saved");
  } else {
    const top = { x: phone.viewport.width / 2, y: 20 };  // the whole fail screen restarts; its panel is lower
    s = await h.tapAtUntil(page, async () => top, (s) => h.savedRecord(s).levels["1"].retry > 0, "retrying level 1");
  }
  // Every save starts a sync at once; once none runs, the record is in IndexedDB.
  await h.waitForState(page, (s) => !s.syncing, "the save to reach IndexedDB", 10000);
  const kept = h.savedRecord(await h.state(page));
  if (kept.levels["1"].isCompleted) assert.equal(kept.levels["2"].isLocked, false, "a win opens level 2");

  await page.reload();
  await h.waitForFirstFrame(page);
  s = await h.state(page);
  assert.equal(s.storageKept, true);
  const reloaded = h.savedRecord(s);
  assert.deepEqual(reloaded.levels["1"], kept.levels["1"]);
  assert.deepEqual(reloaded.levels["2"], kept.levels["2"]);
  assert.equal(reloaded.beginner, false);
  assert.equal(reloaded.uscore, kept.uscore);
  assert.deepEqual(errors, []);
});

test("hiding the page in a level pauses it at once, and it stays paused when shown", { timeout: 60000 }, async () => {
  const { page, errors } = await h.openGame(env, "?level=1");
  await page.evaluate(() => {
    let hidden = false;
    Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (hidden ? "hidden" : "visible") });
    window.setVisibility = (value) => {
      hidden = value;
      document.dispatchEvent(new Event("visibilitychange"));
      return Module.ccall("lumen_web_state", "string", [], []);
    };
  });
  const running = await h.waitForState(page, (s) => s.gameState === "Playing" && s.steps > 60, "level 1 running");
  // Headless Chromium never hides a page by itself, so the test plays the browser's part: the
  // page turns hidden and gets its visibilitychange. The state is read in the same task, before
  // any animation frame could run, so the pause must come from the event itself.
  const hidden = JSON.parse(await page.evaluate(() => setVisibility(true)));
  assert.equal(hidden.gameState, "Pausing");
  assert.equal(hidden.focused, false);
  await h.waitForState(page, (s) => s.syncs > running.syncs, "the save folder written out on hide", 5000);

  await page.evaluate(() => setVisibility(false));
  const steps = hidden.steps;
  const shown = await h.waitForState(page, (s) => s.steps > steps + 30, "frames after the page is shown");
  assert.equal(shown.gameState, "Pausing", "the player resumes from the pause menu, not the browser");
  assert.deepEqual(errors, []);
});

test("the autopilot plays level 1 in the browser exactly as natively for the same seed", { timeout: 120000 }, async () => {
  const seed = "7";
  const dataDir = mkdtempSync(join(tmpdir(), "lumen-web-native-"));
  let native;
  try {
    native = execFileSync(h.nativeLumen, ["--headless", "--level", "1", "--bot", "--seed", seed, "--data-dir", dataDir], {
      encoding: "utf8",
    }).trim().split("\n").pop();
  } finally {
    rmSync(dataDir, { recursive: true, force: true });
  }
  assert.match(native, /^result: Win /);

  const { page, errors } = await h.openGame(env, `?headless&level=1&bot&seed=${seed}`);
  const s = await h.waitForState(page, (s) => s.result, "the result line", 90000);
  // The world hash takes the exact bits of every position, and the browser's maths library
  // rounds a few functions differently from the native one: the figures must agree, the
  // hash may not.
  const figures = (line) => line.replace(/ hash=[0-9a-f]{16}$/, "");
  assert.match(s.result, / hash=[0-9a-f]{16}$/);
  assert.equal(figures(s.result), figures(native));
  assert.deepEqual(errors, []);
});

test("the keyboard works the menus under the desktop's key names", { timeout: 60000 }, async () => {
  const { page, errors } = await h.openGame(env);
  await h.waitForState(page, (s) => s.scene === "Main", "the main menu");
  const pressUntil = async (key, until, what) => {
    const end = Date.now() + 20000;
    while (Date.now() < end) {
      await page.keyboard.press(key);
      try {
        return await h.waitForState(page, until, what, 1500);
      } catch {}
    }
    throw new Error(`pressing ${key} did not lead to ${what}`);
  };
  await pressUntil("Enter", (s) => s.scene === "Levels", "the level list");
  await pressUntil("Escape", (s) => s.scene === "Main", "the main menu again");
  assert.deepEqual(errors, []);
});

test("without IndexedDB the game still plays and says once that progress will not be kept", { timeout: 60000 }, async () => {
  const context = await env.browser.newContext(phone);
  // What a private window or blocked storage looks like to the page.
  await context.addInitScript(() => Object.defineProperty(window, "indexedDB", { configurable: true, value: undefined }));
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(env.url);
  await h.waitForFirstFrame(page);
  const s = await h.state(page);
  assert.equal(s.storageKept, false);
  assert.match(await page.locator("#notice").innerText(), /progress will not be kept/);
  assert.equal(await page.evaluate(() => window.lumenPage.events.filter((e) => e === "storage-unavailable").length), 1);
  await h.waitForState(page, (s) => s.scene === "Main", "the main menu");
  await h.tapUntil(page, "BTN_Levels", (s) => s.scene === "Levels", "the level list");
  assert.deepEqual(errors, []);
  await context.close();
});

test("once visited, the page starts without a network", { timeout: 60000 }, async () => {
  const { context, page } = await h.openGame(env);
  await page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.ready;
    const cache = await caches.open("lumen");
    return registration.active && (await cache.keys()).length >= 5;
  }, null, { timeout: 20000 });
  await context.setOffline(true);
  await page.reload();
  await h.waitForFirstFrame(page);
  assert.equal((await h.state(page)).scene, "Splash");
  await context.close();
});
