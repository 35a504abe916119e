// Runs inside the game's module before it starts: ties the module to the page (canvas, status
// line, message dialog, leaderboard panel), turns the page's query into command-line options
// and offers the test hooks as window.pelorinta once the game runs. The page's loader
// (web/page/boot.js) made the module and brings its resources.
(() => {
  const status = document.getElementById('status');
  const say = (text) => {
    if (status) {
      status.textContent = text;
      status.hidden = !text;
    }
  };
  Module.canvas = document.getElementById('canvas');
  Module.canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  Module.canvas.addEventListener('webglcontextlost', (e) => {
    e.preventDefault();
    say('The graphics were lost; reload the page to go on.');
  });
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.warn(text);

  // Options from the page's address, e.g. index.html?level=1-1&seed=3. The game server and the
  // image host are the page's own folder: pelorinta-server --web answers there, and the level
  // pictures lie beside the page as on the image host.
  const query = new URLSearchParams(location.search);
  const folder = new URL('.', location.href).href;
  const args = ['--server', query.get('server') || folder, '--image-host', query.get('image-host') || folder];
  for (const name of ['text-host', 'level', 'seed']) {
    if (query.has(name)) args.push('--' + name, query.get(name));
  }
  for (const flag of ['debug', 'no-effects']) {
    if (query.has(flag)) args.push('--' + flag);
  }
  Module.arguments = args;

  // "ShowWindows" and other messages of the game: a dialog over the game.
  const dialog = document.getElementById('message');
  Module.showMessage = (title, text) => {
    dialog.querySelector('h1').textContent = title;
    dialog.querySelector('p').textContent = text;
    if (!dialog.open) dialog.showModal();
  };

  // The leaderboard over the game, which stands while it is open. Every text goes in as text.
  const board = document.getElementById('board');
  const rows = board.querySelector('tbody');
  const nameInput = board.querySelector('input');
  const show = (selector, text) => {
    const element = board.querySelector(selector);
    if (text !== undefined) element.textContent = text;
    element.hidden = !text;
  };
  Module.showBoard = (text) => {
    const data = JSON.parse(text);
    const player = data.player;
    const count = data.devices || 0;
    board.querySelector('.count').textContent = count + (count === 1 ? ' player' : ' players');
    // No destructuring here: the build's minifier of this Emscripten mangles it.
    rows.replaceChildren();
    for (const entry of data.top || []) {
      const row = rows.insertRow();
      if (player && entry.name === player.name) row.className = 'mine';
      const cells = {rank: entry.rank, name: entry.name, score: entry.score.toLocaleString('en-US')};
      for (const kind of ['rank', 'name', 'score']) {
        const cell = row.insertCell();
        cell.className = kind;
        cell.textContent = cells[kind];
      }
    }
    board.querySelector('.empty').hidden = rows.children.length > 0;
    board.querySelector('.you').hidden = !player;
    if (player) {
      board.querySelector('.place').textContent =
          'You are number ' + player.rank + ' with ' + player.score.toLocaleString('en-US') + ' points.';
    }
    show('.note', data.message);
    if (!board.open) {
      nameInput.value = player ? player.name : '';
      board.showModal();
    } else if (player && !data.message) {
      nameInput.value = player.name;
    }
  };
  board.querySelector('form.rename').addEventListener('submit', (e) => {
    e.preventDefault();
    ccall('pelorinta_board_rename', null, ['string'], [nameInput.value]);
  });
  board.addEventListener('close', () => _pelorinta_board_closed());
  // Keys typed into the panel are the panel's, not the game's.
  for (const type of ['keydown', 'keypress', 'keyup']) board.addEventListener(type, (e) => e.stopPropagation());

  Module.onGameStopped = (text) => say(text);
  Module.onRuntimeInitialized = () => {
    say('');
    const text = (pointer) => {
      const s = UTF8ToString(pointer);
      _free(pointer);
      return s;
    };
    window.pelorinta = {
      // The same JSON as --dump-state.
      dump: () => JSON.parse(text(_pelorinta_dump())),
      // Lines of the script language of --script, played from the next frame on; throws on a bad line.
      script: (lines) => {
        const error = ccall('pelorinta_script', 'number', ['string'], [lines]);
        if (error) throw new Error(text(error));
      },
      // True once every scripted line has been played.
      idle: () => _pelorinta_script_idle() !== 0,
      // Where a design point (480 x 800 units of the screen as shown) lies on the page, in CSS pixels.
      pagePoint: (x, y) => {
        const at = _malloc(8);
        _pelorinta_screen_point(x, y, at);
        const px = HEAPF32[at >> 2], py = HEAPF32[(at >> 2) + 1];
        _free(at);
        const box = Module.canvas.getBoundingClientRect();
        return {x: box.left + px * box.width / Module.canvas.width, y: box.top + py * box.height / Module.canvas.height};
      },
      // Milliseconds of the game's own work in each of the latest frames, oldest first.
      frameCosts: () => {
        const n = _pelorinta_frame_cost_count();
        const out = [];
        for (let i = 0; i < n; ++i) out.push(_pelorinta_frame_cost(i));
        return out;
      },
      frames: () => _pelorinta_frame_number(),
      // How far the packages behind the menu are: {done, received, total} bytes.
      streaming: () => Module.resources.state(),
    };
  };
})();
