// Browser benchmarks of the web build (figures, not pass/fail): the download as served by
// pelorinta-server --web (gzip where it helps), the time from page load to the first frame of
// the title menu, and the game's own time per frame on 15-6 once its chains have grown long.
// Run through scripts/web-test --measure.
import {dump, phonePage, startBrowser, startServer, started, until} from '../../tests/web/harness.mjs';

const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const percentile = (xs, p) => xs.slice().sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];
const fixed = (x) => x.toFixed(2);

const server = await startServer();
const chrome = await startBrowser();
try {
  // Cold loads, each in a context of its own (empty cache).
  const loads = [];
  let bytes = 0;
  for (let run = 0; run < 5; ++run) {
    const context = await chrome.browser.createBrowserContext();
    const {page} = await phonePage(context);
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    let transferred = 0;
    cdp.on('Network.loadingFinished', (e) => (transferred += e.encodedDataLength));
    await page.goto(server.url, {waitUntil: 'domcontentloaded'});
    // performance.now() counts from the start of the navigation.
    const first = await page.waitForFunction(() => window.pelorinta && window.pelorinta.frames() >= 1 && performance.now(),
                                             {timeout: 30000, polling: 'raf'});
    loads.push(await first.jsonValue());
    const d = await dump(page);
    if (d.game.page !== 'MenuPage') throw new Error('the first frame is not the title menu: ' + d.game.page);
    bytes = transferred;
    await context.close();
  }
  console.log(`download as served: ${(bytes / 1e6).toFixed(2)} MB (goal <= 6 MB)`);
  console.log(`page load to first title-menu frame: median ${median(loads).toFixed(0)} ms of ${loads.map((x) => x.toFixed(0)).join(', ')} (goal 1500 ms)`);

  // 15-6, once the start supply has rolled in: the game's own work per frame.
  const {page} = await phonePage(chrome.browser);
  await page.goto(server.url + '?level=15-6&seed=1');
  await started(page);
  await until(page, (d) => d.game.level && d.game.level.chains.length > 0 &&
    d.game.level.chains.every((c) => c.balls.length >= c.numBallsStart), 'the chains of 15-6 rolled in', 60);
  // The chains go on growing from their start supply; the busiest frames come once they are long.
  await new Promise((resolve) => setTimeout(resolve, 20000));
  const from = await page.evaluate(() => window.pelorinta.frames());
  await page.waitForFunction((n) => window.pelorinta.frames() >= n, {timeout: 120000}, from + 600);
  const costs = (await page.evaluate(() => window.pelorinta.frameCosts())).slice(-600);
  const balls = (await dump(page)).game.level.chains.reduce((n, c) => n + c.balls.length, 0);
  console.log(`15-6 with ${balls} balls, ${costs.length} frames: median ${fixed(median(costs))} ms, p99 ${fixed(percentile(costs, 0.99))} ms, max ${fixed(Math.max(...costs))} ms (goal median <= 4 ms of 16.7)`);
} finally {
  await chrome.stop();
  await server.stop();
}
