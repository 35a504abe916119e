// The browser build in Debian's Chromium with a phone's screen (390 x 844 CSS pixels at pixel
// ratio 3, touch), served by pelorinta-server --web.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {AimingPlayer} from './aiming_player.mjs';
import {dump, findObject, onPage, phonePage, play, serveAndBrowse, shot, startServer, started, tap, until} from './harness.mjs';

const up = serveAndBrowse();


// What the leaderboard panel shows.
const boardOf = (page) => page.evaluate(() => {
  const board = document.getElementById('board');
  const text = (selector) => board.querySelector(selector).hidden ? '' : board.querySelector(selector).textContent;
  return {
    open: board.open,
    place: text('.you') && text('.place'),
    note: text('.note'),
    rows: [...board.querySelectorAll('tbody tr')].map((tr) => ({
      mine: tr.classList.contains('mine'),
      rank: tr.cells[0].textContent, name: tr.cells[1].textContent, score: tr.cells[2].textContent})),
  };
});

// The title menu's trophy, wherever the screen's shape puts it. Its sprite animation renames it,
// so it is found as the menu's one round button that animates.
async function tapTrophy(page) {
  const button = (await dump(page)).objects.find((o) => /\/MenuPage\/[^/]+$/.test(o.path) &&
      o.components.includes('BaseSpriteAnim') && o.components.includes('CircleCollider2D'));
  await tap(page, button.x, button.y);
}

// The trophy, then the panel once it has the board.
async function openBoard(page) {
  await tapTrophy(page);
  await page.waitForFunction(() => document.getElementById('board').open, {timeout: 15000});
  return boardOf(page);
}

// Types a name into the panel and sends it; resolves once the panel shows `done`.
async function renameTo(page, name, done) {
  await page.$eval('#board input', (input) => (input.value = ''));
  await page.type('#board input', name);
  await page.click('#board form.rename button');
  for (const end = Date.now() + 15000; Date.now() < end; await new Promise((r) => setTimeout(r, 100))) {
    const board = await boardOf(page);
    if (done(board)) return board;
  }
  throw new Error('the panel did not show the rename to ' + name + ': ' + JSON.stringify(await boardOf(page)));
}

// Title menu -> map, as a finger does it.
async function toMap(page) {
  await started(page);
  await until(page, onPage('MenuPage'), 'the title menu');
  await play(page, 'frames 20');
  await tap(page, 240, 580);  // Play
  await until(page, onPage('LevelPage'), 'the level-select map');
  await play(page, 'frames 90');  // the slide ends
  return dump(page);
}

// Plays the level of the map's tile `name` by touch to a win and returns the game's state then.
// Scripted taps fire at the chain until the level is decided. The game runs on in real time
// between a dump and the taps that follow it, so the player's timing is the browser's: a lost
// level goes back to the map through the game-over window and is played again.
async function winLevel(page, name, onScore = async () => {}) {
  let game;
  for (let attempt = 1; attempt <= 3; ++attempt) {
    const tile = findObject(await dump(page), '/' + name);
    await tap(page, tile.x, tile.y);
    game = (await until(page, (d) => d.game.page === 'MainPage' && d.game.level, 'level ' + name)).game;
    assert.equal(game.level.levelName, name);
    assert.equal(game.score, 0);
    const player = new AimingPlayer();
    for (let moves = 0; moves < 3000; ++moves) {
      const next = player.decide(game);
      if (!next) break;
      await play(page, next);
      game = (await dump(page)).game;
      if (game.score > 0) await onScore(game);
    }
    if (game.level.youWin) break;
    console.log('attempt ' + attempt + ' lost ' + name + ' at score ' + game.score);
    await until(page, (d) => (d.game.windows ?? []).some((w) => w.name === 'OverWin'), 'the game-over window');
    await play(page, 'frames 120\ntap 320 548\nframes 90');  // Back
    await until(page, onPage('LevelPage'), 'the map after the loss');
    await play(page, 'frames 90');  // the slide ends
  }
  assert.ok(game.level.youWin, 'won ' + name + ' (lost at score ' + game.score + ')');
  // Back to the map.
  await play(page, 'frames 300\ntap 240 552\nframes 90');
  await until(page, onPage('LevelPage'), 'the map after the win');
  return game;
}

const storedProgress = (page) => page.evaluate(() => localStorage.getItem('pelorinta.prefs'));

test('a phone plays 1-1 by touch to a win, a second tab wins 1-2, a reload keeps both, and the trophy shows them on the board', {timeout: 900000}, async () => {
  const {page, errors} = await phonePage(up.chrome.browser);
  await page.goto(up.server.url + '?seed=5');
  await started(page);
  await until(page, onPage('MenuPage'), 'the title menu');
  await play(page, 'frames 30');
  await shot(page, 'menu.png');
  // A second tab of the same origin, started before anything is won: it shares the store.
  const second = await phonePage(up.chrome.browser);
  await second.page.goto(up.server.url + '?seed=7');
  await started(second.page);
  await until(second.page, onPage('MenuPage'), 'the title menu of the second tab');

  await page.bringToFront();
  const map = await toMap(page);
  assert.equal(map.game.levelSelect.marker, 1, 'first start: the marker stands on 1-1');
  assert.equal(await page.evaluate(() => Module.audio.context.state), 'running', 'the first touch starts the sound');
  await shot(page, 'map.png');

  let shotTaken = false;
  const first = await winLevel(page, '1-1', async () => {
    if (shotTaken) return;
    shotTaken = true;
    await shot(page, 'level.png');
  });
  assert.ok(shotTaken, 'the score rose');
  const onlyFirst = await storedProgress(page);

  // The second tab takes the first one's win at its next page change, and wins 1-2.
  await second.page.bringToFront();
  const secondMap = await toMap(second.page);
  assert.equal(secondMap.game.progress.unlock_level, 2, "the second tab's map has the first tab's win");
  assert.equal(findObject(secondMap, '/1-2/Lock')?.active, false, 'and shows 1-2 open');
  await winLevel(second.page, '1-2');
  await until(second.page, (d) => d.game.progress.unlock_level === 3, 'the unlock of 1-3');

  // A write of the first tab that crossed the second one's: the second tab hears it and writes
  // back what it holds.
  await page.evaluate((text) => localStorage.setItem('pelorinta.prefs', text), onlyFirst);
  let writtenBack = false;
  for (const end = Date.now() + 10000; !writtenBack && Date.now() < end;) {
    await new Promise((r) => setTimeout(r, 100));
    writtenBack = JSON.parse(await storedProgress(page)).levelScoreString.split('|')[1] !== '0';
  }
  assert.ok(writtenBack, 'the second tab wrote its win of 1-2 back');

  await page.bringToFront();
  await page.reload();
  const again = await toMap(page);
  assert.equal(again.game.progress.unlock_level, 3, '1-3 is open');
  assert.ok(again.game.progress.scores[0] > 0 && again.game.progress.scores[0] <= first.score, "1-1's best score is kept");
  assert.ok(again.game.progress.scores[1] > 0, "1-2's best score is kept");
  assert.ok(findObject(again, '/1-1/ScoreNum')?.active, "the map shows 1-1's best score");
  assert.ok(findObject(again, '/1-2/ScoreNum')?.active, "and 1-2's");
  assert.equal(findObject(again, '/1-3/Lock')?.active, false, 'the map shows 1-3 open');
  assert.equal(findObject(again, '/1-4/Lock')?.active, true, 'and 1-4 still locked');
  await shot(page, 'map-both-tabs.png');
  // The trophy on the title menu: the board holds this device with its high score.
  await play(page, 'key Escape\nframes 90');
  await until(page, onPage('MenuPage'), 'the title menu from the map');
  let board = await openBoard(page);
  const mine = board.rows.find((r) => r.mine);
  assert.ok(mine, 'the player is on the board, with both wins: ' + JSON.stringify(board));
  assert.equal(mine.score, again.game.progress.highscore.toLocaleString('en-US'));
  assert.match(board.place, /^You are number 1 with /);
  assert.match(mine.name, /^[A-Z][a-z]+ [A-Z][a-z]+ \d+$/, 'a name given by the server');
  await shot(page, 'leaderboard.png');
  const held = (await dump(page)).time;
  await new Promise((r) => setTimeout(r, 300));
  assert.equal((await dump(page)).time, held, 'the game stands behind the panel');

  // A name the server refuses says why; one it takes shows up on the board.
  board = await renameTo(page, '<b>Me</b>', (b) => b.note !== '');
  assert.match(board.note, /only letters/);
  board = await renameTo(page, '  Pearl   Diver 7 ', (b) => b.rows.some((r) => r.mine && r.name === 'Pearl Diver 7'));
  assert.equal(board.note, '');

  await page.click('#board form[method=dialog] button');
  await page.waitForFunction(() => !document.getElementById('board').open);
  await until(page, (d) => d.game.page === 'MenuPage' && d.time > held, 'the menu running again');
  assert.deepEqual(errors, []);
  assert.deepEqual(second.errors, []);
  await second.page.close();
  await page.close();
});

test('without its server the trophy says that the leaderboard needs a connection', async () => {
  const own = await startServer();
  const {page, errors} = await phonePage(up.chrome.browser);
  try {
    await page.goto(own.url);
    await started(page);
    await until(page, onPage('MenuPage'), 'the title menu');
    await play(page, 'frames 20');
    await own.stop();
    await tapTrophy(page);
    await page.waitForFunction(() => document.getElementById('message').open, {timeout: 15000});
    assert.equal(await page.$eval('#message p', (p) => p.textContent), 'The leaderboard needs a connection');
    await shot(page, 'leaderboard-offline.png');
    await page.click('#message button');

    // Whatever a board holds, the panel shows it as text.
    const markup = '<img src=x onerror="window.hit=1">';
    await page.evaluate((name) => Module.showBoard(JSON.stringify(
        {devices: 1, top: [{rank: 1, name, score: 5}], player: {rank: 1, name, score: 5}, message: name})), markup);
    const shown = await boardOf(page);
    assert.equal(shown.rows[0].name, markup);
    assert.equal(shown.note, markup);
    assert.equal(await page.$$eval('#board img', (all) => all.length), 0);

    // A finger on the rows scrolls a long board (the page's own rule stops touch gestures).
    const top = Array.from({length: 100}, (_, i) => ({rank: i + 1, name: 'Player ' + i, score: 1000 - i}));
    await page.evaluate((rows) => Module.showBoard(JSON.stringify({devices: 100, top: rows, player: null, message: ''})), top);
    const list = await page.$eval('#board .entries', (e) => {
      const r = e.getBoundingClientRect();
      return {x: r.x + r.width / 2, y: r.y + r.height / 2};
    });
    await page.touchscreen.touchStart(list.x, list.y + 60);
    for (let dy = 50; dy >= -60; dy -= 10) await page.touchscreen.touchMove(list.x, list.y + dy);
    await page.touchscreen.touchEnd();
    await page.waitForFunction(() => document.querySelector('#board .entries').scrollTop > 0, {timeout: 3000})
        .catch(() => assert.fail('the board does not scroll under a finger'));
    await page.click('#board form[method=dialog] button');
    assert.equal(await page.evaluate(() => window.hit), undefined);
    // The stopped server fails the board's read and the service worker's check for a new build.
    assert.ok(errors.every((e) => /Failed to load resource|error occurred when fetching the script/.test(e)),
        errors.join('\n'));
  } finally {
    await page.close();
  }
});

// A network that went away shows as refused fetches in the console; nothing else may.
const offline = (e) => /ERR_CONNECTION_REFUSED|ERR_INTERNET_DISCONNECTED|Failed to fetch/.test(e);

test('after a first visit 1-1 is won offline, and the win reaches the server once it answers again', {timeout: 900000},
     async () => {
  // The browser's own profile (an installable page needs one that is not incognito), emptied
  // of what the earlier tests left: this is a first visit of a new player.
  const {page, errors} = await phonePage(up.chrome.browser);
  const cdp = await page.createCDPSession();
  await cdp.send('Storage.clearDataForOrigin', {origin: new URL(up.server.url).origin, storageTypes: 'all'});
  await page.goto(up.server.url + '?seed=5');
  await started(page);
  // The first visit brings everything and a service worker keeps it; the page is installable.
  await page.waitForFunction(() => window.pelorinta.streaming().done, {timeout: 120000, polling: 200});
  await page.evaluate(() => navigator.serviceWorker.ready);
  assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);

  // The network goes away; the game starts from what the worker kept and plays every step.
  await up.server.pause();
  await page.reload();
  await toMap(page);
  const won = await winLevel(page, '1-1');

  // The network comes back, and the game's own rule sends the copy that is due when the page
  // loses the focus.
  await up.server.resume();
  await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
  const device = await page.evaluate(() => localStorage.getItem('pelorinta.device-id'));
  const query = new URLSearchParams({appId: '8', phoneType: 'android', phoneId: device, Ratio: '1170x2532', PName: ''});
  let copy = null;
  for (let tries = 0; tries < 100 && !(Number(copy?.LevelScoreString?.split('|')[0]) > 0); ++tries) {
    await new Promise((resolve) => setTimeout(resolve, 100));
    copy = await (await fetch(up.server.url + 'app_request.php?' + query)).json();
  }
  assert.ok(won.level.youWin);
  assert.ok(Number(copy.LevelScoreString.split('|')[0]) > 0, 'the server holds the win: ' + JSON.stringify(copy));
  assert.deepEqual(errors.filter((e) => !offline(e)), []);
  await page.close();
});

test('a first start restores the copy the reference server holds for this device', async () => {
  const device = 'c0ffee00c0ffee00c0ffee00c0ffee00';
  const scores = ['1200', '850', '700', ...Array(75).fill('0')].join('|');
  const stars = ['3', '2', '1', ...Array(75).fill('0')].join('|');
  const saved = await fetch(up.server.url + 'app_request.php', {
    method: 'POST',
    body: new URLSearchParams({appId: '8', phoneType: 'android', phoneId: device, gems: '0', score: '2750',
                               lStarString: stars, lScoreString: scores, Ratio: '1170x2532', PName: ''}),
  });
  assert.equal((await saved.json()).state, 'success');

  const context = await up.chrome.browser.createBrowserContext();
  const {page, errors} = await phonePage(context);
  await page.evaluateOnNewDocument((id) => localStorage.setItem('pelorinta.device-id', id), device);
  await page.goto(up.server.url);
  await started(page);
  const restored = await until(page, (d) => d.game.progress.unlock_level > 1, 'the restored copy');
  assert.equal(restored.game.progress.unlock_level, 4);
  assert.deepEqual(restored.game.progress.scores.slice(0, 3), [1200, 850, 700]);
  assert.equal(restored.game.progress.highscore, 2750);
  assert.deepEqual(errors, []);
  await context.close();
});

test('an unreadable store is set aside with a console message, and refused storage still plays', async () => {
  const context = await up.chrome.browser.createBrowserContext();
  const broken = await phonePage(context, {beforeLoad: () => localStorage.setItem('pelorinta.prefs', '{"level_1": [not json')});
  await broken.page.goto(up.server.url);
  await toMap(broken.page);
  const kept = await broken.page.evaluate(() =>
    Object.keys(localStorage).filter((k) => k.startsWith('pelorinta.prefs.broken-')).map((k) => localStorage.getItem(k)));
  assert.deepEqual(kept, ['{"level_1": [not json']);
  assert.equal(broken.errors.length, 1);
  assert.match(broken.errors[0], /cannot be read; it was moved to pelorinta\.prefs\.broken-/);
  assert.ok(JSON.parse(await broken.page.evaluate(() => localStorage.getItem('pelorinta.prefs'))));
  await context.close();

  const refusing = await up.chrome.browser.createBrowserContext();
  const refused = await phonePage(refusing, {beforeLoad: () => {
    Storage.prototype.setItem = () => {
      throw new DOMException('quota', 'QuotaExceededError');
    };
  }});
  await refused.page.goto(up.server.url);
  const map = await toMap(refused.page);
  assert.equal(map.game.page, 'LevelPage', 'the game plays on');
  assert.ok(refused.errors.some((e) => /refuses to keep saved progress/.test(e)), refused.errors.join('\n'));
  await refusing.close();
});

test("the title menu's social button opens the server's social page, which shares the game", async () => {
  const {page, errors} = await phonePage(up.chrome.browser);
  const logged = [];
  page.on('console', (m) => logged.push(m.text()));
  await page.goto(up.server.url);
  await started(page);
  const menu = await until(page, onPage('MenuPage'), 'the title menu');
  await play(page, 'frames 20');
  const social = up.server.url + 'about.html#social';
  const opened = up.chrome.browser.waitForTarget((t) => t.url() === social, {timeout: 10000});
  const button = findObject(menu, '/FaceBookBtn');
  await tap(page, button.x, button.y);
  const tab = await (await opened).page();
  await tab.waitForSelector('#share');
  assert.equal(await tab.evaluate(() => window.opener), null, 'the opened page has no handle on the game');
  await tab.close();
  assert.deepEqual(errors, []);
  assert.ok(!logged.some((l) => /opened no tab/.test(l)), logged.join('\n'));
  await page.close();

  // With a share sheet the page hands it the game's address; without one it copies it.
  const sheet = await up.chrome.browser.newPage();
  await sheet.evaluateOnNewDocument(() => {
    Object.defineProperty(Navigator.prototype, 'share', {configurable: true, value(data) {
      window.sharedWith = data;
      return Promise.resolve();
    }});
  });
  await sheet.goto(social);
  await sheet.click('#share');
  assert.deepEqual(await sheet.evaluate(() => window.sharedWith), {title: 'Pelorinta', url: up.server.url});
  await sheet.close();

  await up.chrome.browser.defaultBrowserContext().overridePermissions(
      new URL(up.server.url).origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const copy = await up.chrome.browser.newPage();
  await copy.evaluateOnNewDocument(() => delete Navigator.prototype.share);
  await copy.goto(social);
  assert.equal(await copy.$eval('#share', (b) => b.textContent), 'Copy the link');
  await copy.bringToFront();  // the clipboard takes text only from the page in front
  await copy.click('#share');
  await copy.waitForFunction(() => document.getElementById('shared').textContent === 'Link copied', {timeout: 5000});
  assert.equal(await copy.evaluate(() => navigator.clipboard.readText()), up.server.url);
  await copy.close();
});

test('a mouse plays on a desktop browser with a screen of pixel ratio 2', async () => {
  const page = await up.chrome.browser.newPage();
  const errors = [];
  page.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
  await page.setViewport({width: 1280, height: 800, deviceScaleFactor: 2});
  await page.goto(up.server.url);
  await started(page);
  await until(page, onPage('MenuPage'), 'the title menu');
  await play(page, 'frames 20');
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepEqual(canvas, [2560, 1600], 'the whole window, drawn at the pixel ratio');
  const at = await page.evaluate(() => window.pelorinta.pagePoint(240, 580));
  await page.mouse.click(at.x, at.y);  // Play
  await until(page, onPage('LevelPage'), 'the level-select map');
  assert.deepEqual(errors, []);
  await page.close();
});
