'use strict';
// Online from the browser: the web build in Debian's chromium plays a whole match against a headless
// desktop game through a real carrom-relay (the page through the WebSocket door, the desktop through
// the UDP one) and a real carrom-backend that serves the page and names both doors. Both devices must
// print the same "match over:" line; with the page's network turned off for 10 s mid-match, the page
// comes back into its match (it rejoins its seat and the desktop hands it the match).
//   CARROM_WEB_BUNDLE (build-web/bundle), CARROM_BUILD (build): what is played; skipped without them.
// The page connects before it has read the directory, to the door one port above the UDP default, so
// the relay takes 5055 and 5056 on loopback; the suite is skipped when they are taken.
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');

const root = path.resolve(__dirname, '../..');
const bundle = process.env.CARROM_WEB_BUNDLE || path.join(root, 'build-web/bundle');
const build = process.env.CARROM_BUILD || path.join(root, 'build');
const bin = {
  relay: path.join(build, 'services/relay/carrom-relay'),
  backend: path.join(build, 'services/backend/carrom-backend'),
  game: path.join(build, 'app/carrom'),
};
const kUdp = 5055;
const kWebSocket = 5056;

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.on('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}
function portTaken(port) {
  return new Promise((resolve) => {
    const s = net.createServer();
    s.once('error', () => resolve(true));
    s.listen(port, '127.0.0.1', () => s.close(() => resolve(false)));
  });
}

function findChromium() {
  if (process.env.CARROM_CHROMIUM) return process.env.CARROM_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter))
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  return null;
}

let playwright = null;
try {
  playwright = require('playwright-core');
} catch {}

const missing = [
  !fs.existsSync(path.join(bundle, 'index.html')) && `no web bundle at ${bundle} (scripts/build-web)`,
  !Object.values(bin).every((b) => fs.existsSync(b)) && `no desktop build in ${build} (scripts/build)`,
  !playwright && "playwright-core is missing (npm ci in tests/web)",
  !findChromium() && 'no chromium',
].filter(Boolean);

// A process whose output goes to a file; its lines are read from there.
function start(dir, name, cmd, args, env = {}) {
  const file = path.join(dir, `${name}.log`);
  const out = fs.openSync(file, 'w');
  const child = spawn(cmd, args, { stdio: ['ignore', out, out], env: { ...process.env, ...env } });
  return { child, file, text: () => fs.readFileSync(file, 'utf8') };
}
async function stop(p) {
  if (!p || p.child.exitCode !== null) return;
  const gone = new Promise((r) => p.child.once('exit', r));
  p.child.kill('SIGTERM');
  await gone;
}

// Waits until check() gives something; the last state is in the message when it never does.
async function until(what, check, timeoutMs, state = () => '') {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const v = await check();
    if (v) return v;
    if (Date.now() > end) throw new Error(`waiting for ${what}\n${state()}`);
    await new Promise((r) => setTimeout(r, 250));
  }
}

const matchOver = (text) => (text.split('\n').find((l) => l.startsWith('match over:')) || '').trim();

describe('online from the browser', { skip: missing.length ? missing.join('; ') : false }, () => {
  let dir, relay, backend, browser, skipWhy = '';
  before(async () => {
    if ((await portTaken(kUdp)) || (await portTaken(kWebSocket))) {
      skipWhy = `ports ${kUdp} and ${kWebSocket} are taken`;
      return;
    }
    dir = fs.mkdtempSync(path.join(os.tmpdir(), 'carrom-web-online-'));
    const port = await freePort();
    relay = start(dir, 'relay', bin.relay, ['--listen', `127.0.0.1:${kUdp}`, '--websocket', `127.0.0.1:${kWebSocket}`]);
    backend = start(dir, 'backend', bin.backend, ['--listen', `127.0.0.1:${port}`, '--db', `sqlite:${dir}/backend.sqlite`,
      '--public-url', `http://127.0.0.1:${port}`, '--threads', '4', '--web-root', bundle,
      '--relay', `127.0.0.1:${kUdp}`, '--relay-websocket', `ws://127.0.0.1:${kWebSocket}`]);
    backend.url = `http://127.0.0.1:${port}`;
    await until('the backend', () => backend.text().includes('serving on'), 30000, () => backend.text());
    await until('the relay', () => relay.text().includes('listening on'), 30000, () => relay.text());
    browser = await playwright.chromium.launch({
      executablePath: findChromium(),
      headless: true,
      chromiumSandbox: process.getuid?.() !== 0,
      args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
    });
  });
  after(async () => {
    await browser?.close();
    await stop(relay);
    await stop(backend);
    if (dir && !process.env.CARROM_KEEP) fs.rmSync(dir, { recursive: true, force: true });
  });

  // One match: the page (a phone) and a headless desktop game, each playing by itself at the city
  // table; cut: the page's network goes off for 10 s once the match is under way.
  async function playMatch(t, name, seed, cut) {
    if (skipWhy) return t.skip(skipWhy);
    const data = path.join(dir, name);
    fs.mkdirSync(data);
    fs.writeFileSync(path.join(data, 'prefs.json'),
      '{"version":1,"values":{"number":{"s":"0771000001"},"name":{"s":"Desk"},"coins":{"i":5000}}}');
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
      hasTouch: true, isMobile: true });
    const page = await context.newPage();
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    page.on('pageerror', (e) => lines.push(`[pageerror] ${e.message}`));
    const pageText = () => lines.join('\n');
    let desk;
    try {
      await page.goto(`${backend.url}/play/?scene=CarromOnline&autoplay=1&seed=${seed}`);
      desk = start(dir, `${name}-desk`, bin.game, ['--headless', '--scene', 'CarromOnline', '--autoplay', '--seed',
        String(seed + 1), '--frames', '40000000', '--data-dir', data, '--relay', `127.0.0.1:${kUdp}`,
        '--directory-url', `${backend.url}/games/lk/carrom/v1/backend/endpoints.json`], { CARROM_HEADLESS_SPEED: '1' });
      const state = () => `== page\n${pageText().split('\n').slice(-30).join('\n')}\n== desktop\n${desk.text().split('\n').slice(-30).join('\n')}`;
      await until('the match to begin on both devices',
        () => pageText().includes('Online match begun') && desk.text().includes('Online match begun'), 180000, state);
      if (cut) {
        await page.waitForTimeout(5000);  // a few shots in
        assert.equal(matchOver(pageText()), '', 'the match was over before the cut');
        await context.setOffline(true);
        await page.waitForTimeout(10000);
        await context.setOffline(false);
      }
      if (cut) {
        // Back in: the page rejoins its seat and the desktop hands it the match.
        await until('the page back in its match', () => pageText().includes('Back in the match') &&
          desk.text().includes('is back; sending it the match'), 180000, state);
      } else {
        const [onPage, onDesk] = await until('"match over:" on both devices', () => {
          const a = matchOver(pageText()), b = matchOver(desk.text());
          return a && b && [a, b];
        }, 600000, state);
        assert.equal(onPage, onDesk);
      }
      if (process.env.CARROM_SHOTS) {
        fs.mkdirSync(process.env.CARROM_SHOTS, { recursive: true });
        await page.screenshot({ path: path.join(process.env.CARROM_SHOTS, `online-${name}.png`) });
      }
      return pageText();
    } finally {
      fs.writeFileSync(path.join(dir, `${name}-page.log`), pageText());
      await stop(desk);
      await context.close();
    }
  }

  test('a browser player and a desktop player play a match through the relay and agree on its end', async (t) => {
    const text = await playMatch(t, 'plain', 11, false);
    if (text) assert.match(text, /Online match begun in Room_/);
  });

  test('a browser whose network is off for 10 s comes back into its match', async (t) => {
    const text = await playMatch(t, 'cut', 31, true);
    if (!text) return;
    // The cut was felt: the desktop saw its opponent go and waited for it.
    assert.match(fs.readFileSync(path.join(dir, 'cut-desk.log'), 'utf8'), /lost its connection; waiting for it to come back/);
  });
});
