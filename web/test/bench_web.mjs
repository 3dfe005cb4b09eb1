// Figures of the browser build, each against its goal, in one run (by hand, never in ./test):
//  - the bytes of the first load: the files the page fetches before its first frame, gzipped
//    as nginx serves them (deploy/nginx/lumora.conf: level 5; goal: at most 3 MB), and apart
//    the files it fetches after (the full fonts);
//  - the first frame after the page starts loading, against the same page's load of its
//    files alone (the floor: what the network and the browser cost before the app can draw)
//    and against the native app's time to its first frame (headless, the same screen size,
//    a later start as the page's are; build/release/bin/lumora, built if missing);
//  - the start-up data step (the seed lists read and decoded) in wasm against natively, from the
//    line the app logs with its time on both sides;
//  - the CPU the page's main thread uses over 10 s with the app still on a screen that does not
//    animate (goal: at most 2 % of a core).
// Needs build/web and build/dev/bin/feed_server (scripts/build-web).
//
//   node web/test/bench_web.mjs [ROOT]

import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { buildPaths, chromium, findChromium, startFeedServer } from './page_helpers.mjs';

const { root, bin, site } = buildPaths(process.argv[2]);

// The bytes of the site's files the page fetched, gzipped as nginx serves them, by file (one
// the site does not have, such as the browser's favicon.ico, is a 404 of no size).
function servedBytes(paths) {
  const sizes = paths.filter((p) => fs.existsSync(path.join(site, p))).map((p) => [p, zlib.gzipSync(fs.readFileSync(path.join(site, p)), { level: 5 }).length]);
  const total = sizes.reduce((sum, [, n]) => sum + n, 0);
  const parts = sizes.sort((a, b) => b[1] - a[1]).map(([p, n]) => `${p} ${(n / 1048576).toFixed(2)}`).join(', ');
  return { total, parts };
}
const goalBytes = 3 * 1024 * 1024;
// What the page fetched from the site (not the feed) before its first frame and after it.
async function fetchedFiles(page, frameMs) {
  return page.evaluate((frame) => {
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    const site = entries.map((e) => ({ path: new URL(e.name).pathname.slice(1), start: e.startTime }))
      .filter((e) => e.path !== '' && !e.path.startsWith('taiwan/'));
    return { before: site.filter((e) => e.start < frame).map((e) => e.path),
      after: site.filter((e) => e.start >= frame).map((e) => e.path) };
  }, frameMs);
}

// The native app, optimised as the page's wasm is, started headless at the page's screen size.
const nativeExe = path.join(root, 'build/release/bin/lumora');
if (!fs.existsSync(nativeExe)) {
  execFileSync('cmake', ['--preset', 'release'], { cwd: root, stdio: 'ignore' });
  execFileSync('cmake', ['--build', '--preset', 'release', '--target', 'lumora', '-j', '8'],
    { cwd: root, stdio: 'ignore' });
}
const nativeDir = fs.mkdtempSync(path.join(os.tmpdir(), 'lumora-bench-native-'));
fs.writeFileSync(path.join(nativeDir, 'script.txt'), 'quit\n');
// The app's line after its first frame: the start-up data step, with its time.
const dataLine = /start-up data read and decoded in ([0-9.]+) ms/;

// The native app's time to its first frame, on the same kind of clock as the page's (monotonic
// milliseconds from its start): its data line comes right after the first frame and says how
// long the step took, so the frame was drawn that long before the line arrived.
function nativeStart() {
  return new Promise((resolve, reject) => {
    const start = performance.now();
    const child = spawn(nativeExe, ['--headless', '--device', 'Browser', '--screen', '1170x2532',
      '--seed', '5', '--documents', path.join(nativeDir, 'documents'), '--results-server',
      'http://127.0.0.1:9', '--script', path.join(nativeDir, 'script.txt')],
    { stdio: ['ignore', 'ignore', 'pipe'] });
    let text = '';
    let found = null;
    child.stderr.on('data', (c) => {
      text += c;
      const m = dataLine.exec(text);
      if (m && !found) {
        const data = Number(m[1]);
        found = { frame: performance.now() - start - data, data };
      }
    });
    child.on('exit', () => (found ? resolve(found) : reject(new Error('no data line: ' + text))));
  });
}

const { server, origin } = await startFeedServer(bin, site);
const userData = fs.mkdtempSync(path.join(os.tmpdir(), 'lumora-bench-'));
const context = await chromium.launchPersistentContext(userData, {
  executablePath: findChromium(),
  headless: true,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'],
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
});
try {
  const page = context.pages()[0] || await context.newPage();
  const pageData = [];
  page.on('console', (msg) => {
    const m = dataLine.exec(msg.text());
    if (m) pageData.push(Number(m[1]));
  });
  // The page and the native app in turns, so a busy moment of the machine weighs on both.
  const samples = [];
  const native = [];
  for (let i = 0; i < 6; i++) {
    const lines = pageData.length;
    await page.goto(`${origin}/index.html?seed=5`);
    await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun &&
      Module._lumora_frames() > 0,
      null, { polling: 5 });
    const t = await page.evaluate(() => {
      const nav = performance.getEntriesByType('navigation')[0];
      const res = performance.getEntriesByType('resource');
      const loaded = Math.max(nav.responseEnd, ...res.map((r) => r.responseEnd));
      return { frame: performance.now(), loaded };
    });
    const n = await nativeStart();
    while (pageData.length === lines) await new Promise((r) => setTimeout(r, 10));
    // The first of each seeds the documents; the rest start as a returning user's do.
    if (i === 0) {
      // The first start, before the service worker keeps anything: the late files come once
      // the app is idle after its first frame.
      await page.waitForFunction(() => performance.getEntriesByType('resource')
        .some((e) => e.name.endsWith('/lumora-fonts.data') && e.responseEnd > 0), null,
      { timeout: 30000 }).catch(() => console.log('the full fonts did not arrive within 30 s'));
      const files = await fetchedFiles(page, t.frame);
      const first = servedBytes(files.before);
      const late = servedBytes(files.after);
      console.log(`first load, gzip: ${(first.total / 1048576).toFixed(2)} MB = ` +
        `${(first.total / goalBytes).toFixed(2)} x the 3 MB goal (${first.parts})`);
      console.log(`after the first frame, gzip: ${(late.total / 1048576).toFixed(2)} MB (${late.parts})`);
      continue;
    }
    samples.push({ ...t, data: pageData[pageData.length - 1] });
    native.push(n);
  }
  const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
  const m = { frame: median(samples.map((x) => x.frame)), loaded: median(samples.map((x) => x.loaded)),
    data: median(samples.map((x) => x.data)) };
  const nm = { frame: median(native.map((x) => x.frame)), data: median(native.map((x) => x.data)) };
  console.log(`first frame: ${m.frame.toFixed(0)} ms after the page starts, its files loaded at ` +
    `${m.loaded.toFixed(0)} ms: ${(m.frame / m.loaded).toFixed(2)} x the load alone; the native ` +
    `app's first frame ${nm.frame.toFixed(0)} ms after its start: ${(m.frame / nm.frame).toFixed(2)} ` +
    `x natively (medians of ${samples.length})`);
  console.log(`start-up data step (the seed lists read and decoded): ${m.data.toFixed(1)} ms in wasm, ` +
    `${nm.data.toFixed(1)} ms natively: ${(m.data / nm.data).toFixed(2)} x natively ` +
    `(medians of ${samples.length})`);

  // Still: the draw history (no pulse), after the launch screen.
  await page.waitForTimeout(3500);
  const tree = { x: 390 / 6 * 1.5, y: 844 - 20 };
  await page.touchscreen.tap(tree.x, tree.y);
  await page.waitForTimeout(1500);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const metric = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics
    .map((x) => [x.name, x.value]));
  const before = await metric();
  const frames0 = await page.evaluate(() => Module._lumora_frames());
  await page.waitForTimeout(10000);
  const after = await metric();
  const frames1 = await page.evaluate(() => Module._lumora_frames());
  const busy = after.TaskDuration - before.TaskDuration;
  const share = busy / (after.Timestamp - before.Timestamp);
  console.log(`still for 10 s: main thread ${(share * 100).toFixed(2)} % of a core = ` +
    `${(share / 0.02).toFixed(2)} x the 2 % goal; ${frames1 - frames0} frames drawn`);
} finally {
  await context.close();
  server.kill();
  fs.rmSync(userData, { recursive: true, force: true });
  fs.rmSync(nativeDir, { recursive: true, force: true });
}
