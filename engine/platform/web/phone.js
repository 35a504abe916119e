// Runs inside the game's module beside page.js: the page behaves like an app on a phone. The game
// learns the safe area (notch, status bar, gesture bar) and takes the back button through the
// page's history; the screen stays on while a level runs; a page put in the background stops its
// sound; no selection, long-press menu or zoom gets between the player and the game.
(() => {
  const stop = (e) => e.preventDefault();
  for (const name of ['contextmenu', 'selectstart', 'dblclick', 'gesturestart', 'dragstart']) {
    document.addEventListener(name, stop, {passive: false});
  }
  // A second finger would pinch the page; a trackpad pinch arrives as a wheel with Ctrl held.
  document.addEventListener('touchmove', (e) => e.touches.length > 1 && e.preventDefault(), {passive: false});
  document.addEventListener('wheel', (e) => e.ctrlKey && e.preventDefault(), {passive: false});

  // The safe area as CSS gives it, measured on an element padded by it, in canvas pixels.
  const probe = document.createElement('div');
  probe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;top:0;left:0;' +
    'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
  const handOverSafeArea = () => {
    const canvas = Module.canvas;
    if (!canvas || !canvas.clientWidth) return;
    const style = getComputedStyle(probe);
    const scale = canvas.width / canvas.clientWidth;
    const px = (v) => Math.round((parseFloat(v) || 0) * scale);
    _pelorinta_safe_area(px(style.paddingTop), px(style.paddingRight), px(style.paddingBottom), px(style.paddingLeft));
  };

  // The back button pops the entry the game keeps on top of the page's history: the game takes
  // it as its back key and the entry goes back on, except on the title menu, where back leaves
  // the page. Should the page stay (nothing before it), the entry returns once the game moves on.
  let guarded = false;
  const keepEntry = () => {
    history.pushState({pelorinta: true}, '');
    guarded = true;
  };
  window.addEventListener('popstate', () => {
    guarded = false;
    if (_pelorinta_back_leaves()) {
      history.back();
      return;
    }
    _pelorinta_back();
    keepEntry();
  });

  // The screen stays on while a level runs; the browser drops the lock itself on a hidden page.
  let lock = null, wanted = false;
  const keepScreenOn = (on) => {
    wanted = on;
    if (on && !lock && navigator.wakeLock && document.visibilityState === 'visible') {
      lock = navigator.wakeLock.request('screen').then((l) => {
        l.addEventListener('release', () => lock = null);
        if (!wanted) l.release();
        return l;
      }, () => lock = null);
    } else if (!on && lock) {
      lock.then((l) => l && l.release());
      lock = null;
    }
  };

  // A hidden page is silent until it is back; the game pauses a running level itself.
  let silenced = false;
  document.addEventListener('visibilitychange', () => {
    const context = Module.audio && Module.audio.context;
    if (document.visibilityState === 'hidden') {
      silenced = !!context && context.state === 'running';
      if (silenced) context.suspend();
    } else if (silenced) {
      silenced = false;
      context.resume();
    }
  });

  // From the game's first frame on.
  Module.postRun = [].concat(Module.postRun || [], () => {
    document.body.appendChild(probe);
    handOverSafeArea();
    for (const name of ['resize', 'orientationchange']) window.addEventListener(name, () => setTimeout(handOverSafeArea, 0));
    if (window.visualViewport) window.visualViewport.addEventListener('resize', handOverSafeArea);
    // A reload keeps the entry the page had on top.
    if (history.state && history.state.pelorinta) guarded = true;
    else keepEntry();
    setInterval(() => {
      keepScreenOn(_pelorinta_level_running() !== 0);
      if (!guarded && !_pelorinta_back_leaves()) keepEntry();
    }, 500);
    if (window.pelorinta) window.pelorinta.keepsScreenOn = () => wanted;
  });
})();
