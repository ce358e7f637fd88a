#!/usr/bin/env node
// The web build's budgets, measured in headless Chromium on a landscape phone screen:
//   download   everything a first visit fetches, gzip-compressed          goal <= 1 MB
//   first      navigation start to the game's first drawn frame (median)  goal <= 1 s
//   steps      the busiest shipped level with the autopilot: world steps
//              kept against the real time passed (debt = steps never run) goal 0 dropped,
//              on every one of several fresh pages (the machine's load moves it), also
//              printed as a compare line over all of them: steps run against steps due
// Usage: node bench/web-budgets.mjs [--level N] [--seconds S] [--runs R] [--scale DPR]
// (after building the web preset; scripts/setup installs the browser and npm packages).
import { readFileSync } from "node:fs";
import { loadavg } from "node:os";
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
const runs = flag("--runs", 3);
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

  // Steps: the busiest level, world steps against the wall clock, on fresh pages one after the
  // other. Each page also notes when every animation frame came: the loop runs at most four
  // steps a frame, so only gaps longer than that (66.7 ms) drop time.
  {
    let allSteps = 0, allDropped = 0, allWall = 0;
    const dropped = [];
    for (let run = 0; run < runs; run++) {
      const { context, page } = await h.openGame(env, `?level=${busiest}&bot&seed=1`, screen);
      await h.waitForState(page, (s) => s.gameState === "Playing", "the level to start");
      const load = loadavg()[0];
      // The counts and the page's own clock in one read, so that the time they cover is exact.
      const read = () =>
        page.evaluate(() => ({ now: performance.now(), ...JSON.parse(Module.ccall("lumen_web_state", "string", [], [])) }));
      const start = await page.evaluate(() => {
        const gaps = (window.lumenFrameGaps = []);
        let last = performance.now();
        const note = (now) => {
          gaps.push(now - last);
          last = now;
          requestAnimationFrame(note);
        };
        requestAnimationFrame(note);
      }).then(read);
      await page.waitForTimeout(seconds * 1000);
      const end = await read();
      const wall = (end.now - start.now) / 1000;
      const gaps = (await page.evaluate(() => window.lumenFrameGaps)).slice(1).sort((a, b) => a - b);
      await context.close();
      const steps = end.steps - start.steps;
      const frames = end.frames - start.frames;
      const lost = end.droppedSeconds - start.droppedSeconds;
      const at = (q) => (gaps.length ? gaps[Math.min(gaps.length - 1, Math.floor(q * gaps.length))] : 0).toFixed(1);
      console.log(
        `  level ${busiest} at ${end.width}x${end.height}, run ${run + 1} (load ${load.toFixed(1)}): ` +
          `${frames} frames (${(frames / wall).toFixed(1)}/s), ${steps} steps in ${wall.toFixed(1)} s ` +
          `(${(steps / wall).toFixed(1)}/s), ${lost.toFixed(2)} s dropped; frame gaps p50 ${at(0.5)} ` +
          `p99 ${at(0.99)} max ${at(1)} ms, ${gaps.filter((g) => g > 4000 / 60).length} over 66.7 ms`
      );
      allSteps += steps;
      allDropped += lost;
      allWall += wall;
      dropped.push(lost);
    }
    const worst = Math.max(...dropped);
    report("step-debt", worst.toFixed(2), 0, worst < 1 / 60, " s");
    // Steps run against steps due (those run plus those the clock dropped): 1 is no debt.
    const due = (allSteps + allDropped * 60) / allWall;
    const kept = allSteps / allWall;
    console.log(
      `compare web-level-${busiest}-steps-per-second: lumen=${kept.toFixed(2)} peer=${due.toFixed(2)} ` +
        `ratio=${(due > 0 ? kept / due : 0).toFixed(3)} goal=1`
    );
  }
} finally {
  await env.close();
}
process.exit(failed ? 1 : 0);
