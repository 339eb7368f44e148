// Frame times of the page in headless Chromium, as the page measures them itself
// (window.threefronts.stats()): level 1 played by the autopilot at 480×800 CSS pixels, one device
// pixel each, at the quality the page picks for the browser's renderer (software, here).
//
//     scripts/build-web && node bench/web_frame_times.mjs [seconds] [runs]
//
// Prints, per run, the renderer, the machine's load and the percentiles of the frame time (one
// frame's start to the next, as the browser schedules them; 16.7 ms is 60 Hz) and of the game's
// own work per frame (logic and issuing the drawing), after the first frames of play.
import { execFileSync, spawn } from 'node:child_process';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const require = createRequire(path.join(root, 'tests', 'web', 'package.json'));
const { chromium } = require('playwright-core');

const seconds = Number(process.argv[2] || 20);
const runs = Number(process.argv[3] || 3);

const server = spawn('python3', [path.join(root, 'scripts', 'serve-web'), '--port', '0', '--quiet'],
                     { stdio: ['ignore', 'pipe', 'inherit'] });
let url;
for await (const line of readline.createInterface({ input: server.stdout })) {
  url = line.match(/(http:\/\/127\.0\.0\.1:\d+\/)/)?.[1];
  if (url) break;
}
const browser = await chromium.launch({
  executablePath: execFileSync('which', ['chromium'], { encoding: 'utf8' }).trim(),
  headless: true,
  chromiumSandbox: process.getuid?.() !== 0,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
});
try {
  for (let run = 1; run <= runs; ++run) {
    const context = await browser.newContext({ viewport: { width: 480, height: 800 },
                                               deviceScaleFactor: 1, hasTouch: true });
    const page = await context.newPage();
    // A fresh settings file each run, so the page picks its quality step as on a first visit.
    await page.goto(url + '?scene=1&autopilot&ads=none&prefs=/tmp/bench' + run);
    await page.waitForFunction(() => window.threefronts && threefronts.frames() > 120, null,
                               { timeout: 120_000 });
    await page.evaluate(() => threefronts.resetStats());
    const load = os.loadavg()[0];
    await page.waitForTimeout(seconds * 1000);
    const stats = await page.evaluate(() => threefronts.stats());
    const picked = await page.evaluate(() => threefronts.events.map((l) => JSON.parse(l))
      .filter((e) => e.event === 'log' && e.line.startsWith('quality:')).map((e) => e.line)[0]);
    const f = stats.frameMs;
    const c = stats.cpuMs;
    console.log(`run ${run}: ${f.count} frames, load ${load.toFixed(1)} on ${os.cpus().length} cores` +
                `\n  frame ms p50 ${f.p50} p90 ${f.p90} p95 ${f.p95} p99 ${f.p99} max ${f.max}` +
                `\n  game ms  p50 ${c.p50} p90 ${c.p90} p95 ${c.p95} p99 ${c.p99} max ${c.max}` +
                (run === 1 ? `\n  ${picked || 'no quality step picked'}` : ''));
    await context.close();
  }
} finally {
  await browser.close();
  server.kill();
}
