// Shared by the browser tests and the measurements: the reference server serving the web build,
// Debian's Chromium with a phone's screen and touch, and the page's test hooks.
import {spawn, execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import {after, before} from 'node:test';
import puppeteer from 'puppeteer-core';

export const root = path.resolve(import.meta.dirname, '../..');
export const webDir = process.env.PELORINTA_WEB_DIR || path.join(root, 'build/web');
export const serverExe = process.env.PELORINTA_SERVER || path.join(root, 'build/plain/server/pelorinta-server');
export const shotsDir = process.env.PELORINTA_SHOTS || path.join(root, 'build/web-test');
export const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

// Chromium's own presets of a phone's network: 90 % of the nominal rate, its round trip.
export const networks = {
  'Fast 3G': {offline: false, latency: 562.5, downloadThroughput: 1.6e6 / 8 * 0.9, uploadThroughput: 0.75e6 / 8 * 0.9},
  'Slow 4G': {offline: false, latency: 165, downloadThroughput: 9e6 / 8 * 0.9, uploadThroughput: 7.5e6 / 8 * 0.9},
};

// Emulates `network` (one of the above, or null for none) on the page; returns the DevTools session.
export async function emulate(page, network) {
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  if (network) await cdp.send('Network.emulateNetworkConditions', network);
  return cdp;
}

// Starts pelorinta-server --web on a free loopback port, serving `web`; resolves once it listens.
// `pause()` stops it as a network that went away would, `resume()` brings it back on the same
// address with the same saves.
export async function startServer(web = webDir) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'pelorinta-web-server-'));
  let child = null, port = 0;
  const launch = async () => {
    child = spawn(serverExe, ['--port', String(port), '--data-dir', data, '--web', web], {stdio: ['ignore', 'pipe', 'inherit']});
    const lines = readline.createInterface({input: child.stdout});
    const address = await new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error('the server did not start within 10 s')), 10000);
      child.once('exit', (code) => reject(new Error('the server stopped with status ' + code)));
      lines.on('line', (line) => {
        const m = /listening on (\S+)/.exec(line);
        if (m) {
          clearTimeout(timer);
          resolve(m[1]);
        }
      });
    });
    port = Number(address.split(':').at(-1));
    return 'http://' + address + '/';
  };
  const halt = async () => {
    child.kill('SIGTERM');
    await new Promise((resolve) => (child.exitCode !== null ? resolve() : child.once('exit', resolve)));
  };
  const url = await launch();
  return {
    url,
    pause: halt,
    resume: launch,
    async stop() {
      await halt();
      fs.rmSync(data, {recursive: true, force: true});
    },
  };
}

function chromium() {
  if (process.env.PELORINTA_CHROMIUM) return process.env.PELORINTA_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', 'command -v ' + name], {encoding: 'utf8'}).trim();
    } catch {
      // try the next name
    }
  }
  throw new Error('no chromium on PATH; set PELORINTA_CHROMIUM');
}

// A fresh browser (its own profile folder, so nothing is kept from another run).
export async function startBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pelorinta-chromium-'));
  const args = ['--headless', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync', '--mute-audio'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromium(), userDataDir: profile, args, headless: true});
  return {
    browser,
    async stop() {
      await browser.close();
      fs.rmSync(profile, {recursive: true, force: true});
    },
  };
}

// The reference server and a browser for the tests of a file, started before its first test and
// stopped after its last: `server` and `chrome` of the object returned.
export function serveAndBrowse() {
  const up = {};
  before(async () => {
    up.server = await startServer();
    up.chrome = await startBrowser();
  });
  after(async () => {
    await up.chrome?.stop();
    await up.server?.stop();
  });
  return up;
}

// A phone-sized page (or another screen's). Console errors and page errors are collected in `errors`.
export async function phonePage(browser, {beforeLoad, viewport = phone} = {}) {
  const page = await browser.newPage();
  const errors = [];
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text() + ' @ ' + (m.location()?.url || ''));
  });
  page.on('pageerror', (e) => errors.push('page error: ' + e.message));
  await page.emulate({viewport, userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 Mobile Safari/537.36'});
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  return {page, errors};
}

// Waits until the game has run `frames` frames.
export async function started(page, frames = 5) {
  await page.waitForFunction((n) => window.pelorinta && window.pelorinta.frames() >= n, {timeout: 30000}, frames);
}

export const dump = (page) => page.evaluate(() => window.pelorinta.dump());

// Polls the state dump until `test` holds of it; gives up after `seconds` of real time.
export async function until(page, test, what, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const d = await dump(page);
    if (test(d)) return d;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what + '; page ' + d.game.page);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// A finger tap at a design point (480 x 800 units of the screen as shown).
export async function tap(page, x, y) {
  const at = await page.evaluate((dx, dy) => window.pelorinta.pagePoint(dx, dy), x, y);
  await page.touchscreen.tap(at.x, at.y);
}

// Plays script lines and waits until they have all been played.
export async function play(page, lines, seconds = 60) {
  await page.evaluate((text) => window.pelorinta.script(text), lines);
  await page.waitForFunction(() => window.pelorinta.idle(), {timeout: seconds * 1000, polling: 50});
}

export function shot(page, name) {
  fs.mkdirSync(shotsDir, {recursive: true});
  return page.screenshot({path: path.join(shotsDir, name)});
}

export const findObject = (d, suffix) => d.objects.find((o) => o.path.endsWith(suffix));
