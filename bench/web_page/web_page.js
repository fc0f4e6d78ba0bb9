'use strict';
// bench/web_page: the web build at 540x960 in headless chromium (software WebGL), served by a real
// carrom-backend on loopback, as a player's first visit finds it.
//   bundle_gzip_kb  everything the page downloads until its first scene runs, as sent (gzip)
//   first_frame_ms  from the start of navigation to the game's first drawn frame
//   frame_ms_p95    95th percentile of the time between game frames, over the menu and a break shot
// Goals: 3000 KB, 2500 ms, 16.7 ms. Usage: web_page [BUNDLE]  (default: CARROM_WEB_BUNDLE or build-web/bundle)
const path = require('node:path');
const h = require(path.join(__dirname, '../../tests/web/harness'));
const { Player } = require(path.join(__dirname, '../../tests/web/player'));

const bundle = process.argv[2] || h.bundleDir();

// Frame times as the page sees them: each change of the engine's frame counter, stamped in a rAF
// loop from the first moment of the document.
function watchFrames() {
  window.__frames = [];
  const tick = () => {
    const c = window.carrom;
    if (c && c.frame > 0 && (window.__frames.length === 0 || window.__frames[window.__frames.length - 1][0] !== c.frame))
      window.__frames.push([c.frame, performance.now()]);
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

async function frameTimes(page, from) {
  const frames = await page.evaluate((t) => window.__frames.filter(([, at]) => at >= t), from);
  const gaps = [];
  for (let i = 1; i < frames.length; ++i) gaps.push((frames[i][1] - frames[i - 1][1]) / (frames[i][0] - frames[i - 1][0]));
  return gaps;
}

// Frames over `ms` of page time, measured by the page's own clock.
async function sample(page, ms) {
  const from = await page.evaluate(() => performance.now());
  await page.waitForFunction((end) => performance.now() >= end, from + ms, { polling: 'raf', timeout: ms + 60000 });
  return frameTimes(page, from);
}

function p95(values) {
  const v = [...values].sort((a, b) => a - b);
  return v.length ? v[Math.min(v.length - 1, Math.floor(v.length * 0.95))] : NaN;
}

(async () => {
  const backend = await h.startBackend(bundle);
  const browser = await h.launchBrowser();
  try {
    const { context, page } = await h.openPage(browser, 'desktop540');
    await context.addInitScript(watchFrames);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    let bytes = 0;
    const files = {};
    const urls = {};
    cdp.on('Network.responseReceived', (e) => { urls[e.requestId] = e.response.url; });
    cdp.on('Network.loadingFinished', (e) => {
      bytes += e.encodedDataLength;
      const name = (urls[e.requestId] || '?').replace(/^.*\/\/[^/]+/, '').replace(/\?.*$/, '');
      files[name] = (files[name] || 0) + e.encodedDataLength;
    });

    await page.goto(backend.play);
    await h.waitFor(page, 'the first frame', (c) => c.frame > 0);
    const firstFrame = await page.evaluate(() => window.__frames[0][1]);
    await h.sceneIs(page, 'CarromHelp');
    await h.framesPass(page, 30);
    const downloaded = bytes;
    for (const [name, n] of Object.entries(files)) console.log(`download ${name} ${(n / 1024).toFixed(1)} KB`);

    await page.goto(`${backend.play}?scene=menu`);
    await h.sceneIs(page, 'menu');
    await h.framesPass(page, 60);
    const menu = await sample(page, 3000);

    await page.goto(`${backend.play}?scene=CarromOffline&seed=7`);
    await h.sceneIs(page, 'CarromOffline');
    await h.framesPass(page, 150);
    const p = new Player(page, 'desktop540');
    await p.drag(269, 791, 300, 791, 10);
    const shotFrom = await page.evaluate(() => performance.now());
    await p.drag(300, 647, 310, 770, 10);  // the break: pull back and let go
    await sample(page, 4000);
    const shot = await frameTimes(page, shotFrom);

    console.log(`menu frames ${menu.length} p95 ${p95(menu).toFixed(2)} ms; break shot frames ${shot.length} p95 ${p95(shot).toFixed(2)} ms`);
    await context.close();
    console.log(`bundle_gzip_kb ${Math.round(downloaded / 1024)} first_frame_ms ${Math.round(firstFrame)} frame_ms_p95 ${p95([...menu, ...shot]).toFixed(1)}`);
  } finally {
    await browser.close();
    await backend.stop();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
