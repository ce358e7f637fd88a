// Shared set-up of the browser tests and budgets: the system's Chromium driven headless
// through playwright-core, the web build served from the loopback interface, and helpers that
// read the game's state and touch the page like a finger.
import { existsSync } from "node:fs";
import { dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { startServer } from "../../scripts/web-server.mjs";

const here = dirname(fileURLToPath(import.meta.url));
export const root = resolve(here, "../..");
export const siteDir = process.env.LUMEN_WEB_SITE || resolve(root, "build/web/site");
export const nativeLumen = process.env.LUMEN_NATIVE || resolve(root, "build/default/lumen");

/// A landscape phone (19.5:9) with touch.
export const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true };

export async function launch() {
  if (!existsSync(resolve(siteDir, "lumen.js"))) throw new Error(`no web build in ${siteDir}: build the web preset first`);
  const executablePath = process.env.CHROMIUM || "/usr/bin/chromium";
  // Software WebGL2, as on a machine without a GPU; shared memory in files for small /dev/shm.
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-dev-shm-usage"];
  // Chromium refuses its sandbox to root; everyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await chromium.launch({ executablePath, headless: true, args });
  const { server, url } = await startServer(siteDir);
  return {
    browser,
    url,
    async close() {
      await browser.close();
      await new Promise((ok) => server.close(ok));
    },
  };
}

/// A fresh page (its own storage) at `query`, once the game has drawn its first frame.
export async function openGame(env, query = "", options = phone) {
  const context = await env.browser.newContext(options);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(env.url + query);
  await waitForFirstFrame(page);
  return { context, page, errors };
}

export async function waitForFirstFrame(page, timeout = 30000) {
  await page.waitForFunction(() => window.lumenPage && (window.lumenPage.firstFrameAt || window.lumenPage.result), null, {
    timeout,
  });
}

export async function state(page) {
  return JSON.parse(await page.evaluate(() => Module.ccall("lumen_web_state", "string", [], [])));
}

/// Polls the game's state until `predicate(state)` holds; returns that state.
export async function waitForState(page, predicate, what, timeout = 30000) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    last = await state(page);
    if (predicate(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify({ ...last, save: undefined })}`);
}

/// The saved record as the game keeps it (the "data" pair holds it as JSON).
export function savedRecord(s) {
  return s.save && s.save.data ? JSON.parse(s.save.data) : null;
}

/// Centre of the named object of the active scene in CSS pixels, or null.
export async function locate(page, name) {
  const text = await page.evaluate((n) => Module.ccall("lumen_web_locate", "string", ["string"], [n]), name);
  if (!text) return null;
  const [x, y] = text.split(",").map(Number);
  return { x, y };
}

/// Taps the named object until `until(state)` holds: a screen that is still fading in takes
/// no taps, as on a phone, so a tap that lands too early is repeated.
export async function tapUntil(page, name, until, what, timeout = 20000) {
  return tapAtUntil(page, () => locate(page, name), until, `tapping ${name} to lead to ${what}`, timeout);
}

/// Taps where `where()` says (null: nowhere yet) until `until(state)` holds.
export async function tapAtUntil(page, where, until, what, timeout = 20000) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    const at = await where();
    if (at) await page.touchscreen.tap(at.x, at.y);
    const tapEnd = Date.now() + 1500;
    while (Date.now() < tapEnd) {
      const s = await state(page);
      if (until(s)) return s;
      await page.waitForTimeout(100);
    }
  }
  throw new Error(`timed out ${what}`);
}

/// One finger pressed at `from`, dragged through `path` (each point held `holdMs`, then
/// `atPoint(index)` awaited if given), lifted.
export async function touchDrag(page, from, path, holdMs = 250, atPoint = null) {
  const cdp = await page.context().newCDPSession(page);
  const point = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(from) });
  for (const [index, p] of path.entries()) {
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point(p) });
    await page.waitForTimeout(holdMs);
    if (atPoint) await atPoint(index);
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}
