// Puts the browser build together (run by scripts/web-build): the resources into packages
// (packages.json), every file under a name that carries a hash of its content, the JavaScript
// minified, the page with its loading page, its loader and the list of files inlined, and the
// service worker that keeps them all. What the folder held before and no longer belongs to the
// build is removed.
//   node assemble.mjs RESOURCES PROGRAM ICONS ART OUT
// RESOURCES: the resources as packed for the browser; PROGRAM: pelorinta.js and pelorinta.wasm;
// ICONS: the home-screen icons; ART: the loading page's pictures (background.webp, title.webp);
// OUT: the folder pelorinta-server --web serves.
import crypto from 'node:crypto';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';
import zlib from 'node:zlib';

const [resources, program, icons, art, out] = process.argv.slice(2);
if (!out) {
  console.error('usage: node assemble.mjs RESOURCES PROGRAM ICONS ART OUT');
  process.exit(2);
}
const here = import.meta.dirname;
const page = path.join(here, '..', 'page');
// Debian's terser (node-terser), found through NODE_PATH.
const {minify} = createRequire(import.meta.url)('terser');

const fail = (message) => {
  console.error('assemble: ' + message);
  process.exit(1);
};
const hashOf = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 16);
const walk = (dir) => fs.readdirSync(dir, {withFileTypes: true}).flatMap((e) =>
  e.isDirectory() ? walk(path.join(dir, e.name)) : [path.join(dir, e.name)]);

const written = new Set();
function emit(name, bytes, {gzip = false} = {}) {
  fs.mkdirSync(path.dirname(path.join(out, name)), {recursive: true});
  fs.writeFileSync(path.join(out, name), bytes);
  written.add(name);
  if (gzip) {
    fs.writeFileSync(path.join(out, name + '.gz'), zlib.gzipSync(bytes, {level: 9}));
    written.add(name + '.gz');
  }
}
// `stem.<hash>.ext` in the folder of `name`.
function emitHashed(name, bytes, options) {
  const ext = path.extname(name);
  const hashed = name.slice(0, -ext.length) + '.' + hashOf(bytes) + ext;
  emit(hashed, bytes, options);
  return hashed;
}
const minified = async (code) => {
  const result = await minify(code, {compress: true, mangle: true, format: {comments: false}});
  if (!result.code) fail('terser gave nothing');
  return result.code;
};

// Resources into packages: each to the package whose entry names it most closely.
fs.mkdirSync(out, {recursive: true});
const plan = JSON.parse(fs.readFileSync(path.join(here, 'packages.json'), 'utf8')).packages;
const names = walk(resources).map((f) => path.relative(resources, f).split(path.sep).join('/')).sort();
const matches = (name, taken) => (taken.endsWith('/') ? name.startsWith(taken) : name === taken || name.startsWith(taken));
const groups = new Map();  // package name -> resource names
for (const name of names) {
  let best = null, length = -1;
  for (const entry of plan) {
    for (const taken of entry.take) {
      if (matches(name, taken) && taken.length > length) {
        best = entry;
        length = taken.length;
      }
    }
  }
  if (!best) fail(`${name} belongs to no package (web/assemble/packages.json)`);
  // A package per map, named after the map's picture; a scene's parts go with it.
  const key = best.each === 'map' ? best.name + '-' + path.basename(name, path.extname(name)).replace(/_(ring|wide|soft)$/, '') : best.name;
  if (!groups.has(key)) groups.set(key, {entry: best, files: []});
  groups.get(key).files.push(name);
}
const packages = [];
for (const entry of plan) {
  for (const [key, group] of groups) {
    if (group.entry !== entry) continue;
    const files = {};
    const parts = [];
    let offset = 0;
    for (const name of group.files) {
      const bytes = fs.readFileSync(path.join(resources, name));
      files[name] = [offset, bytes.length];
      parts.push(bytes);
      offset += bytes.length;
    }
    const bytes = Buffer.concat(parts);
    packages.push({url: emitHashed(key + '.pack', bytes), bytes: bytes.length, files});
  }
}

// The program: the module's script (with the page's hooks inside) and its code.
const script = Buffer.from(await minified(fs.readFileSync(path.join(program, 'pelorinta.js'), 'utf8')));
const wasm = fs.readFileSync(path.join(program, 'pelorinta.wasm'));
// The server compresses scripts on the way; the code goes out as its gzip twin.
const scriptName = emitHashed('pelorinta.js', script);
const wasmName = emitHashed('pelorinta.wasm', wasm, {gzip: true});

// The home-screen icons and the manifest that names them.
let manifest = fs.readFileSync(path.join(page, 'manifest.webmanifest'), 'utf8');
const iconNames = new Map();
for (const file of fs.readdirSync(icons).sort()) {
  const hashed = emitHashed('icons/' + file, fs.readFileSync(path.join(icons, file)));
  iconNames.set('icons/' + file, hashed);
  manifest = manifest.split('"icons/' + file + '"').join(JSON.stringify(hashed));
}
const manifestName = emitHashed('manifest.webmanifest', Buffer.from(manifest));

// The page: its loading page with the pictures inlined, the list of files and the loader.
// `bytes` as the page reads them, `served` as they cross the network (gzip where the server sends it).
const gzipped = (bytes) => zlib.gzipSync(bytes, {level: 9}).length;
const build = {script: {url: scriptName, bytes: script.length, served: gzipped(script)},
               wasm: {url: wasmName, bytes: wasm.length, served: gzipped(wasm)}, packages};
const files = [scriptName, wasmName, manifestName, ...iconNames.values(), ...packages.map((p) => p.url)];
const version = hashOf(JSON.stringify(files));
build.version = version;
let loading = fs.readFileSync(path.join(page, 'loading.html'), 'utf8');
for (const picture of ['background', 'title']) {
  const bytes = fs.readFileSync(path.join(art, picture + '.webp'));
  loading = loading.split(`{{art:${picture}}}`).join('data:image/webp;base64,' + bytes.toString('base64'));
}
let index = fs.readFileSync(path.join(page, 'index.html'), 'utf8');
const put = (mark, text) => {
  if (!index.includes(mark)) fail(`index.html has no ${mark}`);
  index = index.split(mark).join(text);
};
put('<!-- loading page -->', loading);
// The list closes no script element early: "<" is escaped inside it.
put('<!-- loader -->', '<script type="application/json" id="build">' + JSON.stringify(build).replace(/</g, '\\u003c') +
    '</script>\n<script>' + (await minified(fs.readFileSync(path.join(page, 'boot.js'), 'utf8'))) + '</script>');
put('href="manifest.webmanifest"', `href="${manifestName}"`);
for (const [plain, hashed] of iconNames) index = index.split(`href="${plain}"`).join(`href="${hashed}"`);
emit('index.html', Buffer.from(index));

// The service worker, under its fixed name beside the page.
let worker = fs.readFileSync(path.join(page, 'sw.js'), 'utf8');
worker = worker.replace("'{{version}}'", JSON.stringify(version)).replace('{{files}}', JSON.stringify(files));
emit('sw.js', Buffer.from(await minified(worker)));

// What is left of an earlier build goes.
for (const file of walk(out)) {
  const name = path.relative(out, file).split(path.sep).join('/');
  if (!written.has(name)) fs.rmSync(file);
}
const prune = (dir) => {
  for (const e of fs.readdirSync(dir, {withFileTypes: true})) if (e.isDirectory()) prune(path.join(dir, e.name));
  if (dir !== out && !fs.readdirSync(dir).length) fs.rmdirSync(dir);
};
prune(out);
const total = [...written].filter((n) => !n.endsWith('.gz')).reduce((n, f) => n + fs.statSync(path.join(out, f)).size, 0);
console.error(`assemble: ${packages.length} packages, ${written.size} files, ${(total / 1e6).toFixed(2)} MB before gzip`);
