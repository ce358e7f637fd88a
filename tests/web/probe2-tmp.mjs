import * as h from "./harness.mjs";
const level = Number(process.argv[2] || 1), seconds = Number(process.argv[3] || 8), runs = Number(process.argv[4] || 3);
const env = await h.launch();
try {
  for (let r = 0; r < runs; r++) {
    const { page, context } = await h.openGame(env, `?level=${level}&bot&seed=1`, h.phone);
    await page.evaluate(() => { window.__gaps = []; let last = performance.now(); const f = (t) => { if (t - last > 50) window.__gaps.push([Math.round(t), Math.round(t - last)]); last = t; requestAnimationFrame(f); }; requestAnimationFrame(f); });
    const start = await h.waitForState(page, (s) => s.gameState === "Playing", "start");
    const t0 = await page.evaluate(() => performance.now());
    await page.waitForTimeout(seconds * 1000);
    const s = await h.state(page);
    const gaps = await page.evaluate(() => window.__gaps);
    console.log(`run ${r}: steps ${s.steps - start.steps} frames ${s.frames - start.frames} dropped ${(s.droppedSeconds - start.droppedSeconds).toFixed(2)} gaps>50ms after start: ${gaps.filter(g => g[0] > t0).map(g => `${((g[0]-t0)/1000).toFixed(1)}s:${g[1]}`).join(" ")}`);
    await context.close();
  }
} finally { await env.close(); }
