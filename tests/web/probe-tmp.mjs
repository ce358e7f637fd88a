import * as h from "./harness.mjs";
const level = Number(process.argv[2] || 43), seconds = Number(process.argv[3] || 10);
const env = await h.launch();
try {
  const { page } = await h.openGame(env, `?level=${level}&bot&seed=1`, h.phone);
  const start = await h.waitForState(page, (s) => s.gameState === "Playing", "start");
  let last = start; const t0 = Date.now();
  const log = [];
  while (Date.now() - t0 < seconds * 1000) {
    await page.waitForTimeout(250);
    const s = await h.state(page);
    log.push(`${((Date.now()-t0)/1000).toFixed(2)}s frames+${s.frames-last.frames} steps+${s.steps-last.steps} dropped+${(s.droppedSeconds-last.droppedSeconds).toFixed(3)}`);
    last = s;
  }
  console.log(log.join("\n"));
  console.log(`total steps ${last.steps-start.steps} frames ${last.frames-start.frames} dropped ${(last.droppedSeconds-start.droppedSeconds).toFixed(2)} size ${last.width}x${last.height}`);
} finally { await env.close(); }
