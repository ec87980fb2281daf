#!/usr/bin/env node
// The web build played by touch in headless Chromium at a phone's size: the home screen, puzzle
// level 1 to its win dialog and on to level 2, a reload that finds level 2 unlocked, the lobby,
// and a match walked with the joystick. Screenshots of each step go to --shots; the page's console
// is the game's log, and the frame statistics come from the page.
//
//   node tests/web/web_test.js --build build-web --shots docs/web
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, a, i, all) =>
  (a.startsWith('--') ? pairs.concat([[a.slice(2), all[i + 1]]]) : pairs), []));
const BUILD = path.resolve(args.build || 'build-web');
const SHOTS = path.resolve(args.shots || 'docs/web');
const ROOT = path.resolve(__dirname, '../..');
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const HOME_BUDGET_MS = 3000;
const WALK_FRAMES = 110;
const DOWNLOAD_BUDGET = 15 * 1024 * 1024;

// Reference positions (1920 x 1080 landscape, 1080 x 1920 portrait, origin top left).
const HOME_PUZZLES = [1300, 560];      // the puzzle mode's button on the home screen
const HOME_MATCH = [620, 560];        // the match card: into the lobby
const LOBBY_START = [1660, 950];       // the lobby's Start
const JOYSTICK = [250, 830];           // the joystick's knob in the match, and a push to the right
const JOYSTICK_RIGHT = [340, 830];
const LEVEL1_WHALE = [643.6, 1140];    // the right answer of level 1 as the default seed deals it
const LEVEL1_MOUSE = [643.6, 710];     // the animal that only looks the biggest
const WIN_NEXT = [443.6, 1310];        // the win dialog's Next
const LEVEL_BADGE = [330, 40, 220, 100]; // x, y, w, h around the "Level N" text

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures++;
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn('/usr/bin/python3', [path.join(ROOT, 'scripts/web/serve.py'), BUILD, '--port', '0']);
    server.stderr.on('data', (d) => process.stderr.write(d));
    server.stdout.on('data', (d) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(d.toString());
      if (m) resolve({ server, url: m[0] });
    });
    server.on('exit', (code) => reject(new Error('the server stopped: ' + code)));
  });
}

// The page's download as a server sends it: each file gzip-compressed.
function downloadSize() {
  let total = 0;
  for (const name of ['index.html', 'index.js', 'index.wasm', 'index.data']) {
    const file = path.join(BUILD, name);
    if (fs.existsSync(file)) total += zlib.gzipSync(fs.readFileSync(file), { level: 6 }).length;
  }
  return total;
}

class Phone {
  constructor(page) {
    this.page = page;
    this.log = [];
    page.on('console', (m) => this.log.push(m.text()));
    page.on('pageerror', (e) => this.log.push('page error: ' + e.message));
  }
  async canvasBox() {
    return this.page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
  }
  // A reference position of the scene on screen, in CSS pixels: the canvas matches the scene's
  // height, and its width follows the aspect.
  async at([x, y], refHeight) {
    const box = await this.canvasBox();
    const scale = box.height / refHeight;
    return [box.left + x * scale, box.top + y * scale];
  }
  async tap(ref, refHeight) {
    const [x, y] = await this.at(ref, refHeight);
    await this.page.touchscreen.tap(x, y);
  }
  async drag(fromRef, toRef, refHeight, ms) {
    const [x0, y0] = await this.at(fromRef, refHeight);
    const [x1, y1] = await this.at(toRef, refHeight);
    const t = this.page.touchscreen;
    await t.touchStart(x0, y0);
    const steps = 10;
    for (let i = 1; i <= steps; i++) {
      await t.touchMove(x0 + ((x1 - x0) * i) / steps, y0 + ((y1 - y0) * i) / steps);
      await sleep(30);
    }
    await sleep(ms);
    await t.touchEnd();
  }
  async waitForLog(pattern, ms, from = 0) {
    const end = Date.now() + ms;
    while (Date.now() < end) {
      if (this.log.slice(from).some((l) => pattern.test(l))) return true;
      await sleep(50);
    }
    return false;
  }
  async shot(name) {
    const file = path.join(SHOTS, name);
    await this.page.screenshot({ path: file, clip: { x: 0, y: 0, width: PHONE.width, height: PHONE.height, scale: 1 / PHONE.deviceScaleFactor } });
    return file;
  }
  // The canvas's own pixels of a CSS rectangle, read back from the screenshot the browser takes.
  async pixels(clip) {
    return this.page.screenshot({ encoding: 'base64', clip: { ...clip, scale: 1 } });
  }
  async frameStats() {
    return this.page.evaluate(() => Module.frameStats());
  }
}

function percentile(list, p) {
  const sorted = list.slice().sort((a, b) => a - b);
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))] : NaN;
}

async function openHome(phone, url) {
  const started = Date.now();
  await phone.page.goto(url, { waitUntil: 'load' });
  // The home screen has shown once the game drew its first frame.
  await phone.page.waitForFunction(() => window.Module && Module.frameStats && Module.frameStats().work.length > 0,
    { timeout: 20000, polling: 20 });
  const shown = await phone.page.evaluate(() => performance.now());
  await sleep(1200);  // the home screen's own entrance
  return { wallMs: Date.now() - started, pageMs: shown };
}

async function main() {
  fs.mkdirSync(SHOTS, { recursive: true });
  const size = downloadSize();
  check(size < DOWNLOAD_BUDGET, `the page's download is ${(size / 1048576).toFixed(2)} MB gzip-compressed (under 15 MB)`);

  const { server, url } = await startServer();
  const chromiumArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) chromiumArgs.push('--no-sandbox');  // root has no sandbox
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args: chromiumArgs });
  let phone = null;
  try {
    const page = await browser.newPage();
    await page.emulate({
      viewport: PHONE,
      userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36',
    });
    phone = new Phone(page);

    // --- the home screen, letterboxed on the upright phone ---
    const home = await openHome(phone, url);
    check(home.pageMs < HOME_BUDGET_MS, `the home screen shows ${Math.round(home.pageMs)} ms after the page opens (under 3 s)`);
    await phone.shot('01_home.png');
    const box = await phone.canvasBox();
    check(Math.abs(box.width - 390) < 1 && Math.abs(box.height - 390 * 1080 / 1920) < 1,
      `the landscape home screen is letterboxed: ${box.width} x ${box.height} CSS pixels`);

    // --- puzzle level 1 by touch; the first touch starts the sound ---
    const soundBefore = await audioState(page);
    await phone.tap(HOME_PUZZLES, 1080);
    await sleep(1800);
    const soundAfter = await audioState(page);
    // A browser that lets pages play without a gesture (headless Chromium here) had it running already.
    check(soundAfter === 'running', `the sound plays after the first touch (audio context ${soundBefore}, then ${soundAfter})`);
    const portrait = await phone.canvasBox();
    check(portrait.width === 390 && portrait.height === 844, `the puzzle mode fills the screen: ${portrait.width} x ${portrait.height}`);
    await phone.shot('02_level1.png');
    const badge1 = await phone.pixels(await badgeClip(phone));
    let mark = phone.log.length;
    await phone.tap(LEVEL1_MOUSE, 1920);
    await sleep(600);
    check(!phone.log.slice(mark).some((l) => /analytics: Complete Level/.test(l)), 'a tap on the mouse does not solve level 1');
    mark = phone.log.length;
    await phone.tap(LEVEL1_WHALE, 1920);
    check(await phone.waitForLog(/analytics: Complete Level/, 3000, mark), 'a tap on the whale solves level 1');
    await sleep(2200);  // the win dialog follows 1.5 s later
    await phone.shot('03_level1_win.png');
    const syncsBefore = await page.evaluate(() => Module.storeSyncs());
    await phone.tap(WIN_NEXT, 1920);
    await sleep(1500);
    await page.waitForFunction((n) => Module.storeSyncs() > n, { timeout: 5000 }, syncsBefore).catch(() => {});
    check(await page.evaluate((n) => Module.storeSyncs() > n, syncsBefore), 'Next wrote the progress to the browser\'s storage');
    await phone.shot('04_level2.png');

    // --- a reload keeps the progress ---
    await openHome(phone, url);
    await phone.tap(HOME_PUZZLES, 1080);
    await sleep(1800);
    await phone.shot('05_reloaded_level2.png');
    const badge2 = await phone.pixels(await badgeClip(phone));
    check(badge1 !== badge2, 'after the reload the puzzle mode opens on another level than level 1');
    check(!phone.log.some((l) => /store.*(corrupt|not open|dropped)/i.test(l)), 'the store opened and kept its writes');

    // --- the lobby, and a match walked with the joystick ---
    await openHome(phone, url);
    await phone.tap(HOME_MATCH, 1080);
    await sleep(2000);
    await phone.shot('06_lobby.png');
    await phone.tap(LOBBY_START, 1080);
    await sleep(5000);  // the fade, then the match's intro of 3.5 s
    await phone.shot('07_match.png');
    const mapClip = await matchClip(phone);
    const before = await phone.pixels(mapClip);
    await phone.drag(JOYSTICK, JOYSTICK_RIGHT, 1080, 1500);
    await sleep(400);
    await phone.shot('08_match_walked.png');
    const after = await phone.pixels(mapClip);
    check(before !== after, 'the joystick walked the player: the view of the map moved');

    // --- the match's frame times, in the browser's own timing ---
    const stats = await phone.frameStats();
    const work = stats.work.slice(-WALK_FRAMES);  // about the last two seconds: the walk
    const intervals = stats.intervals.slice(-WALK_FRAMES);
    console.log(`frames during the walk: ${work.length}; game work per frame ms: median ${percentile(work, 50).toFixed(2)}, ` +
      `95th ${percentile(work, 95).toFixed(2)}, max ${Math.max(...work).toFixed(2)}; ` +
      `requestAnimationFrame interval ms: median ${percentile(intervals, 50).toFixed(2)}, 95th ${percentile(intervals, 95).toFixed(2)}`);
    check(percentile(work, 95) < 1000 / 60, 'the match\'s work fits the 60 fps frame budget (95th percentile under 16.7 ms)');

    const errors = phone.log.filter((l) => /^\[error\]|page error|Aborted|exception/i.test(l));
    check(errors.length === 0, 'the console shows no error' + (errors.length ? ': ' + errors.slice(0, 5).join(' | ') : ''));
  } finally {
    // The page's whole console, for whoever looks into a failure.
    if (phone) fs.writeFileSync(path.join(BUILD, 'web_test_console.log'), phone.log.join('\n') + '\n');
    await browser.close();
    server.kill();
  }
  console.log(failures ? `web test: ${failures} check(s) failed` : 'web test: every check passed');
  process.exit(failures ? 1 : 0);
}

// The middle of the match's view, where the map scrolls under the player.
async function matchClip(phone) {
  const box = await phone.canvasBox();
  return { x: box.left + box.width * 0.3, y: box.top + box.height * 0.25, width: box.width * 0.4, height: box.height * 0.5 };
}

function audioState(page) {
  return page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
}

async function badgeClip(phone) {
  const [x, y] = await phone.at([LEVEL_BADGE[0], LEVEL_BADGE[1]], 1920);
  const [x2, y2] = await phone.at([LEVEL_BADGE[0] + LEVEL_BADGE[2], LEVEL_BADGE[1] + LEVEL_BADGE[3]], 1920);
  return { x, y, width: x2 - x, height: y2 - y };
}

main().catch((e) => { console.error(e); process.exit(1); });
