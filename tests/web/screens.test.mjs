// The browser build on phones, a tablet and a phone held sideways: every screen filled with the
// game's own world (no flat band along any edge), its edge controls inside the safe area and
// answering where they stand, the back button as the game's back key, and a page put in the
// background pausing a running level.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {flatBands} from './bands.mjs';
import {dump, findObject, phonePage, play, serveAndBrowse, shot, started, until} from './harness.mjs';

const up = serveAndBrowse();

const onPage = (name) => (d) => d.game.page === name;
const loaded = (d) => d.game.page === 'MainPage' && d.game.level?.levelLoaded;

// A finger tap on a scene object where the layout has put it.
async function tapObject(page, suffix) {
  const o = findObject(await dump(page), suffix);
  assert.ok(o, 'no object ' + suffix);
  const at = await page.evaluate((x, y) => window.pelorinta.pagePoint(x, y), o.x, o.y);
  await page.touchscreen.tap(at.x, at.y);
}

// The safe area a notch and a gesture bar leave, as the DevTools protocol emulates it; false
// where this Chromium cannot.
async function emulateInsets(page, insets) {
  const cdp = await page.createCDPSession();
  try {
    await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets});
    return true;
  } catch {
    return false;
  }
}

async function expectFilled(page, name) {
  const png = await shot(page, name);
  assert.deepEqual(flatBands(png), [], name + ': flat bands along the edges');
}

const touch = {isMobile: true, hasTouch: true};
const screens = [
  {name: 'phone-390x844', viewport: {width: 390, height: 844, deviceScaleFactor: 3, ...touch}, insets: {top: 47, bottom: 34}},
  {name: 'phone-360x800', viewport: {width: 360, height: 800, deviceScaleFactor: 2, ...touch}, insets: {top: 24, bottom: 16}},
  {name: 'phone-412x915', viewport: {width: 412, height: 915, deviceScaleFactor: 2, ...touch}, insets: {top: 32, bottom: 24}},
  {name: 'phone-320x568', viewport: {width: 320, height: 568, deviceScaleFactor: 2, ...touch}, insets: {top: 20, bottom: 0}},
  {name: 'tablet-768x1024', viewport: {width: 768, height: 1024, deviceScaleFactor: 2, ...touch}, insets: {top: 24, bottom: 20}},
  {name: 'sideways-844x390', viewport: {width: 844, height: 390, deviceScaleFactor: 3, isLandscape: true, ...touch},
   insets: {left: 47, right: 47, bottom: 21}},
];

for (const screen of screens) {
  test(screen.name + ': the menu, a map page, 1-1 and 10-1 fill the screen, edge controls in the safe area',
       {timeout: 240000}, async () => {
    const {page, errors} = await phonePage(up.chrome.browser, {viewport: screen.viewport});
    const insets = {top: 0, right: 0, bottom: 0, left: 0, ...screen.insets};
    const emulated = await emulateInsets(page, insets);
    await page.goto(up.server.url + '?seed=3');
    await started(page);
    const menu = await until(page, onPage('MenuPage'), 'the title menu');
    await play(page, 'frames 30');
    const s = (await dump(page)).game.view;
    // Design units a CSS pixel covers: the whole design width across an upright screen, the
    // band's height down a wider one.
    const unit = (s.right - s.left) / screen.viewport.width;
    if (!emulated) console.log('# this Chromium emulates no safe area: the edges are checked without one');
    if (emulated) {
      assert.ok(Math.abs(s.safeTop - s.top - insets.top * unit) < 1.5, 'the safe band starts under the notch');
      assert.ok(Math.abs(s.bottom - s.safeBottom - insets.bottom * unit) < 1.5, 'and ends over the gesture bar');
    }
    assert.ok(menu);
    await expectFilled(page, screen.name + '-menu.png');
    // The menu's button row stands on the safe band's bottom edge and answers there.
    const sound = findObject(await dump(page), '/SoundBtn');
    assert.ok(sound.y + 46 <= s.safeBottom + 0.5 && sound.y + 46 > s.safeBottom - 40, 'the sound button at the bottom edge');
    await tapObject(page, '/SoundBtn');
    await until(page, (d) => d.game.sound === false, 'the sound off');
    await tapObject(page, '/SoundBtn');
    await until(page, (d) => d.game.sound === true, 'the sound on again');

    await page.touchscreen.tap(...Object.values(await page.evaluate(() => window.pelorinta.pagePoint(240, 580))));
    await until(page, onPage('LevelPage'), 'the map');
    await play(page, 'frames 90');
    const map = await dump(page);
    assert.ok(findObject(map, '/TopMenu/Bar').y - 36 >= s.safeTop - 5, 'the top bar under the notch');
    assert.ok(findObject(map, '/flipNext').y + 34 <= s.safeBottom + 0.5, 'the flip button over the gesture bar');
    await expectFilled(page, screen.name + '-map.png');
    await tapObject(page, '/flipNext');
    await until(page, (d) => d.game.levelSelect?.map_id === 1, 'the next map page');
    await play(page, 'frames 60');  // the slide
    await tapObject(page, '/flipPrev');
    await until(page, (d) => d.game.levelSelect?.map_id === 0, 'the first map page again');
    await play(page, 'frames 60');

    await tapObject(page, '/1-1');
    await until(page, loaded, 'level 1-1');
    await play(page, 'frames 30');
    const level = await dump(page);
    assert.ok(Math.abs(findObject(level, '/Header').y - 36 - s.safeTop) < 0.5, 'the header under the notch');
    await expectFilled(page, screen.name + '-level-1-1.png');

    await page.goto(up.server.url + '?seed=3&level=10-1');
    await started(page);
    await until(page, loaded, 'level 10-1');
    await play(page, 'frames 30');
    await expectFilled(page, screen.name + '-level-10-1.png');
    assert.deepEqual(errors, []);
    await page.close();
  });
}

test('the back button pauses, resumes, leads from the map to the menu and from the menu off the page; a hidden page pauses',
     {timeout: 240000}, async () => {
  const {page, errors} = await phonePage(up.chrome.browser);
  // A page before the game's, to go back to: the service worker's script, one of the two files
  // whose name carries no hash.
  await page.goto(up.server.url + 'sw.js');
  await page.goto(up.server.url + '?seed=3&level=1-1');
  await started(page);
  await until(page, loaded, 'level 1-1');
  await play(page, 'frames 60');
  await page.touchscreen.tap(10, 400);  // a first touch, which lets the sound start
  await play(page, 'frames 10');
  await until(page, () => true, 'a frame');
  assert.equal(await page.evaluate(() => window.pelorinta.keepsScreenOn()), true, 'the screen stays on during play');

  const back = () => page.evaluate(() => history.back());
  await back();
  await until(page, (d) => d.game.isPaused && d.game.windows.some((w) => w.name === 'PauseWin'), 'the pause window');
  await play(page, 'frames 60');
  await new Promise((r) => setTimeout(r, 700));
  assert.equal(await page.evaluate(() => window.pelorinta.keepsScreenOn()), false, 'the screen may dim while paused');
  await back();
  await until(page, (d) => !d.game.isPaused && d.game.windows.length === 0, 'play again');

  // A page put in the background pauses the level and goes silent; back in front, the sound
  // comes back and the pause window waits.
  const visibility = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (h ? 'hidden' : 'visible')});
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => h});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  assert.equal(await page.evaluate(() => Module.audio.context.state), 'running');
  await visibility(true);
  await until(page, (d) => d.game.isPaused && d.game.windows.some((w) => w.name === 'PauseWin'), 'the pause on hiding');
  await page.waitForFunction(() => Module.audio.context.state === 'suspended', {timeout: 5000});
  await visibility(false);
  await page.waitForFunction(() => Module.audio.context.state === 'running', {timeout: 5000});
  await play(page, 'frames 60');
  assert.ok((await dump(page)).game.isPaused, 'still paused once back');

  // From the pause window to the map, back to the menu, and back off the page.
  await tapObject(page, '/Menu');
  await until(page, onPage('LevelPage'), 'the map');
  await play(page, 'frames 90');
  await back();
  await until(page, onPage('MenuPage'), 'the menu');
  await play(page, 'frames 60');
  assert.equal(await page.evaluate(() => window.pelorinta.keepsScreenOn()), false);
  await back();
  for (let waited = 0; !/sw\.js$/.test(page.url()) && waited < 10000; waited += 100) {
    await new Promise((r) => setTimeout(r, 100));
  }
  assert.match(page.url(), /sw\.js$/, 'back from the menu leaves the game');
  assert.deepEqual(errors.filter((e) => !/favicon/.test(e)), []);
  await page.close();
});
