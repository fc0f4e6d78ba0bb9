'use strict';
// Moves through the game in the browser the way a player does: taps and drags on the canvas at points
// of the game's 540x960 reference screen (the same points the desktop UI scripts use), with touch on
// phones and the mouse on the desktop, each step waiting on the page's frame counter.
const fs = require('node:fs');
const path = require('node:path');
const { devices, framesPass, waitFor } = require('./harness');

const shotCounts = {};  // per device, so a device's screens sort in the order they were reached

class Player {
  constructor(page, deviceName) {
    this.page = page;
    this.device = deviceName;
    this.touch = devices[deviceName].hasTouch;
    this.shots = process.env.CARROM_SHOTS || '';
  }

  // A reference-screen point in page pixels (the canvas is letterboxed 9:16 in the viewport).
  async at(x, y) {
    const r = await this.page.locator('#canvas').boundingBox();
    return { x: r.x + (x / 540) * r.width, y: r.y + (y / 960) * r.height };
  }

  async cdp() {
    if (!this.session) this.session = await this.page.context().newCDPSession(this.page);
    return this.session;
  }

  async tap(x, y) {
    const p = await this.at(x, y);
    if (this.touch) {
      const s = await this.cdp();
      await s.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: p.x, y: p.y }] });
      await framesPass(this.page, 2);
      await s.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    } else {
      await this.page.mouse.move(p.x, p.y);
      await this.page.mouse.down();
      await framesPass(this.page, 2);
      await this.page.mouse.up();
    }
    await framesPass(this.page, 3);
  }

  // Press, move over `steps` frames, release: as a finger slides, one move per frame.
  async drag(x1, y1, x2, y2, steps = 20) {
    const from = await this.at(x1, y1);
    const to = await this.at(x2, y2);
    const point = (i) => ({ x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps });
    const s = this.touch ? await this.cdp() : null;
    if (s) await s.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [from] });
    else {
      await this.page.mouse.move(from.x, from.y);
      await this.page.mouse.down();
    }
    await framesPass(this.page, 2);
    for (let i = 1; i <= steps; ++i) {
      const p = point(i);
      if (s) await s.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [p] });
      else await this.page.mouse.move(p.x, p.y);
      await framesPass(this.page, 1);
    }
    await framesPass(this.page, 2);
    if (s) await s.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    else await this.page.mouse.up();
    await framesPass(this.page, 3);
  }

  // Taps the control that shows `text`, found through the page's view of the screen where it offers
  // one, else at the given point of the reference screen.
  async tapText(text, x, y) {
    const found = await this.page.evaluate((t) => {
      if (typeof window.carrom.screen !== 'function') return null;
      const screen = JSON.parse(window.carrom.screen());
      const c = screen.controls.find((k) => k.enabled && k.reachable && k.texts.includes(t));
      return c ? { x: c.x, y: c.y } : { missing: true };
    }, text);
    if (found && found.missing) throw new Error(`no control shows "${text}"`);
    await this.tap(found ? found.x : x, found ? found.y : y);
  }

  // Taps (x, y) until the scene changes from the current one (a button that shows only once a shot
  // has settled, or after an animation).
  async tapUntilScene(x, y, scene, timeout = 300000) {
    const deadline = Date.now() + timeout;
    while ((await this.page.evaluate(() => window.carrom.scene)) !== scene) {
      if (Date.now() > deadline) throw new Error(`tapping ${x},${y} never led to scene ${scene}`);
      await this.tap(x, y);
      await framesPass(this.page, 20);
    }
  }

  // The canvas (or a part of it, in reference-screen units) as PNG bytes.
  async picture(clip) {
    if (!clip) return this.page.locator('#canvas').screenshot();
    const a = await this.at(clip.x, clip.y);
    const b = await this.at(clip.x + clip.width, clip.y + clip.height);
    return this.page.screenshot({ clip: { x: a.x, y: a.y, width: b.x - a.x, height: b.y - a.y } });
  }

  // The whole page as a PNG for people to look at, when CARROM_SHOTS names a folder.
  async shot(name) {
    if (!this.shots) return;
    fs.mkdirSync(this.shots, { recursive: true });
    shotCounts[this.device] = (shotCounts[this.device] || 0) + 1;
    const n = String(shotCounts[this.device]).padStart(2, '0');
    await this.page.screenshot({ path: path.join(this.shots, `${this.device}-${n}-${name}.png`) });
  }

  async typeName(name) {
    await this.tap(270, 720);  // the "Your name" field
    await waitFor(this.page, 'the phone keyboard', (c) => c.keyboard);
    await this.page.keyboard.type(name);
    await this.page.keyboard.press('Enter');
    await waitFor(this.page, 'the keyboard to close', (c) => !c.keyboard);
  }

  // The game's stored preferences, as the page's file system holds them (backed by IndexedDB).
  prefs() {
    return this.page.evaluate(() => {
      try {
        return JSON.parse(FS.readFile('/carrom/prefs.json', { encoding: 'utf8' }));
      } catch (e) {
        return { error: String(e) };
      }
    });
  }
}

module.exports = { Player };
