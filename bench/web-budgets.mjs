#!/usr/bin/env node
// The web build's budgets, measured in headless Chromium on a landscape phone screen:
//   download   everything a first visit fetches, gzip-compressed          goal <= 1 MB
//   first      navigation start to the game's first drawn frame (median)  goal <= 1 s
//   steps      the busiest shipped level with the autopilot: world steps
//              kept against the real time passed (debt = steps never run) goal 0 dropped,
//              also printed as a compare line: steps run per second against steps due
// Usage: node bench/web-budgets.mjs [--level N] [--seconds S] [--scale DPR]
// (after building the web preset; scripts/setup installs the browser and npm packages).
import { readFileSync } from "node:fs";
import { basename, join } from "node:path";
import { gzipSync } from "node:zlib";
import * as h from "../tests/web/harness.mjs";

const argv = process.argv.slice(2);
const flag = (name, fallback) => {
  const i = argv.indexOf(name);
  return i >= 0 ? Number(argv[i + 1]) : fallback;
};
const busiest = flag("--level", 43);  // the dark level with the most enemies: light, glow and blur passes on top
const seconds = flag("--seconds", 20);
const scale = flag("--scale", 1);
const screen = { ...h.phone, deviceScaleFactor: scale };
const env = await h.launch();
let failed = false;
const report = (name, value, goal, ok, unit) => {
  console.log(`budget ${name}: ${value}${unit} goal=${goal}${unit} ${ok ? "ok" : "OVER"}`);
  if (!ok) failed = true;
};

try {
  // Download: every same-origin file of a first visit, compressed as a server would send it.
  {
    const context = await env.browser.newContext(screen);
    const page = await context.newPage();
    const files = new Set();
    context.on("request", (r) => {
      const url = new URL(r.url());
      if (url.origin + "/" === env.url) files.add(url.pathname === "/" ? "index.html" : basename(url.pathname));
    });
    await page.goto(env.url);
    await h.waitForFirstFrame(page);
    await page.waitForTimeout(500);
    files.add("sw.js");  // the service worker's own script is fetched outside the page's requests
    let total = 0;
    for (const f of [...files].sort()) {
      const raw = readFileSync(join(h.siteDir, f));
      const gz = gzipSync(raw, { level: 9 }).length;
      total += gz;
      console.log(`  ${f}: ${raw.length} bytes, ${gz} gzip`);
    }
    report("download", (total / 1024).toFixed(1), 1024, total <= 1024 * 1024, " KiB");
    await context.close();
  }

  // First frame: fresh profiles (nothing cached), five visits.
  {
    const times = [];
    for (let i = 0; i < 5; i++) {
      const context = await env.browser.newContext(screen);
      const page = await context.newPage();
      await page.goto(env.url);
      await h.waitForFirstFrame(page);
      times.push(await page.evaluate(() => window.lumenPage.firstFrameAt));
      await context.close();
    }
    times.sort((a, b) => a - b);
    console.log(`  first frames: ${times.map((t) => t.toFixed(0)).join(" ")} ms`);
    report("first-frame", times[2].toFixed(0), 1000, times[2] <= 1000, " ms");
  }

  // Steps: the busiest level, world steps against the wall clock.
  {
    const { page } = await h.openGame(env, `?level=${busiest}&bot&seed=1`, screen);
    const start = await h.waitForState(page, (s) => s.gameState === "Playing", "the level to start");
    const t0 = Date.now();
    await page.waitForTimeout(seconds * 1000);
    const end = await h.state(page);
    const wall = (Date.now() - t0) / 1000;
    const steps = end.steps - start.steps;
    const frames = end.frames - start.frames;
    const dropped = end.droppedSeconds - start.droppedSeconds;
    console.log(
      `  level ${busiest} at ${end.width}x${end.height}: ${frames} frames (${(frames / wall).toFixed(1)}/s), ` +
        `${steps} steps in ${wall.toFixed(1)} s (${(steps / wall).toFixed(1)}/s), ${dropped.toFixed(2)} s dropped`
    );
    report("step-debt", dropped.toFixed(2), 0, dropped < 1 / 60, " s");
    // Steps run against steps due (those run plus those the clock dropped): 1 is no debt.
    const due = (steps + dropped * 60) / wall;
    const kept = steps / wall;
    console.log(
      `compare web-level-${busiest}-steps-per-second: lumen=${kept.toFixed(2)} peer=${due.toFixed(2)} ` +
        `ratio=${(due > 0 ? kept / due : 0).toFixed(3)} goal=1`
    );
  }
} finally {
  await env.close();
}
process.exit(failed ? 1 : 0);
