// The page's loader, inlined into index.html with the build's list of files (#build). It shows
// the loading page with a bar of the bytes that have come, fetches the program and the title
// menu's package, hands them to the game's module, then streams the other packages behind the
// menu in the order the game asks for them, and keeps the whole game in a service worker once
// everything is here. A failure before the menu says so, with a button to try again.
(() => {
  const build = JSON.parse(document.getElementById('build').textContent);
  const folder = new URL('.', location.href).href;
  const root = '/resources/';
  const bar = document.getElementById('loading-fill');
  const line = document.getElementById('loading-text');
  const failed = document.getElementById('loading-failed');
  const mb = (bytes) => (bytes / 1e6).toFixed(1);

  // Bytes of a reply as they come; rejects on a network failure, an error status or a reply cut short.
  async function fetchBytes(url, progress) {
    const reply = await fetch(url);
    if (!reply.ok) throw new Error(url + ': HTTP ' + reply.status);
    const reader = reply.body.getReader();
    const parts = [];
    let length = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      parts.push(value);
      length += value.length;
      progress(value.length);
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes;
  }

  // The packages: what each holds, how far it is, and when it has been written to the files.
  const packages = build.packages.map((p, index) => ({...p, index, received: 0, written: false, fetching: null}));
  const holder = new Map();
  for (const p of packages) for (const name of Object.keys(p.files)) holder.set(name, p);
  const holdersOf = (name) => {
    if (!name.endsWith('/')) return holder.has(name) ? [holder.get(name)] : [];
    return packages.filter((p) => Object.keys(p.files).some((f) => f.startsWith(name)));
  };
  const arrivalListeners = [];
  const waiting = new Map();  // package index -> resolvers of whenArrived

  function write(p, bytes) {
    if (p.written) return;
    for (const [name, [offset, length]] of Object.entries(p.files)) {
      const path = root + name;
      Module.FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
      Module.FS.writeFile(path, bytes.subarray(offset, offset + length));
    }
    p.written = true;
    p.received = p.bytes;
    for (const resolve of waiting.get(p.index) || []) resolve();
    waiting.delete(p.index);
    const paths = Object.keys(p.files).map((name) => root + name);
    for (const listener of arrivalListeners) listener(paths);
  }

  // What is still to come, in the order it is wanted; `fetching` holds what is on its way.
  let queue = packages.slice(1);
  const inFlight = 3;
  let retryIn = 1000;
  let streaming = false;
  function pump() {
    if (!streaming) return;
    while (queue.length && packages.filter((p) => p.fetching).length < inFlight) {
      const p = queue.shift();
      p.fetching = fetchBytes(p.url, (n) => (p.received += n)).then((bytes) => {
        p.fetching = null;
        retryIn = 1000;
        write(p, bytes);
        if (packages.every((q) => q.written)) everythingHere();
        pump();
      }, (error) => {
        // The network went away: try again later, sooner once the browser says it is back.
        p.fetching = null;
        p.received = 0;
        queue.unshift(p);
        console.warn('Pelorinta: ' + error.message + '; trying again in ' + retryIn / 1000 + ' s');
        setTimeout(pump, retryIn);
        retryIn = Math.min(30000, retryIn * 2);
      });
    }
  }
  window.addEventListener('online', () => pump());

  function putFirst(wanted) {
    const first = queue.filter((p) => wanted.has(p));
    if (first.length) queue = first.concat(queue.filter((p) => !wanted.has(p)));
  }

  // The engine's view of the stream (engine/platform/web/resource_stream.cpp, audio.cpp, requests.cpp).
  const resources = {
    arrival(names) {
      const holding = new Set(names.flatMap(holdersOf));
      const owed = [...holding].filter((p) => !p.written);
      putFirst(new Set(owed));
      pump();
      const total = [...holding].reduce((n, p) => n + p.bytes, 0);
      const come = [...holding].reduce((n, p) => n + Math.min(p.received, p.bytes), 0);
      return {arrived: owed.length === 0, fraction: total ? come / total : 1};
    },
    expect(names) {
      const order = [];
      for (const name of names) for (const p of holdersOf(name)) if (!order.includes(p)) order.push(p);
      queue = order.filter((p) => queue.includes(p)).concat(queue.filter((p) => !order.includes(p)));
    },
    // A promise of the file's arrival while a package still brings it; null otherwise.
    whenArrived(name) {
      const p = holder.get(name);
      if (!p || p.written) return null;
      return new Promise((resolve) => waiting.set(p.index, (waiting.get(p.index) || []).concat(resolve)));
    },
    onArrival(listener) {
      arrivalListeners.push(listener);
    },
    // The level pictures of the image host travel in the packages: the file that answers a
    // request for one, once its package has come; null for anything else.
    hostCopy(url) {
      const host = folder + 'GameImages/';
      if (!url.startsWith(host)) return null;
      let name;
      try {
        name = 'host/GameImages/' + decodeURIComponent(url.slice(host.length).split(/[?#]/)[0]);
      } catch {
        return null;
      }
      if (name.split('/').some((s) => s === '' || s === '.' || s === '..')) return null;
      const p = holder.get(name);
      return p && p.written ? root + name : null;
    },
    state() {
      const total = packages.reduce((n, p) => n + p.bytes, 0);
      const come = packages.reduce((n, p) => n + Math.min(p.received, p.bytes), 0);
      return {done: packages.every((p) => p.written), received: come, total};
    },
  };

  // Everything has come: a service worker keeps it for the next start, with or without a
  // network. Its copies come from the browser's cache, where all of it now is.
  function everythingHere() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('Pelorinta: no offline copy: ' + e.message));
  }

  // Before the menu: the program, the module's code and the menu's package, on one bar.
  const first = [build.script, build.wasm, packages[0]];
  // The page reads the program unpacked; the network carries it packed, and the bar counts that.
  const served = (f) => f.served || f.bytes;
  const firstServed = first.reduce((n, f) => n + served(f), 0);
  const come = new Map();
  const showProgress = () => {
    const bytes = first.reduce((n, f) => n + served(f) * Math.min(1, (come.get(f) || 0) / f.bytes), 0);
    bar.style.width = (100 * bytes / firstServed).toFixed(1) + '%';
    line.textContent = failed.hidden ? 'Loading ' + mb(bytes) + ' of ' + mb(firstServed) + ' MB' : '';
  };
  const counting = (part) => (n) => {
    come.set(part, (come.get(part) || 0) + n);
    showProgress();
  };

  let script = null, code = null, menu = null;
  // What the module waits for: the first attempt that succeeds, however many fail before it.
  const deferred = () => {
    let resolve;
    const promise = new Promise((r) => (resolve = r));
    return {promise, resolve};
  };
  const codeReady = deferred(), menuReady = deferred();
  function fetchScript() {
    // As text first, so its bytes count on the bar; it runs from a blob of the same bytes.
    return script || (script = fetchBytes(build.script.url, counting(build.script)).then((bytes) => {
      const tag = document.createElement('script');
      tag.src = URL.createObjectURL(new Blob([bytes], {type: 'text/javascript'}));
      document.body.appendChild(tag);
    }));
  }
  function fetchCode() {
    // Compiled as it streams in; a copy of the stream feeds the bar.
    return code || (code = fetch(build.wasm.url).then(async (reply) => {
      if (!reply.ok) throw new Error(build.wasm.url + ': HTTP ' + reply.status);
      const counter = reply.clone().body.getReader();
      const count = counting(build.wasm);
      const counted = (async () => {
        for (;;) {
          const {done, value} = await counter.read();
          if (done) return;
          count(value.length);
        }
      })();
      const [module] = await Promise.all([WebAssembly.compileStreaming(reply), counted]);
      codeReady.resolve(module);
      return module;
    }));
  }
  function fetchMenu() {
    return menu || (menu = fetchBytes(packages[0].url, counting(packages[0])).then((bytes) => (menuReady.resolve(bytes), bytes)));
  }
  const forget = (what) => (error) => {
    if (what === 'script') script = null;
    if (what === 'code') code = null;
    if (what === 'menu') menu = null;
    come.delete(what === 'script' ? build.script : what === 'code' ? build.wasm : packages[0]);
    throw error;
  };
  function start() {
    failed.hidden = true;
    showProgress();
    return Promise.all([fetchScript().catch(forget('script')), fetchCode().catch(forget('code')),
                        fetchMenu().catch(forget('menu'))]).catch((error) => {
      document.getElementById('loading-why').textContent =
        'The game could not be loaded (' + error.message + '). Check the connection and try again.';
      failed.hidden = false;
      line.textContent = '';
      throw error;
    });
  }
  document.getElementById('loading-retry').addEventListener('click', () => start().catch(() => {}));

  const Module = window.Module = {
    resources,
    instantiateWasm(imports, receive) {
      codeReady.promise.then((module) => WebAssembly.instantiate(module, imports)).then((instance) => receive(instance));
      return {};
    },
    preRun: [() => {
      Module.addRunDependency('menu package');
      menuReady.promise.then((bytes) => {
        write(packages[0], bytes);
        Module.removeRunDependency('menu package');
      });
    }],
    postRun: [() => {
      // Once the menu's first frame is on the canvas; the rest streams from then on.
      requestAnimationFrame(() => requestAnimationFrame(() => {
        document.getElementById('loading').remove();
        streaming = true;
        pump();
      }));
    }],
  };
  start().catch(() => {});
})();
