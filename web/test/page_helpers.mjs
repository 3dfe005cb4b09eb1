// What the browser tests share: finding Debian's chromium, and waiting for the app at rest.
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

export const { chromium } = createRequire(import.meta.url)('playwright-core');

// The repository (ARG, else two folders up), its native binaries and the browser build.
export function buildPaths(arg) {
  const root = path.resolve(arg || path.join(path.dirname(fileURLToPath(import.meta.url)), '../..'));
  return { root, bin: path.join(root, 'build/dev/bin'), site: path.join(root, 'build/web') };
}

// LUMORA_CHROMIUM names the browser; else chromium on PATH.
export function findChromium() {
  if (process.env.LUMORA_CHROMIUM) return process.env.LUMORA_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  throw new Error('no chromium on PATH (set LUMORA_CHROMIUM)');
}

// Until the app has been idle for two looks in a row (nothing due, nothing in flight).
export async function settle(page) {
  await page.waitForFunction(() => Module.calledRun && Module._lumora_idle() === 1,
    null, { timeout: 20000, polling: 50 });
  await page.waitForTimeout(100);
  await page.waitForFunction(() => Module._lumora_idle() === 1, null, { timeout: 20000, polling: 50 });
}

// '' when ACTUAL matches GOLDEN within the goldens' tolerance (TOOL: build/dev/bin/golden_compare),
// else what differs.
export function compareImages(tool, actual, golden) {
  try {
    execFileSync(tool, [actual, golden], { encoding: 'utf8' });
    return '';
  } catch (e) {
    return (e.stdout || String(e)).trim();
  }
}

// A page load's wait: generous, since a loaded 2-core machine can take far longer than the
// usual second, and a load that does come is not a fault.
export const loadWait = { timeout: 120000 };

// Until the app has drawn its first frame. The exports exist before the runtime is ready to be
// called (and a page the service worker serves gets there sooner): a call that throws is "not yet".
export async function firstFrame(page) {
  await page.waitForFunction(() => {
    try { return Module._lumora_frames() > 0; } catch { return false; }
  }, null, loadWait);
}

// feed_server (BIN/feed_server) on a free loopback port, serving SITE (the page) and its sample
// data: { server, origin }.
export async function startFeedServer(bin, site) {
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

// The faults feed_server at ORIGIN injects from now on, by path.
export async function setFaults(origin, faults) {
  const res = await fetch(`${origin}/__faults`, { method: 'POST', body: JSON.stringify(faults) });
  if (!res.ok) throw new Error(`faults refused: ${await res.text()}`);
}

// The results server's list endpoints, as the app asks for them.
export const listPaths = ['power_ball_list', 'big_lotto_list', 'today_lotto_list', 'star_lotto_list',
  'doublewin_result', 'hotcoldnumber'].map((l) => `/taiwan/${l}.php`);
