// Finishes the web build's folder for serving: copies the app icons beside the
// page, writes the manifest, stamps the page and the service worker with the
// build's version (a hash of what they serve, so a new build is a new version
// and the same build the same one), writes a gzip and a brotli copy of every
// file that gets smaller, and prints each file's raw and compressed size.
// With the assets folder, also prints the raw and compressed size of each file
// in the game's data package (package-files.txt, each with its "@2x").
// Run by scripts/build-web.sh: node web/pack.mjs <build folder> <icons folder> [assets folder]
import { createHash } from 'node:crypto';
import { copyFileSync, existsSync, readFileSync, rmSync, statSync, utimesSync, writeFileSync } from 'node:fs';
import { basename, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const here = dirname(fileURLToPath(import.meta.url));
export const kVersionMark = '%TOBBLE_VERSION%';
export const kIcons = ['icon-192.png', 'icon-512.png', 'icon-maskable-512.png', 'apple-touch-icon.png'];
// The files of one version that the page asks for with "?v=".
export const kVersioned = ['tobble.js', 'tobble.wasm', 'tobble.data', 'tobble-1x.js', 'tobble-1x.data', 'tobble-2x.js', 'tobble-2x.data'];
// What a dense screen's page loads leaves out the other density's package.
const kNotLoadedDense = ['tobble-1x.js', 'tobble-1x.data', 'icon-512.png', 'icon-maskable-512.png', 'apple-touch-icon.png'];

// The colours of the game's night (the splash's sky).
const kThemeColour = '#120c33';
const kBackgroundColour = '#0a0820';

export function manifest() {
  return {
    id: './',
    name: 'Tobble',
    short_name: 'Tobble',
    description: 'Tap to hop the ball up through the rings and catch the stars.',
    start_url: './',
    scope: './',
    display: 'standalone',
    orientation: 'portrait',
    theme_color: kThemeColour,
    background_color: kBackgroundColour,
    icons: [
      { src: 'icon-192.png', sizes: '192x192', type: 'image/png', purpose: 'any' },
      { src: 'icon-512.png', sizes: '512x512', type: 'image/png', purpose: 'any' },
      { src: 'icon-maskable-512.png', sizes: '512x512', type: 'image/png', purpose: 'maskable' },
    ],
  };
}

// Writes `path` (if it is worth it) as `path`.gz and `path`.br; a copy that
// would save less than 5 % is left out (and an old one removed), so the
// server sends the file itself.
function sizes(raw) {
  return {
    raw: raw.length,
    gzip: gzipSync(raw, { level: 9 }).length,
    brotli: brotliCompressSync(raw, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
  };
}

// The files of the data package, as paths under the assets folder.
export function packageFiles(assetsDir) {
  const out = [];
  for (const line of readFileSync(join(here, 'package-files.txt'), 'utf8').split('\n')) {
    const rel = line.trim();
    if (!rel || rel.startsWith('#')) continue;
    out.push(rel);
    const dense = rel.replace(/^(480_800\/.*)(\.[a-z]+)$/, '$1@2x$2');
    if (dense !== rel && existsSync(join(assetsDir, dense))) out.push(dense);
  }
  return out;
}

function compressBeside(path) {
  const raw = readFileSync(path);
  const out = { raw: raw.length, gzip: raw.length, brotli: raw.length };
  const copies = [
    ['.gz', 'gzip', () => gzipSync(raw, { level: 9 })],
    ['.br', 'brotli', () =>
      brotliCompressSync(raw, {
        params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: raw.length },
      })],
  ];
  // The file and its copies get one time stamp, in whole seconds (a file
  // system may keep finer times than it lets be set): the server only sends a
  // copy that is as new as its file.
  const when = Math.floor(statSync(path).mtimeMs / 1000);
  utimesSync(path, when, when);
  for (const [suffix, key, make] of copies) {
    const packed = make();
    if (packed.length < raw.length * 0.95) {
      writeFileSync(path + suffix, packed);
      utimesSync(path + suffix, when, when);
      out[key] = packed.length;
    } else {
      rmSync(path + suffix, { force: true });
    }
  }
  return out;
}

export function pack(buildDir, iconDir) {
  for (const icon of kIcons) copyFileSync(join(iconDir, icon), join(buildDir, icon));
  writeFileSync(join(buildDir, 'manifest.webmanifest'), JSON.stringify(manifest(), null, 2) + '\n');

  const page = readFileSync(join(here, 'index.html'), 'utf8');
  const worker = readFileSync(join(here, 'sw.js'), 'utf8');
  const hash = createHash('sha256');
  for (const name of [...kVersioned, 'manifest.webmanifest', ...kIcons]) hash.update(readFileSync(join(buildDir, name)));
  hash.update(page).update(worker);
  const version = hash.digest('hex').slice(0, 12);
  if (!page.includes(kVersionMark) || !worker.includes(kVersionMark)) throw new Error('the page or the worker has no version mark');
  writeFileSync(join(buildDir, 'index.html'), page.split(kVersionMark).join(version));
  writeFileSync(join(buildDir, 'sw.js'), worker.split(kVersionMark).join(version));

  const rows = [];
  for (const name of ['index.html', 'sw.js', 'manifest.webmanifest', ...kVersioned, ...kIcons]) {
    rows.push({ name, ...compressBeside(join(buildDir, name)) });
  }
  return { version, rows };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [buildDir, iconDir, assetsDir] = process.argv.slice(2);
  if (!buildDir || !iconDir || !existsSync(buildDir) || !existsSync(iconDir)) {
    console.error('usage: node web/pack.mjs <build folder> <icons folder>');
    process.exit(2);
  }
  const { version, rows } = pack(buildDir, iconDir);
  const kb = (n) => (n / 1024).toFixed(1).padStart(8);
  console.log(`build-web: version ${version}; sizes in KB (raw, gzip, brotli):`);
  const total = { raw: 0, gzip: 0, brotli: 0 };
  for (const row of rows) {
    console.log(`  ${basename(row.name).padEnd(24)}${kb(row.raw)}${kb(row.gzip)}${kb(row.brotli)}`);
    if (!kNotLoadedDense.includes(row.name)) {
      for (const key of Object.keys(total)) total[key] += row[key];
    }
  }
  console.log(`  ${'a dense screen loads'.padEnd(24)}${kb(total.raw)}${kb(total.gzip)}${kb(total.brotli)}`);
  if (assetsDir) {
    console.log('build-web: the data package\'s files, in KB (raw, gzip, brotli; the package is compressed whole):');
    for (const rel of packageFiles(assetsDir)) {
      const row = sizes(readFileSync(join(assetsDir, rel)));
      console.log(`  ${rel.padEnd(34)}${kb(row.raw)}${kb(row.gzip)}${kb(row.brotli)}`);
    }
  }
}
