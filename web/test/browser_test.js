// The browser build played in a real headless Chromium on a 390 x 844 phone screen with touch:
// the starting video skipped, world 1 entered, level 1-1 won with a touch drag, the page
// reloaded and the win found kept, sound heard after the first touch, no error in the console;
// with RUNEGROVE_WEB_TEST_CODE set to the code of level 1-3, its level link shows that level on
// the paste page of My levels.
// The back gesture goes back as the game does; the carousel's Daily puzzle shows the puzzle of the
// player's local date (the page runs in a time zone whose date is not the UTC date), and with
// RUNEGROVE_WEB_TEST_LEVELS set (the desktop level tool's command) the same level as the desktop
// build makes for that date; the game opens again with the server gone.
// Pictures of the menu, the level, the win panel, the kept win and the daily puzzle go to OUT_DIR.
//
// node browser_test.js SITE OUT_DIR
// Points are given on the game's 540 x 1080 reference frame, which the page letterboxes.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('./serve.js');
const { decode } = require('./png.js');

const SCREEN = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const CHROMIUM = process.env.RUNEGROVE_CHROMIUM || '/usr/bin/chromium';
// Waits are for the page to get somewhere, never a measure of speed: generous on a slow machine.
const PATIENCE_MS = 60000;

// Where things are on the reference frame, and how they look when they show.
const cream = ([r, g, b]) => r > 200 && g > 190 && b > 150 && r - b < 80;
const green = ([r, g, b]) => g > r + 30 && g > b + 30;
// A level button's face, its label included: cream when open, green once won, grey when locked.
const open = ([r, g, b]) => r > 190 && r - b > 25;
const locked = ([r, g, b]) => r < 200 && Math.abs(r - g) < 25 && b > r - 15;
const SPOTS = {
  skip: { at: [436, 1006], looks: cream, what: 'the Skip button of the starting video' },
  continue: { at: [134, 779], looks: green, what: 'the Continue button of the menu' },
  allWorlds: { at: [200, 913], looks: cream, what: 'the All worlds button of the menu' },
  nextChapter: { at: [484, 674], looks: cream, what: 'the chapter card with its arrow' },
  chapter1: { at: [270, 447] },
  listBanner: { at: [270, 231], looks: green, what: 'the level list of world 1' },
  level1: { box: [88, 380, 178, 444], looks: (c) => open(c) || green(c), what: 'the button of level 1-1' },
  level2Locked: { box: [225, 380, 315, 444], looks: locked, what: 'level 1-2 still locked' },
  level2Open: { box: [225, 380, 315, 444], looks: open, what: 'level 1-2 opened by the kept win' },
  card: { at: [250, 840], looks: cream, what: 'the rune card in the hand' },
  tile: { at: [108, 432], looks: green, what: 'the map of level 1-1' },
  cardTarget: { at: [270, 544] },
  hint: { at: [469, 1022] },
  // The panel's own parchment where the map's first tile is green before it shows (its ribbon
  // stands on the green hills, which read the same before the win).
  winPanel: { box: [70, 400, 110, 450], looks: cream, what: 'the win panel' },
  nextLevel: { at: [410, 684] },
  daily: { at: [394, 884] },
  // The footer's restart button, orange in every level and absent from the carousel.
  levelFooter: { at: [270, 1022], looks: ([r, g, b]) => r > 170 && r - b > 80, what: "a level's restart button" },
  // My levels' paste page with the link's level read, offering to keep it.
  linkSave: { at: [149, 863], looks: green, what: "the paste page's Save button for the link's level" },
};

// A fresh headless Chromium that takes no part in anything but the page (no sandbox only as root,
// where it cannot have one). WebGL draws with Chromium's own rasterizer.
function launchArgs() {
  const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required', '--mute-audio',
    // A container's small /dev/shm must not crash the tab: shared memory goes to /tmp instead.
    '--disable-dev-shm-usage'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

class Run {
  constructor(page, out) {
    this.page = page;
    this.out = out;
    this.problems = [];
    const s = Math.min(SCREEN.width / 540, SCREEN.height / 1080);
    this.toPage = ([x, y]) => [(SCREEN.width - 540 * s) / 2 + x * s, (SCREEN.height - 1080 * s) / 2 + y * s];
  }

  // The middle of a spot's box, or its point.
  centre(spot) {
    const { at, box } = SPOTS[spot];
    return this.toPage(at || [(box[0] + box[2]) / 2, (box[1] + box[3]) / 2]);
  }

  // The mean colour of the spot's box, or of a few pixels around its point.
  async colorAt(spot) {
    const { box } = SPOTS[spot];
    let clip;
    if (box) {
      const [x0, y0] = this.toPage(box.slice(0, 2));
      const [x1, y1] = this.toPage(box.slice(2));
      clip = { x: x0, y: y0, width: x1 - x0, height: y1 - y0 };
    } else {
      const [x, y] = this.centre(spot);
      clip = { x: x - 2, y: y - 2, width: 4, height: 4 };
    }
    const png = await this.page.screenshot({ clip });
    const image = decode(png);
    const sum = [0, 0, 0];
    for (let i = 0; i < image.width * image.height; i++) for (let c = 0; c < 3; c++) sum[c] += image.rgba[i * 4 + c];
    return sum.map((v) => Math.round(v / (image.width * image.height)));
  }

  // The first of the spots that shows.
  async waitFor(...spots) {
    return this.waitWithin(PATIENCE_MS, ...spots);
  }

  async waitWithin(patience, ...spots) {
    const end = Date.now() + patience;
    let colors;
    while (Date.now() < end) {
      colors = [];
      for (const spot of spots) {
        const color = await this.colorAt(spot);
        if (SPOTS[spot].looks(color)) return spot;
        colors.push(color);
      }
      await sleep(200);
    }
    throw new Error(`never saw ${spots.map((s) => SPOTS[s].what).join(' nor ')} (colours there: ${colors.join(' / ')})`);
  }

  async tap(spot) {
    const [x, y] = this.centre(spot);
    await this.page.touchscreen.tap(x, y);
  }

  // Taps until the next screen shows: a screen still fading in lets no tap through.
  async tapFor(spot, next) {
    for (let tries = 1; ; tries++) {
      await this.tap(spot);
      try {
        return await this.waitWithin(tries < 6 ? 4000 : PATIENCE_MS, next);
      } catch (e) {
        if (tries >= 6) throw e;
      }
    }
  }

  async drag(from, to) {
    const [x0, y0] = this.centre(from);
    const [x1, y1] = this.centre(to);
    const t = this.page.touchscreen;
    await t.touchStart(x0, y0);
    for (let k = 1; k <= 12; k++) {
      await t.touchMove(x0 + ((x1 - x0) * k) / 12, y0 + ((y1 - y0) * k) / 12);
      await sleep(30);
    }
    await sleep(200);
    await t.touchEnd();
  }

  async picture(name) {
    const file = path.join(this.out, name);
    await this.page.screenshot({ path: file });
    console.log(`browser test: picture ${file}`);
  }

  // Through the starting video (shown the first time only) and the menu to world 1's level list.
  async toLevelList(firstTime) {
    if (firstTime) {
      await this.waitFor('skip');
      await this.tapFor('skip', 'continue');
    } else if ((await this.waitFor('skip', 'continue')) === 'skip') {
      throw new Error('the starting video came again after the reload: the save was not kept');
    }
    await this.waitFor('allWorlds');
    if (firstTime) await this.picture('menu.png');
    await this.tapFor('allWorlds', 'nextChapter');
    await this.tapFor('chapter1', 'listBanner');
    await this.waitFor('level1');
  }
}

async function main() {
  const [site, out] = process.argv.slice(2);
  if (!site || !out) {
    console.error('usage: node browser_test.js SITE OUT_DIR');
    process.exit(2);
  }
  fs.mkdirSync(out, { recursive: true });
  const server = await serve(site, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'runegrove-chromium-'));
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, userDataDir: profile,
    args: launchArgs() });
  let failed = false;
  let run = null;
  try {
    const page = await browser.newPage();
    await page.setViewport(SCREEN);
    // A zone whose date differs from the UTC date now: a day ahead from 11:00 UTC, a day behind before.
    const zone = new Date().getUTCHours() >= 11 ? 'Pacific/Kiritimati' : 'Pacific/Pago_Pago';
    await page.emulateTimezone(zone);
    run = new Run(page, out);
    let firstFrame = null;
    let dailyDate = null;
    let dailyLine = null;
    page.on('console', (m) => {
      const text = m.text();
      // Chromium notes when a synthetic touch arrives while it still counts an earlier one as a
      // scroll; that notice is the browser's about the test's touches, not the game's.
      const intervention = text.startsWith('Ignored attempt to cancel a touch');
      if ((m.type() === 'error' && !intervention) || /\] \[(error|critical)\] /.test(text))
        run.problems.push(`console: ${text}`);
      if (text.includes('sdl: first frame on screen') && firstFrame === null) firstFrame = Date.now();
      const daily = /daily: the puzzle of (\d{4}-\d\d-\d\d).*/.exec(text);
      if (daily) [dailyLine, dailyDate] = daily;
    });
    page.on('pageerror', (e) => run.problems.push(`page: ${e.message}`));

    const loadStart = Date.now();
    await page.goto(url);
    await run.waitFor('skip');
    console.log(`browser test: menu's first frame ${firstFrame - loadStart} ms after the page was asked for`);
    // Nothing may sound before the first touch; after it the menu's music is heard.
    await page.evaluate(() => {
      window.rgHeard = 0;
      const probe = setInterval(() => {
        const sdl = Module.SDL2;
        if (!sdl || !sdl.audioContext || !sdl.audio || !sdl.audio.scriptProcessorNode) return;
        clearInterval(probe);
        const analyser = sdl.audioContext.createAnalyser();
        sdl.audio.scriptProcessorNode.connect(analyser);
        const samples = new Float32Array(analyser.fftSize);
        setInterval(() => {
          analyser.getFloatTimeDomainData(samples);
          for (const v of samples) window.rgHeard = Math.max(window.rgHeard, Math.abs(v));
        }, 50);
      }, 50);
    });
    await run.toLevelList(true);
    const sound = await page.waitForFunction(
      () => Module.SDL2.audioContext.state === 'running' && window.rgHeard > 0.001, { timeout: PATIENCE_MS })
      .then(() => true, () => false);
    if (!sound) run.problems.push('no sound came out after the first touch');
    else console.log('browser test: sound plays after the first touch');
    await run.waitFor('level2Locked');

    await run.tapFor('level1', 'tile');
    await run.waitFor('card');
    await run.picture('level.png');
    // A hint searches on a thread on the desktop; the page has none, and the hint must still come.
    await run.tap('hint');
    await sleep(1500);
    await run.picture('hint.png');
    const flushesBefore = await page.evaluate(() => Module.rgFlushes);
    await run.drag('card', 'cardTarget');
    await run.waitFor('winPanel');
    await sleep(1000);  // its pop, for the picture
    await run.picture('win.png');
    // The win is written and flushed to the browser's storage before the page goes.
    await page.waitForFunction((before) => !Module.rgFlushing && Module.rgFlushes > before,
      { timeout: PATIENCE_MS }, flushesBefore);

    await page.reload();
    await run.toLevelList(false);
    await run.waitFor('level2Open');
    await run.picture('kept.png');
    console.log('browser test: the win is kept after a reload');

    // The phone's back gesture is the game's back: from the level list to the chapters.
    await page.evaluate(() => history.back());
    await run.waitFor('nextChapter');
    console.log("browser test: the back gesture goes back as the game's back does");

    // The daily puzzle, made in the page for the player's own date.
    const localDate = () => page.evaluate(() => {
      const d = new Date();
      return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
    });
    const before = await localDate();
    await run.tapFor('daily', 'levelFooter');
    await sleep(1000);  // its fade, for the picture
    await run.picture('daily.png');
    const after = await localDate();
    const utc = new Date().toISOString().slice(0, 10);
    if (dailyDate !== before && dailyDate !== after)
      run.problems.push(`the daily puzzle is of ${dailyDate}, not of the player's date ${after} (${zone})`);
    else if (dailyDate === utc)
      run.problems.push(`the daily puzzle's date ${dailyDate} is the UTC date, not ${zone}'s`);
    else console.log(`browser test: the daily puzzle of the player's date in ${zone} is shown (${dailyLine})`);
    const levels = process.env.RUNEGROVE_WEB_TEST_LEVELS;
    if (levels && dailyDate) {
      const [command, ...options] = levels.split(' ');
      const desktop = execFileSync(command, [...options, 'daily', dailyDate]).toString().trim();
      if (!dailyLine.includes(desktop)) run.problems.push(`the page made another daily puzzle than the desktop (${desktop})`);
      else console.log('browser test: the same daily puzzle as the desktop build makes');
    }

    // Once loaded, the game opens again with no network (the service worker's copy).
    server.unreachable = true;
    await page.reload();
    await run.waitFor('continue');
    server.unreachable = false;
    console.log('browser test: the game opens again offline');

    // A level link's level is received as a pasted code is, from the address alone.
    const code = process.env.RUNEGROVE_WEB_TEST_CODE;
    if (code) {
      await page.goto(`${url}#level=${encodeURIComponent(code)}`);
      await page.reload();
      await run.waitFor('linkSave');
      await run.picture('link.png');
      console.log("browser test: a level link's level is received");
    }
    await sleep(500);
  } catch (e) {
    console.error(`browser test: FAILED: ${e.message}`);
    failed = true;
    if (run) await run.picture('failed.png').catch(() => {});
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  for (const problem of run ? run.problems : []) {
    console.error(`browser test: FAILED: ${problem}`);
    failed = true;
  }
  if (!failed) console.log('browser test: passed');
  return failed;
}

module.exports = { Run, SCREEN, CHROMIUM, launchArgs };

if (require.main === module) {
  main().then((failed) => process.exit(failed ? 1 : 0), (e) => {
    console.error(`browser test: FAILED: ${e.stack || e}`);
    process.exit(1);
  });
}
