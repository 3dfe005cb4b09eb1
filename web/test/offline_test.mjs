// The browser build as users get it: the page and the published feed behind nginx
// (scripts/nginx-serve with deploy/nginx/lumora.conf), in Debian's headless chromium.
//  - nginx's caching headers match the files the web build emits: the service worker, the
//    manifest, the page and the unhashed app files (lumora.js, .wasm, .data) are revalidated
//    every time (no-cache), a file with a content hash in its name is immutable;
//  - the first start fetches the lists from nginx, stores them, and the service worker keeps
//    every file of the build but the image packs the device does not load (of the packs only
//    its scale's), and no feed answer;
//  - a next build put in place while the app is open waits; the next start takes it, keeps
//    the image pack that start loads and drops the old build's files;
//  - with nginx stopped, a reload starts the app from the service worker and IndexedDB, and
//    the home screen shows the stored draws as it did online.
//
//   node web/test/offline_test.mjs [ROOT]   (ROOT: the repository; default: two folders up)
// Exits 0 when every check passes; prints one line per check.

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { buildPaths, chromium, compareImages, findChromium, firstFrame, listPaths, loadWait,
  settle } from './page_helpers.mjs';

const { root, bin, site } = buildPaths(process.argv[2]);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'lumora-offline-'));
const feed = path.join(work, 'feed');
const served = path.join(work, 'web');  // the build's files only, and a next build put in place
const prefix = path.join(work, 'nginx');

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures++;
}

const nginxServe = path.join(root, 'scripts/nginx-serve');
function startNginx() {
  const out = execFileSync(nginxServe, ['start', '--feed', feed, '--web', served,
    '--prefix', prefix], { encoding: 'utf8' });
  const m = /^listening on 127\.0\.0\.1:(\d+)/.exec(out);
  if (!m) throw new Error('nginx-serve said: ' + out);
  return `http://127.0.0.1:${m[1]}`;
}
const stopNginx = () => execFileSync(nginxServe, ['stop', '--prefix', prefix], { stdio: 'ignore' });

// The build's own lists of what it emitted (its service worker's): the files every device
// keeps, and the image packs, of which a device keeps the one of its scale.
function swList(name) {
  const m = new RegExp(`const ${name} = \\[([^\\]]*)\\]`).exec(fs.readFileSync(path.join(site, 'sw.js'), 'utf8'));
  return [...m[1].matchAll(/'([^']+)'/g)].map((x) => x[1]);
}
const shellFiles = () => swList('SHELL');
const imagePacks = () => swList('IMAGE_PACKS');
// What the phone of this test (390x844 at DPR 3) loads.
const devicePack = ['lumora-images-4x.json', 'lumora-images-4x.data'];

async function checkHeaders(origin, files) {
  const hashed = /\.[0-9a-f]{8,64}\.[a-z0-9]{1,8}$/;
  for (const f of ['sw.js', ...files]) {
    const res = await fetch(`${origin}/${f}`);
    const cc = res.headers.get('cache-control') || '';
    const want = hashed.test(f) ? /immutable/ : /^no-cache$/;
    check(res.status === 200 && want.test(cc), `${f}: ${res.status}, Cache-Control "${cc}"`);
  }
  const manifest = await fetch(`${origin}/lumora.webmanifest`);
  check(manifest.headers.get('content-type') === 'application/manifest+json',
    `the manifest is served as application/manifest+json (${manifest.headers.get('content-type')})`);
  const list = await fetch(`${origin}${listPaths[0]}`);
  check(/max-age=60/.test(list.headers.get('cache-control') || ''), 'a list is cached a minute');
}

// The page opened (or reloaded) and waited past the launch screen to the home screen at rest.
async function openHome(page, url) {
  await page.goto(url, loadWait);
  await firstFrame(page);
  await page.waitForTimeout(3300);
  await settle(page);
}

// The canvas's own pixels below the lucky-number button, whose shade pulses with the clock:
// the draws and the tab bar.
async function saveDraws(page, file) {
  const data = await page.evaluate(() => {
    const c = Module.canvas;
    const top = Math.round(c.height * 0.25);
    const out = document.createElement('canvas');
    out.width = c.width;
    out.height = c.height - top;
    out.getContext('2d').drawImage(c, 0, top, c.width, out.height, 0, 0, c.width, out.height);
    return out.toDataURL('image/png');
  });
  fs.writeFileSync(file, Buffer.from(data.split(',')[1], 'base64'));
}

const compare = (actual, golden) => compareImages(path.join(bin, 'golden_compare'), actual, golden);

// Every document the app stored in IndexedDB, as text.
const storedDocuments = (page) => page.evaluate(() => new Promise((resolve) => {
  const open = indexedDB.open('/documents');
  open.onsuccess = () => {
    const all = {};
    const tx = open.result.transaction(['FILE_DATA'], 'readonly');
    const cursor = tx.objectStore('FILE_DATA').openCursor();
    cursor.onsuccess = () => {
      const c = cursor.result;
      if (!c) return resolve(all);
      if (c.value && c.value.contents) all[c.key] = new TextDecoder().decode(c.value.contents);
      c.continue();
    };
    cursor.onerror = () => resolve(all);
  };
  open.onerror = () => resolve({});
}));

// What the service worker's caches hold: cache name → paths.
const cachedPaths = (page) => page.evaluate(async () => {
  const out = {};
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    out[name] = (await cache.keys()).map((r) => new URL(r.url).pathname);
  }
  return out;
});

async function main() {
  execFileSync(path.join(root, 'tools/make_data'), ['--history', path.join(root, 'data/history'),
    '--publish', feed], { stdio: 'ignore' });
  const newest = JSON.parse(fs.readFileSync(path.join(feed, 'lists/power_ball_list.json')))[0].draw_no;
  fs.mkdirSync(served);
  for (const f of ['sw.js', ...shellFiles(), ...imagePacks()]) {
    fs.copyFileSync(path.join(site, f), path.join(served, f));
  }
  let origin = startNginx();
  const userData = fs.mkdtempSync(path.join(work, 'chromium-'));
  const context = await chromium.launchPersistentContext(userData, {
    executablePath: findChromium(), headless: true,
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  const logs = [];
  context.on('console', (m) => logs.push(m.text()));
  try {
    const files = shellFiles();
    await checkHeaders(origin, [...files, ...imagePacks()]);

    // Online, from nginx: the lists come from the published feed and are stored.
    const page = context.pages()[0] || await context.newPage();
    const url = `${origin}/index.html?seed=5`;
    await openHome(page, url);
    await page.waitForFunction(async () => {
      const reg = await navigator.serviceWorker.ready;
      return reg.active && navigator.serviceWorker.controller !== null;
    }, null, { timeout: 30000 });
    const access = fs.readFileSync(path.join(prefix, 'logs/access.log'), 'utf8');
    for (const p of listPaths) {
      check(new RegExp(`"GET ${p.replace(/\./g, '\\.')}[ ?][^"]*" 200 `).test(access),
        `the app fetched ${p} from nginx (200)`);
    }
    check(!logs.some((l) => l.includes('Network error!')), 'no network error online');
    const loaded = await page.evaluate(() => Module.lumoraImagePack);
    check(loaded === 'lumora-images-4x', `the page loaded the images of the phone's scale (${loaded})`);
    const docs = await storedDocuments(page);
    check(Object.values(docs).some((t) => t.includes(`"${newest}"`)),
      `IndexedDB holds the published newest draw ${newest}`);
    const caches = await page.waitForFunction(async (want) => {
      const names = await caches.keys();
      if (names.length !== 1) return false;
      const got = (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname);
      return want.every((f) => got.includes('/' + f));
    }, [...files, ...devicePack], { timeout: 30000 }).then(() => cachedPaths(page));
    const kept = Object.values(caches).flat();
    check(kept.length > 0 && !kept.some((p) => p.startsWith('/taiwan/')),
      `one cache, every file of the build (${files.length}) and no feed answer`);
    const otherPacks = imagePacks().filter((f) => !devicePack.includes(f));
    check(!kept.some((p) => otherPacks.includes(p.slice(1))),
      `of the image packs only the phone's is kept (${kept.filter((p) => p.includes('images')).join(' ')})`);
    // The worker's copies are revalidations of what the page loaded, not a second download.
    const log = fs.readFileSync(path.join(prefix, 'logs/access.log'), 'utf8');
    for (const f of ['lumora.wasm', 'lumora.data', 'lumora-fonts.data', 'lumora-images-4x.data']) {
      const full = log.split('\n').filter((l) => l.includes(`"GET /${f} `) && / 200 /.test(l) &&
        l.includes('Chrome'));
      check(full.length === 1, `${f} downloaded once on the first start (${full.length} times)`);
    }
    const online = path.join(work, 'home_online.png');
    await saveDraws(page, online);

    // A next build: installed beside the open app, taken only at the next start.
    const sw = fs.readFileSync(path.join(served, 'sw.js'), 'utf8');
    const oldBuild = /const BUILD = '([^']+)'/.exec(sw)[1];
    fs.writeFileSync(path.join(served, 'sw.js'), sw.replace(`'${oldBuild}'`, "'next'"));
    await page.evaluate(async () => (await navigator.serviceWorker.ready).update());
    await page.waitForFunction(async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      return reg.waiting !== null;
    }, null, { timeout: 30000 });
    const both = Object.keys(await cachedPaths(page)).sort().join(' ');
    check(both === ['lumora-shell-next', `lumora-shell-${oldBuild}`].sort().join(' '),
      `a next build waits beside the open app, which keeps its own files (${both})`);
    await page.close();
    const next = await context.newPage();
    await openHome(next, url);
    await next.waitForFunction(async (want) => {
      const names = await caches.keys();
      if (names.length !== 1 || names[0] !== 'lumora-shell-next') return false;
      const got = (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname);
      return want.every((f) => got.includes('/' + f));
    }, devicePack, { timeout: 30000 });
    check(true, 'the next start takes the next build, keeps the images it loads and drops the old one\'s files');

    // Offline: nginx stopped, the app started again.
    stopNginx();
    origin = '';
    // Without the lists the HTTP cache still holds for their minute: the stored draws only.
    await (await context.newCDPSession(next)).send('Network.clearBrowserCache');
    logs.length = 0;
    await openHome(next, url);
    check(logs.some((l) => l.includes('Network error!')),
      'offline the app starts from the service worker and its requests fail');
    const offline = path.join(work, 'home_offline.png');
    await saveDraws(next, offline);
    const why = compare(offline, online);
    check(why === '', `offline the home screen shows the stored draws as online${why ? ' (' + why + ')' : ''}`);
  } finally {
    await context.close();
    if (origin) stopNginx();
    if (failures === 0) fs.rmSync(work, { recursive: true, force: true });
  }
  console.log(failures === 0 ? 'offline test passed' : `offline test: ${failures} failed (files in ${work})`);
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((e) => {
  console.error('offline test: ' + (e && e.stack || e));
  try { stopNginx(); } catch { /* not started */ }
  process.exit(1);
});
