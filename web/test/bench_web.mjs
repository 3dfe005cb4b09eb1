// Figures of the browser build, each against its goal, in one run (by hand, never in ./test):
//  - the bytes of the first load: the files the page fetches before its first frame, gzipped
//    as nginx serves them (deploy/nginx/lumora.conf: level 5; goal: at most 3 MB), and apart
//    the files it fetches after (the full fonts);
//  - the first frame after the page starts loading, against the same page's load of its
//    files alone (the floor: what the network and the browser cost before the app can draw);
//  - the CPU the page's main thread uses over 10 s with the app still on a screen that does not
//    animate (goal: at most 2 % of a core).
// Needs build/web and build/dev/bin/feed_server (scripts/build-web).
//
//   node web/test/bench_web.mjs [ROOT]

import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');
const root = path.resolve(process.argv[2] || path.join(here, '../..'));
const bin = path.join(root, 'build/dev/bin');
const site = path.join(root, 'build/web');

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

const server = spawn(path.join(bin, 'feed_server'), ['--data', path.join(bin, 'feed_data'), '--site',
  site, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
const port = await new Promise((resolve) => {
  let text = '';
  server.stdout.on('data', (c) => {
    text += c;
    const m = /listening on [0-9.]+:(\d+)/.exec(text);
    if (m) resolve(m[1]);
  });
});
server.stdout.resume();
const origin = `http://127.0.0.1:${port}`;
const userData = fs.mkdtempSync(path.join(os.tmpdir(), 'lumora-bench-'));
const context = await chromium.launchPersistentContext(userData, {
  executablePath: process.env.LUMORA_CHROMIUM ||
    (process.env.PATH || '').split(':').map((d) => path.join(d, 'chromium')).find((p) => fs.existsSync(p)),
  headless: true,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'],
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
});
try {
  const page = context.pages()[0] || await context.newPage();
  const samples = [];
  for (let i = 0; i < 5; i++) {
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
    samples.push(t);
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
    }
  }
  samples.sort((a, b) => a.frame - b.frame);
  const m = samples[2];
  console.log(`first frame: ${m.frame.toFixed(0)} ms after the page starts, its files loaded at ` +
    `${m.loaded.toFixed(0)} ms: ${(m.frame / m.loaded).toFixed(2)} x the load alone (median of 5)`);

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
}
