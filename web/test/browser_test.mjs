// The browser build in Debian's headless chromium, on a phone's viewport (390x844 CSS pixels,
// device pixel ratio 3, touch), served with the results server's data from one origin by
// feed_server. Real touch events throughout; the app's idle hook tells when a step is done.
//  - the draw history and result analysis screens of every game, with the results server's
//    lists cut off (so the stored data shows), against the native app's screens at the same
//    size, through the same comparison and tolerance (build/dev/bin/golden_compare): a
//    difference fails the test;
//  - the same screens at the committed goldens' size (320x568 at DPR 2: 640x1136 pixels, the
//    native default device) against those goldens;
//  - the cap on requests in flight and the joining of asks for one address: with the results
//    server holding every answer, the page has no more requests out than the cap, and an
//    address asked for again while queued is fetched once;
//  - a save whose IndexedDB sync is refused: the failure message, not the success one, and
//    nothing stored;
//  - a favourite saved (its message only once IndexedDB has it; that screen as natively, caught
//    at the same frame of the lucky banner's pulse), the page reloaded, and the favourites
//    screen showing it (once: the refused save left nothing) as the native app does;
//  - a results server that drips its answer is cut off at the transfer deadline.
// Where to tap comes from the native app's display tree at the same steps (`dump`). The
// context's clock is Playwright's: it runs as the real one but can be paused and stepped.
//
//   node web/test/browser_test.mjs [ROOT]   (ROOT: the repository; default: two folders up)
// Exits 0 when every check passes; prints one line per check. LUMORA_CHROMIUM names the browser
// (default: chromium on PATH).

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { buildPaths, chromium, compareImages, findChromium, firstFrame, listPaths, loadWait,
  setFaults, settle, startFeedServer } from './page_helpers.mjs';

const { root, bin, site } = buildPaths(process.argv[2]);
const out = path.join(root, 'build/web-test');
const deadlineS = 30;  // LUMORA_TRANSFER_DEADLINE_S of the build
const maxInFlight = 6;  // HttpOptions::max_in_flight
const goldens = path.join(root, 'tests/e2e/draw_lists_app/golden');
// The phone of the tests, and the native default device of the committed goldens.
const phone = { device: 'Browser', screen: '1170x2532', seed: 5 };
const goldenPhone = { device: 'Desktop', screen: '640x1136', seed: 7 };

fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(out, { recursive: true });

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures++;
}

const cutLists = Object.fromEntries(listPaths.map((p) => [p, { cut_after: 0 }]));

// The native app's display tree before each step of `steps` (its taps are the same steps).
// `prelude`: native steps first (what an earlier page did to the documents).
function nativeTrees(name, steps, prelude = [], device = phone) {
  const dir = path.join(out, name);
  fs.mkdirSync(dir, { recursive: true });
  const lines = ['wait 3100', ...prelude];
  steps.forEach((s, i) => {
    lines.push(`dump ${path.join(dir, `tree${i}.json`)}`);
    lines.push(s.native);
    if (s.shot) lines.push(`screenshot ${path.join(dir, 'native_' + s.shot)}`);
  });
  fs.writeFileSync(path.join(dir, 'script.txt'), lines.join('\n') + '\n');
  execFileSync(path.join(bin, 'lumora'), ['--headless', '--seed', String(device.seed), '--device',
    device.device, '--screen', device.screen, '--results-server',
    'http://127.0.0.1:9', '--documents', path.join(dir, 'documents'), '--script',
    path.join(dir, 'script.txt')], { stdio: ['ignore', 'ignore', 'pipe'] });
  return steps.map((_, i) => JSON.parse(fs.readFileSync(path.join(dir, `tree${i}.json`))));
}

const canvasBox = (page) => page.evaluate(() => {
  const r = Module.canvas.getBoundingClientRect();
  return { x: r.left, y: r.top, w: r.width, h: r.height, pw: Module.canvas.width, ph: Module.canvas.height };
});

// Where the first object of the tree that `pick` matches lies in the canvas's device pixels
// (content → its letterbox); `at`: the point of it, in shares of its size (default its centre).
function pixelsOf(tree, pick, pw, ph, at = { x: 0.5, y: 0.5 }) {
  const o = tree.objects.find(pick);
  if (!o) throw new Error('not on screen: ' + pick);
  const c = tree.content;
  const scale = Math.min(pw / c.W, ph / c.H);
  return { x: (o.x + o.w * at.x + c.ox) * scale, y: (o.y + o.h * at.y + c.oy) * scale,
    x0: (o.x + c.ox) * scale, y0: (o.y + c.oy) * scale,
    x1: (o.x + o.w + c.ox) * scale, y1: (o.y + o.h + c.oy) * scale };
}

// The centre of the first object of the tree that `pick` matches, in the page's CSS pixels.
async function placeOf(page, tree, pick) {
  const box = await canvasBox(page);
  const p = pixelsOf(tree, pick, box.pw, box.ph);
  return { x: box.x + p.x * box.w / box.pw, y: box.y + p.y * box.h / box.ph };
}

// Opens the page and waits past the launch screen's 3000 ms to the app at rest.
async function openApp(page, origin, query = 'seed=5') {
  await page.goto(`${origin}/index.html?${query}`, loadWait);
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

// Plays `steps` on a freshly opened page by real taps where the native app's tree has them;
// each step with a `shot` is compared with the native screen (or with its `golden`).
// `s.shoot(page, tree, file)` takes the shot in its own way. Returns the native trees.
async function playTour(page, origin, name, steps, prelude = [], device = phone) {
  const trees = nativeTrees(name, steps, prelude, device);
  await openApp(page, origin, `seed=${device.seed}`);
  for (let i = 0; i < steps.length; i++) {
    const s = steps[i];
    const at = await placeOf(page, trees[i], s.pick);
    await page.touchscreen.tap(at.x, at.y);
    await settle(page);
    if (s.shot) {
      const actual = path.join(out, name, s.shot);
      if (s.shoot) await s.shoot(page, trees[i], actual);
      else await saveCanvas(page, actual);
      const why = compare(actual, s.golden || path.join(out, name, 'native_' + s.shot));
      check(why === '', `${name}: ${s.shot} as ${s.golden ? 'its golden' : 'natively'}` +
        `${why ? ' (' + why + ')' : ''}`);
    }
  }
  return trees;
}

const byText = (t) => (o) => o.text === t;
const byName = (n) => (o) => o.name === n;
const byImage = (i) => (o) => o.image === i;

// The draw history and analysis of every game, as `native` script steps and page taps.
function drawListSteps(shotOf) {
  const steps = [{ native: 'tap-text 過往派彩', pick: byText('過往派彩') }];
  for (const code of [1, 2, 3, 4, 7]) {
    steps.push({ native: `tap-name game_${code}`, pick: byName(`game_${code}`),
      ...shotOf(`history_${code}.png`) });
  }
  steps.push({ native: 'tap-text 結果分析', pick: byText('結果分析') });
  for (const code of [1, 2, 3, 4]) {
    steps.push({ native: `tap-name game_${code}`, pick: byName(`game_${code}`),
      ...shotOf(`analysis_${code}.png`) });
  }
  return steps;
}

// The pixel (r, g, b, a) at X,Y of a PNG file, decoded by the page.
// Rows `ys` of the image `file`, from x0 to x1: RGBA bytes, one array a row.
const rowsOfFile = (page, file, x0, x1, ys) => page.evaluate(async ({ data, x0, x1, ys }) => {
  const img = new Image();
  img.src = 'data:image/png;base64,' + data;
  await img.decode();
  const c = new OffscreenCanvas(img.width, img.height);
  const g = c.getContext('2d');
  g.drawImage(img, 0, 0);
  return ys.map((y) => Array.from(g.getImageData(x0, y, x1 - x0, 1).data));
}, { data: fs.readFileSync(file).toString('base64'), x0, x1, ys });

// Whether the canvas's rows `ys` from x0 on are those of `want` within `levels` (in the page,
// so a row costs no transfer).
const canvasRowsMatch = (page, x0, ys, want, levels) => page.evaluate(({ x0, ys, want, levels }) => {
  const g = Module.canvas.getContext('2d');
  return ys.every((y, r) => {
    const got = g.getImageData(x0, y, want[r].length / 4, 1).data;
    for (let k = 0; k < got.length; k++) if (Math.abs(got[k] - want[r][k]) > levels) return false;
    return true;
  });
}, { x0, ys, want, levels });

// The lucky button pulses (alpha from 1 down and back every 2 s, in 50 ms steps) on the page's
// real clock, while the native shot is taken as it starts, at full strength: the native clock
// stands still between taps. So the page's clock is paused and moved one pulse step at a time
// until three rows across the button are the native shot's, and the canvas is taken at that frame.
// `tree`: the native tree with the button on screen.
async function shotAtPulsePeak(page, tree, file, nativeShot) {
  const box = await canvasBox(page);
  // Three whole rows across the button: a single pixel can sit where the pulse barely shows.
  const p = pixelsOf(tree, byImage('button/btn_lucky.png'), box.pw, box.ph);
  const x0 = Math.max(0, Math.round(p.x0)), x1 = Math.min(box.pw, Math.round(p.x1));
  const ys = [0.3, 0.5, 0.7].map((f) => Math.round(p.y0 + (p.y1 - p.y0) * f));
  const want = await rowsOfFile(page, nativeShot, x0, x1, ys);
  // A little ahead of the page's time, which runs on while this is sent.
  await page.clock.pauseAt(await page.evaluate(() => Date.now()) + 500);
  try {
    // 10 ms moves: never two pulse steps in one, whatever their phase (the full-strength frame
    // stands for one step only), over a whole pulse and a little more.
    for (let step = 0; step <= 2100 / 10; step++) {
      // Within 2 levels: a step just short of full strength (alpha 250 is 4 levels off across
      // the bright band) would pass 4, and its see-through ends differ by more.
      if (await canvasRowsMatch(page, x0, ys, want, 2)) return saveCanvas(page, file);
      await page.clock.runFor(10);
    }
    await saveCanvas(page, file);  // the comparison says how it differs
  } finally {
    await page.clock.resume();
  }
}

const shootAtPeak = (name) => (page, tree, file) =>
  shotAtPulsePeak(page, tree, file, path.join(out, name, 'native_saved.png'));

// The favourites file as IndexedDB holds it ('' when it holds none).
const storedFavourites = (page) => page.evaluate(() => new Promise((resolve) => {
  const open = indexedDB.open('/documents');
  open.onsuccess = () => {
    const tx = open.result.transaction(['FILE_DATA'], 'readonly');
    const get = tx.objectStore('FILE_DATA').get('/documents/user_fav.json');
    get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : '');
    get.onerror = () => resolve('');
  };
  open.onerror = () => resolve('');
}));

// The page's requests to the results server: how many are out now, the most ever out at once,
// and how often each path was asked for.
function watchRequests(page) {
  const w = { out: 0, most: 0, asked: new Map() };
  const feedPath = (r) => {
    const p = new URL(r.url()).pathname;
    return p.startsWith('/taiwan/') ? p : null;
  };
  const started = (r) => {
    const p = feedPath(r);
    if (!p) return;
    w.out++;
    w.most = Math.max(w.most, w.out);
    w.asked.set(p, (w.asked.get(p) || 0) + 1);
  };
  const ended = (r) => { if (feedPath(r)) w.out--; };
  page.on('request', started);
  page.on('requestfinished', ended);
  page.on('requestfailed', ended);
  w.stop = () => {
    page.off('request', started);
    page.off('requestfinished', ended);
    page.off('requestfailed', ended);
  };
  return w;
}

// The cap in flight and the joining of asks for one address. The results server holds every
// answer: the launch's six asks fill the cap, home's five wait behind it, and home's five again
// (after a visit to the draw history) join those waiting. Then the answers are let go.
async function capAndJoin(page, origin) {
  const trees = nativeTrees('cap', [{ native: 'tap-text 過往派彩' }, { native: 'tap-text 最新派彩' }]);
  const asks = (n) => page.waitForFunction((n) => Module._lumora_http_asks() === n, n,
    { timeout: 20000, polling: 50 });
  await setFaults(origin, Object.fromEntries(listPaths.map((p) => [p, { hold: true }])));
  const w = watchRequests(page);
  try {
    await page.goto(`${origin}/index.html?seed=5`, loadWait);
    await firstFrame(page);
    const lists = listPaths.length - 1;
    await asks(listPaths.length + lists);
    for (const [i, tab] of ['過往派彩', '最新派彩'].entries()) {
      const at = await placeOf(page, trees[i], byText(tab));
      const frames = await page.evaluate(() => Module._lumora_frames());
      await page.touchscreen.tap(at.x, at.y);
      // Drawn: the tap has been taken (settle would wait for the held answers).
      await page.waitForFunction((n) => Module._lumora_frames() > n, frames, { polling: 20 });
    }
    await asks(listPaths.length + 2 * lists);
    check(w.out === maxInFlight && w.most === maxInFlight,
      `with ${listPaths.length + 2 * lists} asks held the page has the cap of ${maxInFlight} ` +
      `requests out (${w.out} now, at most ${w.most})`);
    await setFaults(origin, cutLists);
    await settle(page);
    const twice = listPaths.filter((p) => w.asked.get(p) === (p.includes('hotcold') ? 1 : 2));
    check(twice.length === listPaths.length && w.most === maxInFlight,
      `asks for one address while queued are joined: each list fetched twice for three asks, ` +
      `never more than ${maxInFlight} out (${JSON.stringify(Object.fromEntries(w.asked))})`);
  } finally {
    w.stop();
  }
}

// The steps to a lucky set saved; `shot` on the save.
const saveSteps = (shoot) => [
  { native: 'tap-text 核對', pick: byText('核對') },
  { native: 'tap-image button/btn_lucky.png', pick: byImage('button/btn_lucky.png') },
  { native: 'tap-image button/btn_save.png', pick: byImage('button/btn_save.png'), shot: 'saved.png',
    shoot },
];

// A save whose IndexedDB sync is refused (every put throws, as a full or blocked store does):
// the same screen as the native saved one but for the message, and IndexedDB as before.
async function refusedSave(page, origin) {
  const steps = saveSteps();
  const trees = nativeTrees('refused', [...steps, { native: 'wait 0' }]);
  await openApp(page, origin);
  const before = await storedFavourites(page);
  for (let i = 0; i < steps.length; i++) {
    if (i === steps.length - 1) {
      await page.evaluate(() => {
        IDBObjectStore.prototype.put = function () {
          throw new DOMException('refused by the browser test', 'QuotaExceededError');
        };
      });
    }
    const at = await placeOf(page, trees[i], steps[i].pick);
    await page.touchscreen.tap(at.x, at.y);
    await settle(page);
  }
  const shot = path.join(out, 'refused', 'refused.png');
  await shotAtPulsePeak(page, trees[1], shot, path.join(out, 'refused', 'native_saved.png'));
  const why = compare(shot, path.join(out, 'refused', 'native_saved.png'));
  const box = await canvasBox(page);
  const m = pixelsOf(trees[steps.length], byText('心水組合已經保存！'), box.pw, box.ph);
  const within = /within x (\d+)\.\.(\d+), y (\d+)\.\.(\d+)/.exec(why);
  const inMessage = within && Number(within[1]) >= m.x0 - 2 && Number(within[2]) <= m.x1 + 2 &&
    Number(within[3]) >= m.y0 - 2 && Number(within[4]) <= m.y1 + 2;
  check(inMessage, 'a refused sync shows the failure message: the native saved screen but for ' +
    `its message (${why || 'no difference'})`);
  check(await storedFavourites(page) === before, 'a refused sync stores nothing');
}

// The committed goldens, on a page whose viewport and pixel ratio give their 640x1136 pixels.
async function goldenTour(origin, args) {
  const browser = await chromium.launch({ executablePath: findChromium(), args, headless: true });
  try {
    const context = await browser.newContext({ viewport: { width: 320, height: 568 },
      deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await context.clock.install();
    const page = await context.newPage();
    const steps = drawListSteps((shot) => ({ shot, golden: path.join(goldens, shot) }));
    const trees = nativeTrees('golden', steps, [], goldenPhone);
    await openApp(page, origin, `device=${goldenPhone.device}&seed=${goldenPhone.seed}`);
    const box = await canvasBox(page);
    check(`${box.pw}x${box.ph}` === goldenPhone.screen,
      `320x568 at DPR 2 draws ${goldenPhone.screen} pixels (${box.pw}x${box.ph})`);
    const home = path.join(out, 'golden', 'home.png');
    const homeGolden = path.join(root, 'tests/e2e/app_lumora/golden/home.png');
    await shotAtPulsePeak(page, trees[0], home, homeGolden);
    const whyHome = compare(home, homeGolden);
    check(whyHome === '', `golden: home.png as its golden${whyHome ? ' (' + whyHome + ')' : ''}`);
    for (let i = 0; i < steps.length; i++) {
      const s = steps[i];
      const at = await placeOf(page, trees[i], s.pick);
      await page.touchscreen.tap(at.x, at.y);
      await settle(page);
      if (!s.shot) continue;
      const actual = path.join(out, 'golden', s.shot);
      await saveCanvas(page, actual);
      const why = compare(actual, s.golden);
      check(why === '', `golden: ${s.shot} as its golden${why ? ' (' + why + ')' : ''}`);
    }
  } finally {
    await browser.close();
  }
}

async function main() {
  const { server, origin } = await startFeedServer(bin, site);
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  const userData = fs.mkdtempSync(path.join(os.tmpdir(), 'lumora-chromium-'));
  const context = await chromium.launchPersistentContext(userData, {
    executablePath: findChromium(), args, headless: true,
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  // Runs as the real clock until a test pauses it (before any page, so every timer is its).
  await context.clock.install();
  const logs = [];
  context.on('console', (m) => logs.push({ at: Date.now(), text: m.text() }));
  try {
    const page = context.pages()[0] || await context.newPage();

    // The stored lists, with the results server's lists cut off: every screen shows the seed.
    await setFaults(origin, cutLists);
    await playTour(page, origin, 'tour', drawListSteps((shot) => ({ shot })));
    check(logs.some((l) => l.text.includes('Network error!')),
      'with the results server down the stored data shows and the failures are logged');
    await goldenTour(origin, args);

    await capAndJoin(page, origin);
    await refusedSave(page, origin);

    // A lucky set saved: its message waits for IndexedDB; the reloaded page still has it.
    await playTour(page, origin, 'favourite', saveSteps(shootAtPeak('favourite')));
    check(/"drawtype"/.test(await storedFavourites(page)),
      'the saved set is in IndexedDB when its message shows');
    await playTour(page, origin, 'reloaded', [
      { native: 'tap-text 心水組合', pick: byText('心水組合'), shot: 'favourites.png' },
    ], ['tap-text 核對', 'tap-image button/btn_lucky.png', 'tap-image button/btn_save.png',
      'tap-name alert_button']);

    // A server that drips its answer: the transfer ends at the deadline, not before, not never.
    await setFaults(origin, { '/taiwan/power_ball_list.php': { drip_bytes_per_s: 200 } });
    logs.length = 0;
    const start = Date.now();
    await page.goto(`${origin}/index.html?seed=5`, loadWait);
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
