'use strict';
// The web build in Debian's chromium, on the phones and the desktop window it is made for, against a
// real carrom-backend that serves it under /play/. CARROM_WEB_DEVICES picks devices (all by default);
// CARROM_SHOTS=DIR keeps a PNG of every screen reached.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { after, before, describe, test } = require('node:test');
const h = require('./harness');
const { Player } = require('./player');

const bundle = h.bundleDir();
const haveBundle = fs.existsSync(`${bundle}/index.html`);
if (!haveBundle) console.log(`# skipped: no web bundle at ${bundle} (scripts/build-web builds it)`);
const chosen = (process.env.CARROM_WEB_DEVICES || Object.keys(h.devices).join(',')).split(',');

const kSplash = 'Chak';
const kTutorial = 'CarromHelp';
const kMenu = 'menu';

// The scenes the page went through, from its console lines.
function scenesSeen(lines) {
  return lines.filter((l) => l.startsWith('[info] page: scene ')).map((l) => l.slice('[info] page: scene '.length));
}

// A new player's way to the menu: the tutorial's two moves, then a name (kept in the browser).
async function firstVisit(page, p, shots) {
  const shot = (name) => (shots ? p.shot(name) : undefined);
  await h.waitFor(page, 'the first scene', (c) => c.scene !== '');
  await shot('splash');
  await h.sceneIs(page, kTutorial);
  await h.framesPass(page, 30);
  await shot('tutorial-language');
  await p.tap(270, 405);  // English
  await p.tap(270, 630);  // Close
  await h.framesPass(page, 20);
  await shot('tutorial-welcome');
  await p.tap(270, 600);  // Continue
  await h.framesPass(page, 30);
  await shot('tutorial-slide');
  await p.drag(293, 791, 250, 791);  // the handle
  await h.framesPass(page, 30);
  await p.drag(249, 647, 249, 760);  // touch the striker, pull back, let go
  await shot('tutorial-shot');
  await p.tapUntilScene(270, 576, kMenu);  // "Play" shows once the shot has settled
  await h.framesPass(page, 60);
  await shot('menu-name');
  const storedBefore = await page.evaluate(() => window.carrom.stored);
  await p.typeName('Nimal');
  await p.tap(270, 845);  // LET'S PLAY
  await h.waitFor(page, 'the name to reach the browser storage', (c, n) => c.stored > n, storedBefore);
  await h.framesPass(page, 30);
  await shot('menu');
}

for (const device of chosen) {
  describe(`on ${device}`, { skip: !haveBundle && 'no web bundle' }, () => {
    let backend;
    let browser;
    let returning = null;  // the first test's page, left on the menu for the next one
    before(async () => {
      backend = await h.startBackend(bundle);
      browser = await h.launchBrowser();
    });
    after(async () => {
      await returning?.context.close();
      await browser?.close();
      await backend?.stop();
    });

    // Splash to tutorial to menu, the lesson's two moves done by touch (or mouse); then a name,
    // and the same browser profile reloaded: straight to the menu with the name kept.
    test('a first visit goes from the splash through the tutorial to the menu, and the name survives a reload', async () => {
      const opened = await h.openPage(browser, device, backend.play);
      const { context, page, consoleLines } = opened;
      const p = new Player(page, device);
      let kept = false;
      try {
        await firstVisit(page, p, true);
        assert.deepEqual(scenesSeen(consoleLines).slice(0, 3), [kSplash, kTutorial, kMenu]);

        consoleLines.length = 0;
        await page.reload();
        await h.sceneIs(page, kMenu);
        await h.framesPass(page, 60);
        await p.shot('menu-after-reload');
        assert.deepEqual(scenesSeen(consoleLines), [kSplash, kMenu], 'a returning player skips the tutorial');
        const prefs = await p.prefs();
        assert.equal(prefs.values?.name?.s, 'Nimal', JSON.stringify(prefs));
        returning = opened;
        kept = true;
      } finally {
        if (!kept) await context.close();
      }
    });

    test('a drag in Pass & Play moves the striker, and the shot changes the board', async () => {
      // On its own it makes its way to the menu; after the first test it goes on from that test's menu.
      const { context, page } = returning || (await h.openPage(browser, device, backend.play));
      returning = null;
      const p = new Player(page, device);
      try {
        if ((await page.evaluate(() => window.carrom?.scene)) !== kMenu) await firstVisit(page, p, false);
        await p.tapText('OFFLINE', 395, 477);
        await h.framesPass(page, 30);
        await p.shot('menu-offline');
        await p.tapText('Pass & Play', 173, 383);
        await p.tapText('START', 270, 685);
        await h.waitFor(page, 'the match scene', (c, a) => c.scene !== a, kMenu);
        await h.framesPass(page, 60);
        await p.shot('pass-and-play');
        await p.tapText('Start', 270, 562);
        await h.framesPass(page, 150);  // the first turn opens after a short delay
        const baseline = { x: 40, y: 600, width: 460, height: 220 };
        const board = { x: 20, y: 190, width: 500, height: 580 };
        const placed = await p.picture(baseline);
        const before = await p.picture(board);
        await p.drag(269, 791, 320, 791);  // the handle: the striker slides right
        await h.framesPass(page, 10);
        await p.shot('pass-and-play-placed');
        assert.notDeepEqual(await p.picture(baseline), placed, 'the striker moved with the handle');
        await p.drag(320, 647, 350, 760);  // touch the striker, pull back, let go
        await h.framesPass(page, 240);
        await p.shot('pass-and-play-after-shot');
        assert.notDeepEqual(await p.picture(board), before, 'the shot moved the pieces');
      } finally {
        await context.close();
      }
    });

    test('the language switch redraws the texts in Sinhala and back', async () => {
      const { context, page } = await h.openPage(browser, device, backend.play);
      const p = new Player(page, device);
      try {
        await h.sceneIs(page, kTutorial);
        await h.framesPass(page, 30);
        const title = { x: 60, y: 290, width: 420, height: 60 };  // "Choose your language"
        const english = await p.picture(title);
        await p.tap(270, 500);  // සිංහල
        await h.framesPass(page, 20);
        await p.shot('language-sinhala');
        const sinhala = await p.picture(title);
        assert.notDeepEqual(sinhala, english, 'the panel title changes with the language');
        const prefs = await p.prefs();
        assert.match(JSON.stringify(prefs), /[Ss]inhala|"si"/, JSON.stringify(prefs));
        await p.tap(270, 405);  // English
        await h.framesPass(page, 20);
        assert.notDeepEqual(await p.picture(title), sinhala);
      } finally {
        await context.close();
      }
    });

    test('the game log reaches the browser console', async () => {
      const { context, page, consoleLines } = await h.openPage(browser, device, backend.play);
      try {
        await h.sceneIs(page, kTutorial);
        assert.ok(consoleLines.some((l) => l.startsWith('[info] Loading scene')), consoleLines.join('\n'));
        // The endpoint directory came from this backend, same origin as the page.
        assert.ok(consoleLines.some((l) => l.includes(`${backend.url}/games/lk/carrom/v1/backend/endpoints.json`)),
          consoleLines.join('\n'));
        assert.ok(!consoleLines.some((l) => l.startsWith('[pageerror]')), consoleLines.join('\n'));
      } finally {
        await context.close();
      }
    });
  });
}
