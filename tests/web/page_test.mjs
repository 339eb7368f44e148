// The browser test of the web build (scripts/test runs it with `node --test`): Debian's
// chromium, headless and driven by playwright-core, plays the page that scripts/build-web made
// in build/web/, served by scripts/serve-web on 127.0.0.1.
//
// - A player's first visit: the title card, the settings (music off, the website button), the
//   levels and vehicles menus, the level's first touch, two fingers at once (one steers while
//   the other presses the pause button), the house advert's card, a screenshot, and a reload
//   that finds the saved settings where the first visit left them.
// - The same seed gives the same event log in the page as the same wasm run headless by Node.
// - Without storage the game still plays and says that progress is not kept.
// - A mouse click is a touch; Escape and the back gesture are the back key; the canvas follows
//   the page's size.
// - The page asks nothing of any other address and carries its Content-Security-Policy.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.join(root, 'build', 'web');
const results = path.join(root, 'build', 'web-test');
const kWait = 90_000; // the slowest step: hundreds of frames of software-drawn WebGL

let server;
let baseUrl;
let browser;

function findChromium() {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH: run scripts/setup');
}

async function startServer() {
  server = spawn('python3', [path.join(root, 'scripts', 'serve-web'), '--port', '0', '--quiet'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const lines = readline.createInterface({ input: server.stdout });
  for await (const line of lines) {
    const found = line.match(/(http:\/\/127\.0\.0\.1:\d+\/)/);
    if (found) return found[1];
  }
  throw new Error('scripts/serve-web did not start');
}

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'threefronts.wasm')),
            'build/web has no game: run scripts/build-web first');
  fs.mkdirSync(results, { recursive: true });
  baseUrl = await startServer();
  browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    // The sandbox stays on unless the test runs as root, where Chromium refuses to start with it.
    chromiumSandbox: process.getuid?.() !== 0,
    // This machine has no GPU and no network: software WebGL, and nothing that phones home.
    // Each launch is a fresh profile (a new --user-data-dir).
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
});

after(async () => {
  await browser?.close();
  server?.kill();
});

// A phone-sized page: 480×800 CSS pixels at one device pixel per CSS pixel, with a touch screen.
async function openPage(context, query = '') {
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  await page.goto(baseUrl + query);
  await page.waitForFunction(() => window.threefronts && threefronts.frames() > 2, null,
                             { timeout: kWait });
  return { page, problems };
}

function phoneContext() {
  return browser.newContext({ viewport: { width: 480, height: 800 }, deviceScaleFactor: 1,
                              hasTouch: true });
}

function events(page) {
  return page.evaluate(() => threefronts.events.map((line) => JSON.parse(line)));
}

async function waitForEvent(page, match, what) {
  try {
    await page.waitForFunction((m) => threefronts.events.some((line) => {
      const e = JSON.parse(line);
      return Object.entries(m).every(([k, v]) => e[k] === v);
    }), match, { timeout: kWait });
  } catch (e) {
    const seen = (await events(page)).map((ev) => ev.event + ' ' + (ev.element || ev.state || ''));
    throw new Error('no ' + what + ' in the event log; it has: ' + seen.slice(-30).join(', '));
  }
}

// Touches through the DevTools protocol, as a touch screen sends them: touchStart puts down the
// listed fingers that are not down yet, touchMove moves them, touchEnd lifts the listed ones
// (every finger when the list is empty).
function touchScreen(cdp) {
  return (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: points.map(([id, x, y]) => ({ id, x, y, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

async function centreOf(page, element) {
  const r = await page.evaluate((name) => threefronts.elementRect(name), element);
  assert.ok(!r.error, element + ': ' + r.error);
  return [r.x + r.width / 2, r.y + r.height / 2];
}

// Taps an interface element where the game draws it until the game reports the click: menu
// panels slide in, and a tap while one is still moving is dropped by design.
async function tapElement(page, touch, name, clickedPath) {
  const clicks = (p) => threefronts.events.filter((line) => {
    const e = JSON.parse(line);
    return e.event === 'click' && e.element === p;
  }).length;
  const before = await page.evaluate(clicks, clickedPath);
  for (let attempt = 0; attempt < 20; ++attempt) {
    const [x, y] = await centreOf(page, name);
    await touch('touchStart', [[0, x, y]]);
    await page.waitForTimeout(40);
    await touch('touchEnd', []);
    try {
      await page.waitForFunction(([p, n]) => threefronts.events.filter((line) => {
        const e = JSON.parse(line);
        return e.event === 'click' && e.element === p;
      }).length > n, [clickedPath, before], { timeout: 1500 });
      return;
    } catch {
      // not yet: the panel was still on its way
    }
  }
  throw new Error('the game never saw a click on ' + name);
}

test('a first visit: the menus, two fingers in a level, a reload keeps the settings',
     async () => {
  const context = await phoneContext();
  const requests = [];
  context.on('request', (r) => requests.push(r.url()));
  // The website button's new tab is recorded rather than opened: this machine has no network,
  // and what matters is how the page asks for it.
  await context.addInitScript(() => {
    window.openedWindows = [];
    window.open = (...args) => {
      window.openedWindows.push(args);
      return null;
    };
  });
  const { page, problems } = await openPage(context);
  const cdp = await context.newCDPSession(page);
  const touch = touchScreen(cdp);

  await waitForEvent(page, { event: 'scene loaded', index: 0 }, 'the menu scene');
  // The title card: a tap anywhere opens the levels menu.
  await tapElement(page, touch, 'TitleCard/PlayButton', 'Canvas/TitleCard/PlayButton');
  // That touch was the player's first act on the page: the game's sound may start.
  await page.waitForFunction(() => threefronts.audio().length > 0 &&
                                   threefronts.audio().every((state) => state === 'running'));
  // The settings: music off (a saved key the reload must keep) and the website button.
  await tapElement(page, touch, 'LevelsPanel/SettingsButton', 'Canvas/LevelsPanel/SettingsButton');
  await tapElement(page, touch, 'SettingsPanel/MusicOffButton',
                   'Canvas/SettingsPanel/MusicOffButton');
  await tapElement(page, touch, 'SettingsPanel/WebsiteButton', 'Canvas/SettingsPanel/WebsiteButton');
  const opened = await page.evaluate(() => window.openedWindows);
  assert.equal(opened.length, 1, 'the website button opens one window');
  assert.match(opened[0][0], /^https:\/\//);
  assert.equal(opened[0][1], '_blank');
  assert.match(opened[0][2], /noopener/);
  assert.match(opened[0][2], /noreferrer/);
  await tapElement(page, touch, 'SettingsPanel/BackButton', 'Canvas/SettingsPanel/BackButton');
  // Level 1 is chosen on a first visit: next, then start.
  await tapElement(page, touch, 'LevelsPanel/NextButton', 'Canvas/LevelsPanel/NextButton');
  await tapElement(page, touch, 'VehiclesPanel/StartButton', 'Canvas/VehiclesPanel/StartButton');
  await waitForEvent(page, { event: 'scene loaded', index: 1 }, 'level 1');
  // The level waits for its first touch.
  await page.waitForFunction(() => threefronts.frames() > 0);
  await touch('touchStart', [[0, 240, 600]]);
  await touch('touchEnd', []);
  await waitForEvent(page, { event: 'level state', state: 'Playing' }, 'the level starting');

  // One finger steers; while it is down a second finger presses the pause button.
  await touch('touchStart', [[0, 240, 650]]);
  for (let i = 1; i <= 8; ++i) {
    await touch('touchMove', [[0, 240 + 10 * i, 650 - 6 * i]]);
    await page.waitForTimeout(20);
  }
  const [px, py] = await centreOf(page, 'PauseButton');
  await touch('touchStart', [[0, 320, 602], [1, px, py]]);
  await page.waitForTimeout(60);
  await touch('touchMove', [[0, 322, 600], [1, px, py]]);
  await touch('touchEnd', [[1, px, py]]); // the second finger lifts, the first stays down
  await waitForEvent(page, { event: 'click', element: 'GamePlay/Canvas/IngamePanel/PauseButton' },
                     'the pause button pressed by the second finger');
  await waitForEvent(page, { event: 'level state', state: 'Paused' }, 'the pause');
  await touch('touchEnd', []);
  // The pause asks for an advert: the house card, drawn by the game itself.
  await waitForEvent(page, { event: 'advert shown', kind: 'interstitial' }, 'the house card');
  await page.screenshot({ path: path.join(results, 'page_paused.png') });

  // The first start on a software renderer saved its quality step; the copy in the browser's
  // storage must be complete before the reload.
  await page.waitForFunction(() => threefronts.storage() === 'ok' && threefronts.saves() > 0);
  const logLines = (await events(page)).filter((e) => e.event === 'log').map((e) => e.line);
  assert.ok(logLines.some((l) => l.startsWith('quality: the browser draws with a software')),
            'the page picks a quality step for software rendering: ' + logLines.join(' | '));

  await page.reload();
  await page.waitForFunction(() => window.threefronts && threefronts.frames() > 2, null,
                             { timeout: kWait });
  const prefs = await page.evaluate(
    () => new TextDecoder().decode(Module.FS.readFile('/save/threefronts/prefs')));
  assert.match(prefs, /^quality=0$/m, 'the saved settings after the reload:\n' + prefs);
  assert.match(prefs, /^music=0$/m, 'the music switched off in the settings:\n' + prefs);
  const again = (await events(page)).filter((e) => e.event === 'log' && /^quality:/.test(e.line));
  assert.deepEqual(again, [], 'a saved quality step is not picked again');
  assert.equal(await page.evaluate(() => threefronts.storage()), 'ok');

  assert.deepEqual(problems, []);
  const origin = new URL(baseUrl).origin;
  const elsewhere = requests.filter((u) => new URL(u).origin !== origin);
  assert.deepEqual(elsewhere, [], 'the page asks nothing of other addresses');
  await context.close();
});

test('the page writes the event log of the same wasm run headless by Node', async () => {
  const options = { scene: '1', seed: '4', frames: '900', ads: 'none', prefs: '/tmp/same-log',
                    set: 'quality=0' };
  const args = Object.entries(options).flatMap(([k, v]) => ['--' + k, v]);
  const node = execFileSync(process.execPath,
                            ['--no-experimental-fetch', 'threefronts.js', '--headless', '--autopilot',
                             ...args, '--events', '-'],
                            { cwd: site, encoding: 'utf8', maxBuffer: 64 << 20 })
    .split('\n').filter((l) => l.startsWith('{'));

  const context = await phoneContext();
  const query = '?' + new URLSearchParams(options).toString() + '&autopilot&fixed-step';
  const { page, problems } = await openPage(context, query);
  await page.waitForFunction(() => threefronts.exitCode() !== null, null, { timeout: kWait * 3 });
  assert.equal(await page.evaluate(() => threefronts.exitCode()), 0);
  const inPage = await page.evaluate(() => threefronts.events.slice());
  await context.close();

  assert.ok(node.length > 200, 'Node wrote ' + node.length + ' events');
  const first = inPage.findIndex((line, i) => line !== node[i]);
  assert.equal(first === -1 && inPage.length === node.length, true,
               'the logs part at line ' + (first + 1) + ':\n  page: ' + inPage[first] +
               '\n  node: ' + node[first] + '\n(' + inPage.length + ' and ' + node.length +
               ' lines)');
  assert.deepEqual(problems, []);
});

test('without storage the game plays and says that progress is not kept', async () => {
  const context = await phoneContext();
  // What a private mode without storage looks like to the page: no IndexedDB at all.
  await context.addInitScript(() => {
    Object.defineProperty(window, 'indexedDB', {
      get() {
        throw new DOMException('storage is blocked', 'SecurityError');
      },
    });
  });
  const { page, problems } = await openPage(context);
  assert.equal(await page.evaluate(() => threefronts.storage()), 'none');
  const notice = page.locator('#notice');
  assert.equal(await notice.isVisible(), true);
  assert.match(await notice.textContent(), /progress lasts only until the page is closed/);
  // It still plays and saves to memory: the software renderer's quality pick is written.
  const before = await page.evaluate(() => threefronts.frames());
  await page.waitForFunction((n) => threefronts.frames() > n + 10, before);
  const prefs = await page.evaluate(
    () => new TextDecoder().decode(Module.FS.readFile('/save/threefronts/prefs')));
  assert.match(prefs, /^quality=0$/m);
  assert.equal(await page.evaluate(() => threefronts.saves()), 0, 'nothing claims to be saved');
  assert.deepEqual(problems, []);
  await context.close();
});

test('a click, the back key and the back gesture play, pause and resume; the canvas follows the page',
     async () => {
  const context = await phoneContext();
  const { page, problems } = await openPage(context, '?scene=1&ads=none&prefs=/tmp/back-keys');
  // The mouse is a finger too: its click is the level's first touch.
  await page.mouse.click(240, 600);
  await waitForEvent(page, { event: 'level state', state: 'Playing' }, 'the level starting');
  await page.keyboard.press('Escape');
  await waitForEvent(page, { event: 'level state', state: 'Paused' }, 'Escape pausing');
  // The click above armed the back gesture: going back presses the back key, which resumes.
  await page.evaluate(() => history.back());
  await page.waitForFunction(() => threefronts.events.filter((l) => l.includes('"Playing"')).length
                             === 2, null, { timeout: kWait });

  // A phone turned to landscape: the drawing buffer and the game's screen follow (at the render
  // scale of the quality step, on a software renderer).
  await page.setViewportSize({ width: 800, height: 480 });
  await page.waitForFunction(() => {
    const c = document.getElementById('canvas');
    return c.width > c.height && Math.abs(c.width / c.height - 800 / 480) < 0.01;
  }, null, { timeout: kWait });
  await page.waitForFunction(() => threefronts.elementRect('PauseButton').x > 480, null,
                             { timeout: kWait });
  assert.deepEqual(problems, []);
  await context.close();
});

test('the page carries a Content-Security-Policy that keeps it to its own address', async () => {
  const html = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  const policy = html.match(/http-equiv="Content-Security-Policy"\s+content="([^"]+)"/)?.[1];
  assert.ok(policy, 'index.html has a Content-Security-Policy');
  assert.match(policy, /default-src 'none'/);
  assert.match(policy, /script-src 'self' 'wasm-unsafe-eval'(;|$)/);
  assert.match(policy, /connect-src 'self'(;|$)/);
  assert.doesNotMatch(policy, /https?:|\*|unsafe-inline/, 'no other address, no inline code');
  const response = await fetch(baseUrl);
  assert.match(response.headers.get('content-security-policy'), /frame-ancestors 'none'/);
});
