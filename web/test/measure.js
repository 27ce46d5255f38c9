// Figures of the browser build, for the notes (never a test): the first download, the time from
// asking for the page to the menu's first frame, the browser's processor time over 10 s on a still
// level, and the tab's memory there. node measure.js SITE [PIXEL_RATIO] (default 3, a 3x phone);
// with RUNEGROVE_WEB_TEST_CODE (a level code) also on the still paste page its level link opens.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');
const { serve } = require('./serve.js');
const { Run, SCREEN, CHROMIUM, launchArgs } = require('./browser_test.js');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const TICK = 100;  // clock ticks a second (/proc/PID/stat)

// Every process of the browser: its own and its descendants'.
function tree(root) {
  const all = fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d));
  const parent = new Map();
  for (const pid of all) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      parent.set(Number(pid), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch (e) { /* gone */ }
  }
  const out = [root];
  for (let i = 0; i < out.length; i++) for (const [pid, ppid] of parent) if (ppid === out[i]) out.push(pid);
  return out;
}

function cpuSeconds(pids) {
  let ticks = 0;
  for (const pid of pids) {
    try {
      const f = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').slice(0).split(') ')[1].split(' ');
      ticks += Number(f[11]) + Number(f[12]);
    } catch (e) { /* gone */ }
  }
  return ticks / TICK;
}

function rssOf(pid) {
  const m = /VmRSS:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'));
  return m ? Number(m[1]) * 1024 : 0;
}

async function main() {
  const site = process.argv[2];
  const first = ['index.html', 'runegrove.js', 'runegrove.wasm', 'runegrove.data', 'runegrove.data.js',
    'manifest.webmanifest', 'sw.js', 'icon.svg', 'content/video/starting.webm'];
  let raw = 0, packed = 0;
  for (const f of first) {
    const bytes = fs.readFileSync(path.join(site, f));
    raw += bytes.length;
    packed += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  console.log(`first download (the page, the game, its content and the starting clip): ${raw} bytes, ${packed} gzip -9`);

  const server = await serve(site, 0);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'runegrove-chromium-'));
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, userDataDir: profile,
    args: launchArgs() });
  try {
    const page = await browser.newPage();
    await page.setViewport({ ...SCREEN, deviceScaleFactor: Number(process.argv[3] || SCREEN.deviceScaleFactor) });
    const run = new Run(page, os.tmpdir());
    let firstFrame = null;
    page.on('console', (m) => {
      if (m.text().includes('sdl: first frame on screen') && firstFrame === null) firstFrame = Date.now();
    });
    const asked = Date.now();
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await run.waitFor('skip');
    console.log(`menu's first frame: ${firstFrame - asked} ms after the page was asked for`);
    await run.toLevelList(true);
    await run.tapFor('level1', 'tile');
    await run.waitFor('card');
    const client = await page.target().createCDPSession();
    await client.send('Performance.enable');
    const metric = async (name) => (await client.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
    const pids = tree(browser.process().pid);
    const still = async (what) => {
      await sleep(5000);  // the level's opening moves end
      const cpu0 = cpuSeconds(pids), task0 = await metric('TaskDuration');
      const count = () => page.evaluate(() => [Module.rgFrames || 0, Module.rgPresented || 0]);
      const [frames0, drawn0] = await count();
      await sleep(10000);
      const cpu1 = cpuSeconds(pids), task1 = await metric('TaskDuration');
      const [frames1, drawn1] = await count();
      console.log(`${what} for 10 s: browser processes ${(cpu1 - cpu0).toFixed(2)} s of processor time, ` +
        `page main thread busy ${(task1 - task0).toFixed(2)} s, ${frames1 - frames0} frames run, ` +
        `${drawn1 - drawn0} pictures drawn`);
    };
    await still('level 1-1 (its tutorial hand moving)');
    await run.drag('card', 'cardTarget');
    await run.waitFor('winPanel');
    await run.tapFor('nextLevel', 'card');
    await still('level 1-2');
    // A screen where nothing moves: My levels' paste page, opened by a level link.
    const code = process.env.RUNEGROVE_WEB_TEST_CODE;
    if (code) {
      await page.goto(`http://127.0.0.1:${server.address().port}/#level=${encodeURIComponent(code)}`);
      await page.reload();
      await run.waitFor('linkSave');
      await still("My levels' paste page (a level link)");
    }
    const heap = await metric('JSHeapUsedSize');
    const wasm = await page.evaluate(() => Module.HEAPU8.length);
    const renderers = pids.filter((pid) => {
      try { return fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer'); } catch (e) { return false; }
    });
    const rss = Math.max(...renderers.map(rssOf));
    console.log(`tab memory: the game's WebAssembly memory ${wasm} bytes, JavaScript heap ${Math.round(heap)} bytes, ` +
      `renderer process resident ${rss} bytes`);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
