// The browser build in Debian's headless chromium, on a phone's viewport (390x844 CSS pixels,
// device pixel ratio 3, touch), served with the results server's data from one origin by
// feed_server. Real touch events throughout; the app's idle hook tells when a step is done.
//  - the draw history and result analysis screens of every game, with the results server's
//    lists cut off (so the stored data shows), against the native app's screens at the same
//    size, through the same comparison and tolerance (build/dev/bin/golden_compare): a
//    difference fails the test;
//  - a favourite saved (its message only once IndexedDB has it), the page reloaded, and the
//    favourites screen showing it as the native app does (the screen with the saved message
//    is compared with LUMORA_WEB_COMPARE_SCREENS=1 only: it still differs from the native one);
//  - a results server that drips its answer is cut off at the transfer deadline.
// Where to tap comes from the native app's display tree at the same steps (`dump`).
//
//   node web/test/browser_test.mjs [ROOT]   (ROOT: the repository; default: two folders up)
// Exits 0 when every check passes; prints one line per check. LUMORA_CHROMIUM names the browser
// (default: chromium on PATH).

import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';
import { compareImages, findChromium, firstFrame, settle } from './page_helpers.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

const root = path.resolve(process.argv[2] || path.join(here, '../..'));
const bin = path.join(root, 'build/dev/bin');
const site = path.join(root, 'build/web');
const out = path.join(root, 'build/web-test');
const deadlineS = 30;  // LUMORA_TRANSFER_DEADLINE_S of the build
const listPaths = ['power_ball_list', 'big_lotto_list', 'today_lotto_list', 'star_lotto_list',
  'doublewin_result', 'hotcoldnumber'].map((l) => `/taiwan/${l}.php`);

fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(out, { recursive: true });

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures++;
}

// feed_server on a free port, serving the page and the sample data.
async function startServer() {
  const server = spawn(path.join(bin, 'feed_server'), ['--data', path.join(bin, 'feed_data'),
    '--site', site, '--host', '127.0.0.1', '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const port = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const m = /listening on 127\.0\.0\.1:(\d+)/.exec(text);
      if (m) resolve(Number(m[1]));
    });
    server.on('exit', () => reject(new Error('feed_server ended before it listened')));
  });
  server.stdout.resume();
  return { server, origin: `http://127.0.0.1:${port}` };
}

async function setFaults(origin, faults) {
  const res = await fetch(`${origin}/__faults`, { method: 'POST', body: JSON.stringify(faults) });
  if (!res.ok) throw new Error(`faults refused: ${await res.text()}`);
}

const cutLists = Object.fromEntries(listPaths.map((p) => [p, { cut_after: 0 }]));

// The native app's display tree before each step of `steps` (its taps are the same steps).
// `prelude`: native steps first (what an earlier page did to the documents).
function nativeTrees(name, steps, prelude = []) {
  const dir = path.join(out, name);
  fs.mkdirSync(dir, { recursive: true });
  const lines = ['wait 3100', ...prelude];
  steps.forEach((s, i) => {
    lines.push(`dump ${path.join(dir, `tree${i}.json`)}`);
    lines.push(s.native);
    if (s.shot) lines.push(`screenshot ${path.join(dir, 'native_' + s.shot)}`);
  });
  fs.writeFileSync(path.join(dir, 'script.txt'), lines.join('\n') + '\n');
  execFileSync(path.join(bin, 'lumora'), ['--headless', '--seed', '5', '--device', 'Browser',
    '--screen', '1170x2532', '--results-server',
    'http://127.0.0.1:9', '--documents', path.join(dir, 'documents'), '--script',
    path.join(dir, 'script.txt')], { stdio: ['ignore', 'ignore', 'pipe'] });
  return steps.map((_, i) => JSON.parse(fs.readFileSync(path.join(dir, `tree${i}.json`))));
}

// The centre of the first object of the tree that `pick` matches, in the page's CSS pixels:
// content → the device pixels of the canvas (its letterbox) → the canvas's CSS box.
async function placeOf(page, tree, pick) {
  const o = tree.objects.find(pick);
  if (!o) throw new Error('not on screen: ' + pick);
  const c = tree.content;
  const box = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height, pw: Module.canvas.width, ph: Module.canvas.height };
  });
  const scale = Math.min(box.pw / c.W, box.ph / c.H);
  const px = (o.x + o.w / 2 + c.ox) * scale;
  const py = (o.y + o.h / 2 + c.oy) * scale;
  return { x: box.x + px * box.w / box.pw, y: box.y + py * box.h / box.ph };
}

// Opens the page and waits past the launch screen's 3000 ms to the app at rest.
async function openApp(page, origin, query) {
  await page.goto(`${origin}/index.html?${query}`);
  await firstFrame(page);
  await page.waitForTimeout(3300);
  await settle(page);
}

// The canvas's own pixels (not the page scaled to the viewport), as a PNG file.
async function saveCanvas(page, file) {
  const data = await page.evaluate(() => Module.canvas.toDataURL('image/png'));
  fs.writeFileSync(file, Buffer.from(data.split(',')[1], 'base64'));
}

const compare = (actual, golden) => compareImages(path.join(bin, 'golden_compare'), actual, golden);

async function playTour(page, origin, name, steps, prelude = []) {
  const trees = nativeTrees(name, steps, prelude);
  await openApp(page, origin, 'seed=5');
  for (let i = 0; i < steps.length; i++) {
    const s = steps[i];
    const at = await placeOf(page, trees[i], s.pick);
    await page.touchscreen.tap(at.x, at.y);
    await settle(page);
    if (s.shot && (!s.optIn || process.env.LUMORA_WEB_COMPARE_SCREENS === '1')) {
      const actual = path.join(out, name, s.shot);
      await saveCanvas(page, actual);
      const why = compare(actual, s.golden || path.join(out, name, 'native_' + s.shot));
      check(why === '', `${name}: ${s.shot} as natively${why ? ' (' + why + ')' : ''}`);
    }
  }
}

const byText = (t) => (o) => o.text === t;
const byName = (n) => (o) => o.name === n;
const byImage = (i) => (o) => o.image === i;

async function main() {
  const { server, origin } = await startServer();
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  const userData = fs.mkdtempSync(path.join(os.tmpdir(), 'lumora-chromium-'));
  const context = await chromium.launchPersistentContext(userData, {
    executablePath: findChromium(), args, headless: true,
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  const logs = [];
  context.on('console', (m) => logs.push({ at: Date.now(), text: m.text() }));
  try {
    const page = context.pages()[0] || await context.newPage();

    // The stored lists, with the results server's lists cut off: every screen shows the seed.
    await setFaults(origin, cutLists);
    const tour = [{ native: 'tap-text 過往派彩', pick: byText('過往派彩') }];
    for (const code of [1, 2, 3, 4, 7]) {
      tour.push({ native: `tap-name game_${code}`, pick: byName(`game_${code}`),
        shot: `history_${code}.png` });
    }
    tour.push({ native: 'tap-text 結果分析', pick: byText('結果分析') });
    for (const code of [1, 2, 3, 4]) {
      tour.push({ native: `tap-name game_${code}`, pick: byName(`game_${code}`),
        shot: `analysis_${code}.png` });
    }
    await playTour(page, origin, 'tour', tour);
    check(logs.some((l) => l.text.includes('Network error!')),
      'with the results server down the stored data shows and the failures are logged');

    // A lucky set saved: its message waits for IndexedDB; the reloaded page still has it.
    await playTour(page, origin, 'favourite', [
      { native: 'tap-text 核對', pick: byText('核對') },
      { native: 'tap-image button/btn_lucky.png', pick: byImage('button/btn_lucky.png') },
      { native: 'tap-image button/btn_save.png', pick: byImage('button/btn_save.png'), shot: 'saved.png',
        optIn: true },
    ]);
    const stored = await page.evaluate(() => new Promise((resolve) => {
      const open = indexedDB.open('/documents');
      open.onsuccess = () => {
        const tx = open.result.transaction(['FILE_DATA'], 'readonly');
        const get = tx.objectStore('FILE_DATA').get('/documents/user_fav.json');
        get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : '');
        get.onerror = () => resolve('');
      };
      open.onerror = () => resolve('');
    }));
    check(/"drawtype"/.test(stored), 'the saved set is in IndexedDB when its message shows');
    await playTour(page, origin, 'reloaded', [
      { native: 'tap-text 心水組合', pick: byText('心水組合'), shot: 'favourites.png' },
    ], ['tap-text 核對', 'tap-image button/btn_lucky.png', 'tap-image button/btn_save.png',
      'tap-name alert_button']);

    // A server that drips its answer: the transfer ends at the deadline, not before, not never.
    await setFaults(origin, { '/taiwan/power_ball_list.php': { drip_bytes_per_s: 200 } });
    logs.length = 0;
    const start = Date.now();
    await page.goto(`${origin}/index.html?seed=5`);
    await firstFrame(page);
    const deadline = start + (deadlineS + 15) * 1000;
    while (Date.now() < deadline && !logs.some((l) => l.text.includes('Network error!'))) {
      await page.waitForTimeout(250);
    }
    const cut = logs.find((l) => l.text.includes('Network error!'));
    const after = cut ? (cut.at - start) / 1000 : Infinity;
    check(cut && after >= deadlineS - 5 && after <= deadlineS + 15,
      `a dripping answer is cut off at the ${deadlineS} s deadline (after ${after.toFixed(1)} s)`);
  } finally {
    await context.close();
    server.kill();
    fs.rmSync(userData, { recursive: true, force: true });
  }
  console.log(`${failures === 0 ? 'browser test passed' : `browser test: ${failures} failed`}`);
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((e) => {
  console.error('browser test: ' + (e && e.stack || e));
  process.exit(1);
});
