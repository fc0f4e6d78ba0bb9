'use strict';
// What the browser suite and bench/web_page share: a real carrom-backend serving the bundle under
// /play/ on a free loopback port, Debian's chromium through playwright-core, the devices the page is
// tried on, and waits on the page's own signals (window.carrom, see the web build's notes).
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');

const isRoot = process.getuid?.() === 0;

// Phones in portrait with touch, and a desktop window of the game's own 9:16 shape.
const devices = {
  phone390: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  phone360: { viewport: { width: 360, height: 800 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
  desktop540: { viewport: { width: 540, height: 960 }, deviceScaleFactor: 1, hasTouch: false, isMobile: false },
};

// Users' browsers live in different places: CARROM_CHROMIUM wins, then the usual names on PATH.
function findChromium() {
  if (process.env.CARROM_CHROMIUM) return process.env.CARROM_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const p = path.join(dir, name);
      try {
        fs.accessSync(p, fs.constants.X_OK);
        return p;
      } catch {}
    }
  }
  return null;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.unref();
    s.on('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

// The bundle folder: CARROM_WEB_BUNDLE, else the web build's default beside the source tree.
function bundleDir() {
  return process.env.CARROM_WEB_BUNDLE || path.resolve(__dirname, '../../build-web/bundle');
}

function backendBinary() {
  return process.env.CARROM_BACKEND || path.resolve(__dirname, '../../build/services/backend/carrom-backend');
}

// Starts carrom-backend on SQLite in a fresh folder; resolves once it says it is serving.
async function startBackend(webRoot = bundleDir()) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'carrom-web-'));
  const port = await freePort();
  const url = `http://127.0.0.1:${port}`;
  const child = spawn(backendBinary(), ['--listen', `127.0.0.1:${port}`, '--db', `sqlite:${path.join(dir, 'backend.sqlite')}`,
    '--public-url', url, '--threads', '4', '--web-root', webRoot], { stdio: ['ignore', 'ignore', 'pipe'] });
  let log = '';
  await new Promise((resolve, reject) => {
    child.stderr.on('data', (d) => {
      log += d;
      if (log.includes('serving on')) resolve();
    });
    child.on('exit', (code) => reject(new Error(`carrom-backend exited (${code}): ${log}`)));
    child.on('error', reject);
  });
  return {
    url,
    play: `${url}/play/`,
    log: () => log,
    async stop() {
      if (child.exitCode === null) {
        const gone = new Promise((r) => child.once('exit', r));
        child.kill('SIGTERM');
        await gone;
      }
      fs.rmSync(dir, { recursive: true, force: true });
    },
  };
}

// Headless chromium with a new empty profile and nothing reaching out to the network by itself.
async function launchBrowser() {
  const executablePath = findChromium();
  if (!executablePath) throw new Error('no chromium found (install it, or set CARROM_CHROMIUM)');
  return chromium.launch({
    executablePath,
    headless: true,
    // Playwright adds --no-sandbox unless asked for the sandbox; it is kept for everyone but root.
    chromiumSandbox: !isRoot,
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
  });
}

// A fresh context (its own storage) for one device, with the game's console lines collected.
async function openPage(browser, deviceName, address) {
  const context = await browser.newContext({ ...devices[deviceName] });
  const page = await context.newPage();
  const consoleLines = [];
  page.on('console', (m) => consoleLines.push(m.text()));
  page.on('pageerror', (e) => consoleLines.push(`[pageerror] ${e.message}`));
  if (address) await page.goto(address);
  return { context, page, consoleLines };
}

// Waits on the page's state; a failed start ends the wait at once with the page's message.
// Generous: a loaded two-core machine draws a 3x phone screen in software.
async function waitFor(page, what, predicate, arg, timeout = 300000) {
  try {
    await page.waitForFunction(
      ([source, a]) => {
        const c = window.carrom;
        if (c && c.failed) return { failed: c.failed };
        // eslint-disable-next-line no-new-func
        return new Function('c', 'a', `return (${source})(c, a);`)(c || {}, a) || false;
      },
      [predicate.toString(), arg],
      { timeout, polling: 'raf' },
    ).then(async (h) => {
      const v = await h.jsonValue();
      if (v && typeof v === 'object' && v.failed) throw new Error(`the game failed to start: ${v.failed}`);
    });
  } catch (e) {
    const state = await page.evaluate(() => window.carrom && { scene: window.carrom.scene, frame: window.carrom.frame,
      log: (window.carrom.log || []).slice(-15) }).catch(() => null);
    throw new Error(`waiting for ${what}: ${e.message}\npage state: ${JSON.stringify(state, null, 1)}`);
  }
}

const sceneIs = (page, name, timeout) => waitFor(page, `scene ${name}`, (c, a) => c.scene === a, name, timeout);

// Waits until the engine has run n more frames than now: the screen shows what the last input did.
async function framesPass(page, n = 10) {
  const start = await page.evaluate(() => window.carrom.frame);
  await waitFor(page, `${n} frames`, (c, a) => c.frame >= a, start + n);
}

module.exports = {
  devices, findChromium, bundleDir, backendBinary, startBackend, launchBrowser, openPage, waitFor, sceneIs,
  framesPass, isRoot,
};
