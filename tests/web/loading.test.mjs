// The browser build on a phone's network: what comes before the title menu and in which order
// the rest follows, the loading overlay in front of pictures still on their way, a loading page
// that can try again, and a new build served in place of the old one.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {after, before, test} from 'node:test';
import {flatBands} from './bands.mjs';
import {dump, emulate, findObject, networks, phonePage, play, root, shot, startBrowser, startServer, started, tap, until,
        webDir} from './harness.mjs';

let server, chrome;
before(async () => {
  server = await startServer();
  chrome = await startBrowser();
});
after(async () => {
  await chrome?.stop();
  await server?.stop();
});

const onPage = (name) => (d) => d.game.page === name;
const loaded = (level) => (d) => d.game.page === 'MainPage' && d.game.level?.levelLoaded && d.game.level.levelName === level;
const kind = (url) => /\/([a-z]+)[-.][^/]*$/.exec(new URL(url).pathname)?.[1] ?? 'page';
const streamed = (page) => page.waitForFunction(() => window.pelorinta?.streaming().done, {timeout: 240000, polling: 200});

test('a cold load over Fast 3G brings only the menu before its first frame, then the rest in order', async () => {
  const context = await chrome.browser.createBrowserContext();
  const {page, errors} = await phonePage(context);
  const cdp = await emulate(page, networks['Fast 3G']);
  const asked = [];
  cdp.on('Network.requestWillBeSent', (e) => asked.push(kind(e.request.url)));
  await page.goto(server.url, {waitUntil: 'domcontentloaded'});
  // The loading page fills its bar while the bytes come.
  await page.waitForFunction(() => parseFloat(document.getElementById('loading-fill').style.width) > 20, {polling: 50});
  await shot(page, 'loading-page.png');
  await page.waitForFunction(() => window.pelorinta && window.pelorinta.frames() >= 1, {timeout: 60000, polling: 'raf'});
  const beforeMenu = asked.slice();
  assert.equal((await dump(page)).game.page, 'MenuPage');
  for (const later of ['map', 'play', 'level', 'music']) {
    assert.ok(!beforeMenu.includes(later), `no ${later} package before the first menu frame: ${beforeMenu.join(' ')}`);
  }
  assert.ok(beforeMenu.includes('menu') && beforeMenu.includes('pelorinta'), beforeMenu.join(' '));

  await streamed(page);
  const packs = asked.filter((k) => ['map', 'play', 'level', 'music'].includes(k));
  assert.equal(packs[0], 'map', packs.join(' '));
  assert.ok(packs.indexOf('play') < packs.indexOf('level'), 'the gameplay pieces before the levels');
  assert.equal(packs.at(-1), 'music', 'the music last');
  assert.deepEqual(errors, []);
  await context.close();
});

// Holds back the page's requests for packages of the kinds given until `release` lets them go.
async function holdBack(page, kinds) {
  const held = new Map();
  const holding = new Set(kinds);
  await page.setRequestInterception(true);
  page.on('request', (r) => {
    const k = kind(r.url());
    if (!holding.has(k)) return r.continue();
    if (!held.has(k)) held.set(k, []);
    held.get(k).push(r);
  });
  return (...released) => {
    for (const k of released) {
      holding.delete(k);
      for (const r of held.get(k) || []) r.continue();
      held.delete(k);
    }
  };
}

const overlay = (page, what) => until(page, (d) => findObject(d, '/ArtWait')?.active, 'the overlay in front of ' + what);

test('1-1 entered over a slow network waits on the overlay, then shows its whole scene', async () => {
  const context = await chrome.browser.createBrowserContext();
  // The first level's lesson, at the foot of the board, would lie over the scene compared here.
  const {page, errors} = await phonePage(context, {
    beforeLoad: () => localStorage.getItem('pelorinta.prefs') || localStorage.setItem('pelorinta.prefs', '{"FirstPlayHintDone":1}'),
  });
  await emulate(page, {offline: false, latency: 200, downloadThroughput: 200000, uploadThroughput: 200000});
  // The packages behind the menu are held back until the test has seen the overlay wait for them.
  const release = await holdBack(page, ['map', 'play', 'level']);

  await page.goto(server.url + '?seed=3');
  await started(page);
  await play(page, 'frames 20');
  await tap(page, 240, 580);  // Play
  assert.equal((await overlay(page, 'the map')).game.page, 'MenuPage', 'the menu stays while the map comes');
  release('map');
  await until(page, onPage('LevelPage'), 'the level-select map', 60);
  await play(page, 'frames 90');
  await tap(page, 72, 160);  // tile 1-1
  await overlay(page, '1-1');
  await shot(page, 'waiting-for-1-1.png');
  release('play', 'level');
  await until(page, loaded('1-1'), '1-1 loaded', 120);
  await shot(page, 'level-after-wait.png');
  const bands = await sceneBands(page, belowMap);

  // The same level once everything has come, straight from the start.
  await emulate(page, null);
  await streamed(page);
  const {page: again} = await phonePage(context);
  await again.goto(server.url + '?seed=3&level=1-1');
  await started(again);
  await until(again, loaded('1-1'), '1-1 loaded again');
  const reference = await sceneBands(again, belowMap);
  assertSameScene(bands, reference, 'the band below the map');
  assert.deepEqual(errors, []);
  await context.close();
});

// Opened by its address on screens of other shapes before its pictures have come: the overlay
// waits over the menu, and the level then fills the screen beyond the design area with its own
// scene's bands, as it does once everything has come.
test('a level opened by its address before its art has come waits, then carries its scene to every edge', async () => {
  const touch = {isMobile: true, hasTouch: true};
  for (const screen of [{name: 'tall', viewport: {width: 360, height: 800, deviceScaleFactor: 2, ...touch}},
                        {name: 'sideways', viewport: {width: 844, height: 390, deviceScaleFactor: 2, isLandscape: true, ...touch}}]) {
    const context = await chrome.browser.createBrowserContext();
    const {page, errors} = await phonePage(context, {viewport: screen.viewport});
    const release = await holdBack(page, ['play', 'level']);
    await page.goto(server.url + '?seed=3&level=10-1');
    await started(page);
    assert.equal((await overlay(page, '10-1')).game.page, 'MenuPage', screen.name + ': the menu stays while 10-1 comes');
    assert.deepEqual(flatBands(await shot(page, `waiting-for-10-1-${screen.name}.png`)), [], screen.name + ': waiting');
    release('play', 'level');
    await until(page, loaded('10-1'), '10-1 loaded', 120);
    await play(page, 'frames 30');
    assert.deepEqual(flatBands(await shot(page, `level-10-1-after-wait-${screen.name}.png`)), [], screen.name);
    const view = (await dump(page)).game.view;
    const beyond = view.bottom > 830 ? [[view.left + 4, 806], [view.right - 4, view.bottom - 4]]
                                     : [[view.left + 4, 60], [-6, 796]];
    const bands = await sceneBands(page, beyond);

    await streamed(page);
    const {page: again} = await phonePage(context, {viewport: screen.viewport});
    await again.goto(server.url + '?seed=3&level=10-1');
    await started(again);
    await until(again, loaded('10-1'), '10-1 loaded again');
    await play(again, 'frames 30');
    const reference = await sceneBands(again, beyond);
    assertSameScene(bands, reference, screen.name + ': the band beyond the design area');
    assert.deepEqual(errors, []);
    await context.close();
  }
});

// The part of the screen below the map's picture of 1-1 (which ends at design y 747), where the
// scene shows and a plain stand-in would.
const belowMap = [[20, 752], [460, 796]];

// The grey levels of the screen between two design points.
async function sceneBands(page, [from, to]) {
  const clip = await page.evaluate((a, b) => {
    const p = window.pelorinta.pagePoint(...a), q = window.pelorinta.pagePoint(...b);
    return {x: p.x, y: p.y, width: q.x - p.x, height: q.y - p.y};
  }, from, to);
  return grey(await page.screenshot({type: 'png', clip}));
}

function assertSameScene(bands, reference, where) {
  assert.ok(reference.spread > 8, where + ' has detail');
  const off = bands.pixels.filter((p, i) => Math.abs(p - reference.pixels[i]) > 24).length / bands.pixels.length;
  assert.ok(off < 0.1, `${where} is the level's scene (${(100 * off).toFixed(1)} % differ)`);
}

// Every second pixel of a screenshot (an 8-bit RGB or RGBA PNG, as Chromium writes it) as grey,
// and how much they spread.
function grey(png) {
  const width = png.readUInt32BE(16), height = png.readUInt32BE(20), channels = png[25] === 6 ? 4 : 3;
  const chunks = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    if (png.toString('latin1', at + 4, at + 8) === 'IDAT') chunks.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(chunks));
  const stride = width * channels;
  const pixels = [];
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? line[x - channels] : 0, up = previous[x], corner = x >= channels ? previous[x - channels] : 0;
      const p = left + up - corner, pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
      const predicted = [0, left, up, (left + up) >> 1, pa <= pb && pa <= pc ? left : pb <= pc ? up : corner][filter];
      line[x] = (line[x] + predicted) & 255;
    }
    previous = line;
    for (let x = 0; x < width; x += 2) pixels.push((line[x * channels] + line[x * channels + 1] + line[x * channels + 2]) / 3);
  }
  const mean = pixels.reduce((a, b) => a + b, 0) / pixels.length;
  const spread = Math.sqrt(pixels.reduce((a, b) => a + (b - mean) ** 2, 0) / pixels.length);
  return {pixels, spread};
}

test('a loading page that fails says why and starts the game when tried again', async () => {
  const context = await chrome.browser.createBrowserContext();
  const {page, errors} = await phonePage(context);
  await page.setRequestInterception(true);
  let refuse = true;
  page.on('request', (r) => (refuse && r.url().endsWith('.wasm') ? r.abort('internetdisconnected') : r.continue()));
  await page.goto(server.url);
  await page.waitForSelector('#loading-failed:not([hidden])');
  assert.match(await page.$eval('#loading-why', (e) => e.textContent), /could not be loaded.*try again/i);
  await shot(page, 'loading-failed.png');
  refuse = false;
  await page.click('#loading-retry');
  await started(page);
  await until(page, onPage('MenuPage'), 'the title menu');
  assert.ok(errors.every((e) => /wasm|ERR_INTERNET_DISCONNECTED/.test(e)), errors.join('\n'));
  await context.close();
});

test('a new build served in place of the old one runs whole on the next start', async () => {
  // Two builds of the game: this one, and the same with one resource changed, assembled as
  // scripts/web-build does it.
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pelorinta-two-builds-'));
  const work = path.join(root, 'build/web-build');
  const resources = path.join(folder, 'resources');
  fs.cpSync(path.join(work, 'resources'), resources, {recursive: true});
  fs.writeFileSync(path.join(resources, 'menu/build-mark.txt'), 'the second build');
  const second = path.join(folder, 'second');
  execFileSync('node', [path.join(root, 'web/assemble/assemble.mjs'), resources, path.join(work, 'out'),
                        path.join(work, 'icons'), path.join(work, 'art'), second],
               {env: {...process.env, NODE_PATH: '/usr/share/nodejs'}, stdio: ['ignore', 'ignore', 'inherit']});
  const served = path.join(folder, 'served');
  fs.cpSync(webDir, served, {recursive: true});
  const own = await startServer(served);
  const versionOf = (dir) => JSON.parse(/id="build">(.*?)<\/script>/s.exec(fs.readFileSync(path.join(dir, 'index.html'), 'utf8'))[1]).version;
  const files = (dir) => new Set(fs.readdirSync(dir));
  try {
    const context = await chrome.browser.createBrowserContext();
    const {page, errors} = await phonePage(context);
    await page.goto(own.url);
    await started(page);
    await streamed(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const firstVersion = await page.evaluate(() => JSON.parse(document.getElementById('build').textContent).version);
    assert.equal(firstVersion, versionOf(webDir));

    // The server now has the second build only.
    fs.rmSync(served, {recursive: true});
    fs.cpSync(second, served, {recursive: true});
    const asked = [];
    page.on('request', (r) => asked.push(path.basename(new URL(r.url()).pathname)));
    await page.reload();
    await started(page);
    await until(page, onPage('MenuPage'), 'the title menu of the second build');
    await streamed(page);
    assert.equal(await page.evaluate(() => JSON.parse(document.getElementById('build').textContent).version), versionOf(second));
    const old = files(webDir), fresh = files(second);
    const stale = asked.filter((f) => old.has(f) && !fresh.has(f));
    assert.deepEqual(stale, [], 'nothing of the first build');
    assert.ok(asked.some((f) => /^menu\./.test(f) && fresh.has(f)), 'the second build\'s menu package');
    assert.deepEqual(errors, []);
    await context.close();
  } finally {
    await own.stop();
    fs.rmSync(folder, {recursive: true, force: true});
  }
});
