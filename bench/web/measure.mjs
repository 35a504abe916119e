// Browser benchmarks of the web build (figures, not pass/fail), as a phone on a phone's network:
// the bytes before the first title-menu frame and of the whole game as served, the first menu
// frame over emulated Fast 3G and Slow 4G (cold) and on a second visit (warm), and the game's
// own time per frame on 15-6 once its chains have grown, with the CPU throttled 4x.
// Run through scripts/web-test --measure; every figure goes to the table at the end.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {dump, emulate, networks, phonePage, startBrowser, startServer, started, until, webDir} from '../../tests/web/harness.mjs';

const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const percentile = (xs, p) => xs.slice().sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];
const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';
const seconds = (ms) => (ms / 1000).toFixed(2) + ' s';
const runs = Number(process.env.PELORINTA_MEASURE_RUNS || 3);
// --frames: the frame costs alone (to take them side by side with another build's).
const framesOnly = process.argv.includes('--frames');

// Every file of the build as the server sends it to a browser (gzip where it does), but the
// precompressed twins it sends in place of their originals. Node's fetch decodes gzip, so the
// wire size comes from Content-Length.
async function wireBytes(url) {
  let total = 0;
  const walk = (dir) => fs.readdirSync(dir, {withFileTypes: true}).flatMap((e) =>
    e.isDirectory() ? walk(path.join(dir, e.name)) : [path.relative(webDir, path.join(dir, e.name))]);
  for (const file of walk(webDir).filter((f) => !f.endsWith('.gz'))) {
    const reply = await fetch(url + file.split(path.sep).map(encodeURIComponent).join('/'),
                              {headers: {'Accept-Encoding': 'gzip'}});
    await reply.arrayBuffer();
    total += Number(reply.headers.get('Content-Length')) || 0;
  }
  return total;
}

// A cold load in a fresh context over `network`: ms from navigation to the first title-menu
// frame, and the bytes on the wire by then.
async function coldLoad(chrome, url, network) {
  const context = await chrome.browser.createBrowserContext();
  const {page} = await phonePage(context);
  const cdp = await emulate(page, network);
  let bytes = 0;
  cdp.on('Network.loadingFinished', (e) => (bytes += e.encodedDataLength));
  await page.goto(url, {waitUntil: 'domcontentloaded', timeout: 120000});
  const first = await page.waitForFunction(() => window.pelorinta && window.pelorinta.frames() >= 1 && performance.now(),
                                           {timeout: 120000, polling: 'raf'});
  const ms = await first.jsonValue();
  const before = bytes;
  const d = await dump(page);
  if (d.game.page !== 'MenuPage') throw new Error('the first frame is not the title menu: ' + d.game.page);
  return {ms, bytes: before, context, page, cdp};
}

// Waits until the page has everything it streams behind the menu and keeps it for later visits.
async function settled(page) {
  await page.waitForFunction(() => !window.pelorinta?.streaming || window.pelorinta.streaming().done,
                             {timeout: 300000, polling: 500});
  await page.evaluate(async () => {
    if (navigator.serviceWorker && window.pelorinta?.streaming) await navigator.serviceWorker.ready;
  });
}

// The network rows: bytes and first menu frames, cold and warm.
async function loading(rows) {
  // Cold: fresh contexts, empty caches.
  let firstBytes = 0;
  for (const [name, network] of Object.entries(networks)) {
    const times = [];
    try {
      for (let run = 0; run < runs; ++run) {
        const cold = await coldLoad(chrome, server.url, network);
        times.push(cold.ms);
        firstBytes = cold.bytes;
        await cold.context.close();
      }
    } catch (e) {
      console.log(`first menu frame, cold, ${name}: none (${e.message.split('\n')[0]})`);
    }
    console.log(`first menu frame, cold, ${name}: ${times.map((t) => seconds(t)).join(', ')}`);
    rows.push([`first title-menu frame, cold, emulated ${name}`, times.length ? seconds(median(times)) : 'none', '']);
  }
  rows.unshift(['transferred before the first title-menu frame', mb(firstBytes), '<= 1.2 MB']);
  rows.push(['the whole game as served (every file of the build)', mb(await wireBytes(server.url)), '<= 5 MB']);

  // Warm: the same context again once the first visit has settled, unthrottled and on Fast 3G.
  for (const network of [null, networks['Fast 3G']]) {
    const times = [];
    for (let run = 0; run < runs; ++run) {
      const cold = await coldLoad(chrome, server.url, null);
      await settled(cold.page);
      await cold.page.close();
      const {page} = await phonePage(cold.context);
      await emulate(page, network);
      await page.goto(server.url, {waitUntil: 'domcontentloaded', timeout: 120000});
      const first = await page.waitForFunction(() => window.pelorinta && window.pelorinta.frames() >= 1 && performance.now(),
                                               {timeout: 120000, polling: 'raf'});
      times.push(await first.jsonValue());
      await cold.context.close();
    }
    // The emulation holds for the page, not for its service worker's own fetches.
    const what = network ? 'page on emulated Fast 3G' : 'loopback';
    console.log(`first menu frame, second visit, ${what}: ${times.map((t) => seconds(t)).join(', ')}`);
    rows.push([`first title-menu frame, second visit, ${what}`, seconds(median(times)), network ? '' : '<= 0.6 s']);
  }
}

const server = await startServer();
const chrome = await startBrowser();
const rows = [];
try {
  const load = os.loadavg().map((x) => x.toFixed(1)).join(' ');
  console.log(`machine: ${os.cpus().length} cores, load average ${load}`);

  if (!framesOnly) await loading(rows);

  // 15-6 once the start supply has rolled in and the chains have grown: the game's own work
  // per frame, at full speed and with the CPU throttled 4x.
  for (const rate of [1, 4]) {
    const {page} = await phonePage(chrome.browser);
    const cdp = await page.createCDPSession();
    await page.goto(server.url + '?level=15-6&seed=1');
    await started(page);
    await until(page, (d) => d.game.level && d.game.level.chains.length > 0 &&
      d.game.level.chains.every((c) => c.balls.length >= c.numBallsStart), 'the chains of 15-6 rolled in', 120);
    await cdp.send('Emulation.setCPUThrottlingRate', {rate});
    await new Promise((resolve) => setTimeout(resolve, 20000));
    const from = await page.evaluate(() => window.pelorinta.frames());
    const startedAt = Date.now();
    await page.waitForFunction((n) => window.pelorinta.frames() >= n, {timeout: 300000}, from + 600);
    const fps = 600 / ((Date.now() - startedAt) / 1000);
    const costs = (await page.evaluate(() => window.pelorinta.frameCosts())).slice(-600);
    const balls = (await dump(page)).game.level.chains.reduce((n, c) => n + c.balls.length, 0);
    const what = rate === 1 ? 'full speed' : `CPU throttled ${rate}x`;
    console.log(`15-6, ${what}, ${balls} balls, ${costs.length} frames: max ${Math.max(...costs).toFixed(2)} ms`);
    rows.push([`15-6 frame cost, ${what}: median / 99th percentile`, `${median(costs).toFixed(2)} / ${percentile(costs, 0.99).toFixed(2)} ms`,
               rate === 4 ? '<= 3 / 8 ms' : '']);
    rows.push([`15-6 frames a second, ${what}`, fps.toFixed(1), '']);
    await page.close();
  }
  console.log(`machine load average after: ${os.loadavg().map((x) => x.toFixed(1)).join(' ')}`);
  console.log('\n| what | measured | goal |\n|---|---|---|');
  for (const [what, value, goal] of rows) console.log(`| ${what} | ${value} | ${goal} |`);
} finally {
  await chrome.stop();
  await server.stop();
}
