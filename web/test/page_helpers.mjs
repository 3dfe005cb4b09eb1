// What the browser tests share: finding Debian's chromium, and waiting for the app at rest.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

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

// Until the app has drawn its first frame. The exports exist before the runtime is ready to be
// called (and a page the service worker serves gets there sooner): a call that throws is "not yet".
export async function firstFrame(page) {
  await page.waitForFunction(() => {
    try { return Module._lumora_frames() > 0; } catch { return false; }
  }, null, { timeout: 30000 });
}
