// The browser build's packs (web/packs.cmake) in Debian's headless chromium, served with the
// results server's data by feed_server:
//  - the page takes the image pack of the scale the app draws at, over a table of devices
//    (viewport, pixel ratio, model): its own copy of the app's rule against the app's answer;
//  - a pack that cannot be loaded is logged and the app starts all the same: the images of the
//    next scale, the first-load fonts;
//  - with the full fonts held back, the draw history is drawn with the first-load fonts as the
//    native app draws it with the full ones; once they arrive, the texts are drawn with them,
//    and the screen is still the native one.
//
//   node web/test/packs_test.mjs [ROOT]   (ROOT: the repository; default: two folders up)
// Exits 0 when every check passes; prints one line per check.

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { buildPaths, chromium, compareImages, findChromium, firstFrame, listPaths, loadWait,
  setFaults, settle, startFeedServer } from './page_helpers.mjs';

const { root, bin, site } = buildPaths(process.argv[2]);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'lumora-packs-'));

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures++;
}

// Devices whose content scale falls on either side of the variants' edges (1.5 and 3).
const devices = [
  { w: 390, h: 844, dpr: 3, model: 'Browser' },   // the phone: 3.66
  { w: 390, h: 844, dpr: 2, model: 'Browser' },   // 2.44
  { w: 360, h: 640, dpr: 1, model: 'Browser' },   // 1.12
  { w: 320, h: 568, dpr: 3, model: 'iPhone' },    // exactly 3
  { w: 320, h: 480, dpr: 3, model: 'iPhone' },    // 2.54: the height decides
  { w: 375, h: 667, dpr: 2, model: 'iPhone' },    // 2.35
  { w: 768, h: 1024, dpr: 2, model: 'iPad' },     // 4.27
  { w: 1024, h: 768, dpr: 1, model: 'Browser' },  // exactly 1.5, landscape
  { w: 412, h: 915, dpr: 2.625, model: 'Browser' },  // a fractional pixel ratio: 3.38
  { w: 480, h: 853, dpr: 1.5, model: 'Browser' },    // 2.25
];

async function open(context, url) {
  const page = await context.newPage();
  const logs = [];
  page.on('console', (m) => logs.push(m.text()));
  await page.goto(url, loadWait);
  await firstFrame(page);
  // The page checks its choice against the app's once it has sized the canvas.
  await page.waitForFunction(() => Module._lumora_image_scale() > 0 && Module.canvas.width > 0);
  await page.waitForTimeout(50);
  return { page, logs };
}

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// The native app's draw history at the phone's size, from its stored data.
function nativeHistory() {
  const dir = path.join(work, 'native');
  fs.mkdirSync(dir);
  const shot = path.join(dir, 'history.png');
  fs.writeFileSync(path.join(dir, 'script.txt'), `wait 3100\ntap-text 過往派彩\nscreenshot ${shot}\n`);
  execFileSync(path.join(bin, 'lumora'), ['--headless', '--seed', '5', '--device', 'Browser',
    '--screen', '1170x2532', '--results-server', 'http://127.0.0.1:9', '--documents',
    path.join(dir, 'documents'), '--script', path.join(dir, 'script.txt')], { stdio: 'ignore' });
  return shot;
}

async function historyMatches(page, golden, name) {
  // The tab bar's second tab, as the phone's finger finds it.
  await page.touchscreen.tap(390 / 6 * 1.5, 844 - 20);
  await settle(page);
  const data = await page.evaluate(() => Module.canvas.toDataURL('image/png'));
  const file = path.join(work, name);
  fs.writeFileSync(file, Buffer.from(data.split(',')[1], 'base64'));
  return compareImages(path.join(bin, 'golden_compare'), file, golden);
}

async function main() {
  const { server, origin } = await startFeedServer(bin, site);
  const browser = await chromium.launch({ executablePath: findChromium(), headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'] });
  try {
    for (const d of devices) {
      const context = await browser.newContext({ viewport: { width: d.w, height: d.h },
        deviceScaleFactor: d.dpr, isMobile: true, hasTouch: true });
      const { page, logs } = await open(context, `${origin}/index.html?device=${d.model}&seed=5`);
      const [chose, drawn, pack] = await page.evaluate(() =>
        [Module.lumoraImageFactor, Module._lumora_image_scale(), Module.lumoraImagePack]);
      check(chose === drawn && pack === `lumora-images-${drawn}x` &&
        !logs.some((l) => l.startsWith('images:')),
      `${d.model} ${d.w}x${d.h} at ${d.dpr}: the page loads ${pack}, the app draws at ${drawn}x`);
      await context.close();
    }

    // The phone's images and the full fonts refused: the next scale's images, the first-load
    // fonts, and the app at rest on its home screen.
    {
      const context = await browser.newContext(phone);
      await context.route(/\/lumora-(images-4x|fonts)\.data$/, (route) => route.abort());
      const { page, logs } = await open(context, `${origin}/index.html?seed=5`);
      await page.waitForFunction(() => Module._lumora_idle() === 1 && performance.now() > 4000);
      await page.waitForTimeout(500);
      const pack = await page.evaluate(() => Module.lumoraImagePack);
      check(pack === 'lumora-images-2x' &&
        logs.some((l) => l.startsWith('images: lumora-images-4x cannot be loaded') && l.includes('trying lumora-images-2x')),
      `without the 4x images the page says so and loads the 2x ones (${pack})`);
      check(logs.some((l) => l.startsWith('fonts: lumora-fonts cannot be loaded')) &&
        !logs.some((l) => l.includes('the full fonts are in')),
      'without the full fonts the page says so and the first-load fonts stay');
      await context.route(/\/lumora-images-[0-9]x\.data$/, (route) => route.abort());
      const again = await open(context, `${origin}/index.html?seed=5`);
      await settle(again.page);
      check(again.logs.some((l) => l.includes('the app starts without its images')) &&
        await again.page.evaluate(() => Module._lumora_frames() > 0),
      'with no image pack at all the app starts and draws (placeholders)');
      await context.close();
    }

    // The full fonts held back until the draw history has been compared, then let through.
    await setFaults(origin, Object.fromEntries(listPaths.map((p) => [p, { cut_after: 0 }])));
    const golden = nativeHistory();
    {
      const context = await browser.newContext(phone);
      let release;
      const held = new Promise((resolve) => { release = resolve; });
      await context.route(/\/lumora-fonts\.data$/, async (route) => { await held; await route.continue(); });
      const { page, logs } = await open(context, `${origin}/index.html?seed=5`);
      await page.waitForTimeout(3300);
      await settle(page);
      const before = await historyMatches(page, golden, 'history_first_load.png');
      check(before === '' && !logs.some((l) => l.includes('the full fonts are in')),
        `with the first-load fonts the draw history is the native one${before ? ' (' + before + ')' : ''}`);
      release();
      const deadline = Date.now() + 30000;
      while (Date.now() < deadline && !logs.some((l) => l.includes('the full fonts are in'))) {
        await page.waitForTimeout(100);
      }
      await settle(page);
      const frames = await page.evaluate(() => Module._lumora_frames());
      const after = await historyMatches(page, golden, 'history_full.png');
      check(logs.some((l) => l.includes('the full fonts are in')) && after === '',
        `once the full fonts are in the texts are drawn again and the screen is still the native one (${frames} frames)${after ? ' (' + after + ')' : ''}`);
      await context.close();
    }
  } finally {
    await browser.close();
    server.kill();
    if (failures === 0) fs.rmSync(work, { recursive: true, force: true });
  }
  console.log(failures === 0 ? 'packs test passed' : `packs test: ${failures} failed (files in ${work})`);
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((e) => {
  console.error('packs test: ' + (e && e.stack || e));
  process.exit(1);
});
