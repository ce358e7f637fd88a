#!/usr/bin/env node
// Screenshots of the web build on a phone, to look at: landscape (main menu, a level in play)
// and portrait (the turn-the-phone hint). Written to build/web/shots/.
// Usage: node tests/web/screenshots.mjs   (after building the web preset)
import { mkdirSync } from "node:fs";
import { join, resolve } from "node:path";
import * as h from "./harness.mjs";

const out = resolve(h.root, "build/web/shots");
mkdirSync(out, { recursive: true });
const landscape = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const portrait = { ...landscape, viewport: { width: 390, height: 844 } };
const env = await h.launch();
try {
  let { page, context } = await h.openGame(env, "", landscape);
  await h.waitForState(page, (s) => s.scene === "Main", "the main menu");
  await page.waitForTimeout(1500);
  await page.screenshot({ path: join(out, "landscape-menu.png") });
  await context.close();

  ({ page, context } = await h.openGame(env, "?level=3&bot&seed=3", landscape));
  const start = await h.waitForState(page, (s) => s.gameState === "Playing", "level 3");
  await h.waitForState(page, (s) => s.steps > start.steps + 480, "eight seconds of play", 60000);
  await page.screenshot({ path: join(out, "landscape-level3.png") });
  await context.close();

  ({ page, context } = await h.openGame(env, "", portrait));
  await page.waitForTimeout(1500);
  await page.screenshot({ path: join(out, "portrait-hint.png") });
  await context.close();
  console.log(`screenshots in ${out}`);
} finally {
  await env.close();
}
