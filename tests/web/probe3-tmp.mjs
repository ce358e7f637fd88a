import * as h from "./harness.mjs";
const level = Number(process.argv[2] || 43), seconds = Number(process.argv[3] || 6);
const sizes = process.argv.slice(4).map((s) => s.split("x").map(Number));
const env = await h.launch();
try {
  for (let r = 0; r < 2; r++) for (const [w, hh] of sizes) {
    const opts = { ...h.phone, viewport: { width: w, height: hh } };
    const { page, context } = await h.openGame(env, `?level=${level}&bot&seed=1`, opts);
    const start = await h.waitForState(page, (s) => s.gameState === "Playing", "start");
    const t0 = Date.now();
    await page.waitForTimeout(seconds * 1000);
    const s = await h.state(page);
    const wall = (Date.now() - t0) / 1000;
    console.log(`${w}x${hh} canvas ${s.width}x${s.height}: ${((s.frames - start.frames) / wall).toFixed(1)} frames/s, ${((s.steps - start.steps) / wall).toFixed(1)} steps/s, dropped ${(s.droppedSeconds - start.droppedSeconds).toFixed(2)}`);
    await context.close();
  }
} finally { await env.close(); }
