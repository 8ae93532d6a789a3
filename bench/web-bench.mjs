// Figures of the web page in Debian's headless Chromium: the download size of each program and of
// its whole page, the time from page load to the title screen (also offline, from the service
// worker's files), the CPU while a program waits on its main menu, and the CPU while SPACE WORMS
// moves at its start pace and at its fastest, in two page sizes. The SPACE WORMS figures are
// also printed as "figure NAME VALUE" lines, for bench/targets.sh; with --targets only SPACE WORMS
// at its fastest pace at 1920x1080 is measured.
// Usage: node bench/web-bench.mjs [--targets] [PAGE_FOLDER]   (after cmake --workflow --preset web)
import {readFileSync, readdirSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';
import {Browser, serveFolder} from '../tools/web/devtools.mjs';

const args = process.argv.slice(2);
const targetsOnly = args[0] === '--targets';
if (targetsOnly) args.shift();
const pageFolder = args[0] || 'build/web/page';
const programs = ['math-tutor', 'arts-tutor'];
const kLoads = 7;
const kMenuSeconds = 10;
const kSettleSeconds = 5;
const kTicksPerSecond = 100;

const kiB = (bytes) => `${(bytes / 1024).toFixed(0)} KiB`;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Clock ticks of user and system time of each process under `rootPid`, and which of them are
// renderers.
function treeTicks(rootPid) {
  const parents = new Map();
  const ticks = new Map();
  const renderers = new Set();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(name), Number(fields[1]));
      ticks.set(Number(name), Number(fields[11]) + Number(fields[12]));
      if (readFileSync(`/proc/${name}/cmdline`, 'utf8').includes('--type=renderer')) {
        renderers.add(Number(name));
      }
    } catch {
      // the process has ended meanwhile
    }
  }
  const tree = new Map();
  for (const [pid, count] of ticks) {
    for (let p = pid; p > 1; p = parents.get(p) ?? 0) {
      if (p === rootPid) {
        tree.set(pid, {ticks: count, renderer: renderers.has(pid)});
        break;
      }
    }
  }
  return tree;
}

// The ticks between two readings of treeTicks, of all the processes and of the renderers; a
// process that ended meanwhile (a tab closed before) is left out.
function ticksBetween(before, after) {
  const total = {all: 0, renderer: 0};
  for (const [pid, {ticks, renderer}] of after) {
    const spent = ticks - (before.get(pid)?.ticks ?? 0);
    total.all += spent;
    if (renderer) total.renderer += spent;
  }
  return total;
}

// Per cent of a core over a measurement: of the page's main thread (DevTools' task time), of
// its renderer processes and of all of Chromium.
async function measureCpu(browser, page, seconds) {
  await page.send('Performance.enable');
  const metric = async (name) =>
    (await page.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
  const task0 = await metric('TaskDuration');
  const ticks0 = treeTicks(browser.child.pid);
  const start = process.hrtime.bigint();
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const elapsed = Number(process.hrtime.bigint() - start) / 1e9;
  const task = (await metric('TaskDuration')) - task0;
  const ticks = ticksBetween(ticks0, treeTicks(browser.child.pid));
  const percent = (count) => (100 * count) / kTicksPerSecond / elapsed;
  return {page: (100 * task) / elapsed, renderer: percent(ticks.renderer),
          browser: percent(ticks.all)};
}

// The title screen is up when the program waits for its first key: the picture then stops
// changing. Its time is when that picture was shown, from the start of the page's load.
async function loadToTitle(browser, url, program) {
  const page = await browser.newPage();
  await page.navigate(url + '#' + program);
  let last = -1;
  let steady = 0;
  await page.waitFor(async () => {
    const shown = await page.evaluate("typeof Module === 'object' ? Module.pictureShownAt || 0 : 0");
    steady = shown > 0 && shown === last ? steady + 1 : 0;
    last = shown;
    return steady >= 10;
  }, 'the title screen');
  await page.send('Page.close').catch(() => {});
  return last;
}

// The page's load to the title screen from its service worker's files with the network gone:
// the page is visited once on a server of its own, the worker keeps the files, the server goes.
async function offlineLoads(browser, program) {
  const server = await serveFolder(pageFolder);
  const page = await browser.newPage();
  await page.navigate(server.url + '#' + program);
  await page.waitFor(async () => page.evaluate(`(async () => navigator.serviceWorker.controller !== null &&
      (await caches.keys()).includes('pippinwood-' + version))()`), 'the service worker to keep the files');
  await page.send('Page.close').catch(() => {});
  server.stop();
  const times = [];
  for (let i = 0; i < kLoads; ++i) times.push(await loadToTitle(browser, server.url, program));
  return times;
}

// The files a visit to a program's page downloads, and their size compressed with gzip -9.
function pageDownload(program) {
  const files = ['index.html', 'sw.js', `${program}.js`, `${program}.wasm`,
                 `${program}.webmanifest`, `icons/192x192/apps/${program}.png`,
                 `icons/512x512/apps/${program}.png`];
  if (program === 'arts-tutor') files.push('fflate.js', 'word_files.js');
  let bytes = 0;
  let compressed = 0;
  for (const file of files) {
    const data = readFileSync(join(pageFolder, file));
    bytes += data.length;
    compressed += gzipSync(data, {level: 9}).length;
  }
  return {files, bytes, compressed};
}

// Chromium's own share with one empty tab, for comparison.
async function emptyTabCpu(browser) {
  const page = await browser.newPage();
  await page.navigate('about:blank');
  await new Promise((resolve) => setTimeout(resolve, kSettleSeconds * 1000));
  const cpu = await measureCpu(browser, page, kMenuSeconds);
  await page.send('Page.close').catch(() => {});
  return cpu.browser;
}

async function openMainMenu(page, url, program) {
  await page.navigate(url + '#' + program);
  await page.waitFor(async () => (await page.framePixels()) !== null, 'the first picture');
  await page.keys('ENTER', 'ENTER');
  await page.waitFor(async () => (await page.screenRows()).join('').includes('Main Menu'),
                     'the main menu');
}

async function menuCpu(browser, url, program) {
  const page = await browser.newPage();
  await openMainMenu(page, url, program);
  // Past the few seconds after which the page lets its sound go.
  await new Promise((resolve) => setTimeout(resolve, kSettleSeconds * 1000));
  const cpu = await measureCpu(browser, page, kMenuSeconds);
  await page.send('Page.close').catch(() => {});
  return cpu;
}

// SPACE WORMS on a page of width x height: at its start pace (10 discs a second), or made as
// fast as it goes (Up: 18 a second).
async function wormsCpu(browser, url, width, height, fastest) {
  const page = await browser.newPage();
  await page.send('Emulation.setDeviceMetricsOverride',
                  {width, height, deviceScaleFactor: 1, mobile: false});
  await openMainMenu(page, url, 'arts-tutor');
  await page.keys('UP', 'UP', 'UP', 'ENTER');
  await page.waitFor(async () => (await page.screenRows()).join('').includes('Art Menu'),
                     'the art menu');
  await page.keys('UP', 'UP', 'ENTER');
  if (fastest) await page.keys('UP');
  await new Promise((resolve) => setTimeout(resolve, kSettleSeconds * 1000));
  const cpu = await measureCpu(browser, page, kMenuSeconds);
  await page.send('Page.close').catch(() => {});
  return cpu;
}

const percent = (value) => `${value.toFixed(2)} %`;

// The download sizes, load times and waiting CPU of both programs, beside an empty tab's CPU.
async function pageFigures(browser, url) {
  console.log(`Chromium with one empty tab: ${percent(await emptyTabCpu(browser))} of a core`);
  for (const program of programs) {
    const js = readFileSync(join(pageFolder, program + '.js'));
    const wasm = readFileSync(join(pageFolder, program + '.wasm'));
    const gzip = gzipSync(js, {level: 9}).length + gzipSync(wasm, {level: 9}).length;
    console.log(`${program}: download ${kiB(js.length + wasm.length)} ` +
                `(.js ${kiB(js.length)}, .wasm ${kiB(wasm.length)}), gzip -9 ${kiB(gzip)}`);
    const whole = pageDownload(program);
    console.log(`${program}: the whole page (${whole.files.join(', ')}): ${kiB(whole.bytes)}, ` +
                `gzip -9 ${kiB(whole.compressed)} (target < 300 KiB)`);
    const cpu = await menuCpu(browser, url, program);
    console.log(`${program}: CPU over ${kMenuSeconds} s on the main menu: page main thread ` +
                `${percent(cpu.page)}, all of Chromium ${percent(cpu.browser)} of a core`);
    const times = [];
    for (let i = 0; i < kLoads; ++i) times.push(await loadToTitle(browser, url, program));
    console.log(`${program}: load to title screen: first ${times[0].toFixed(0)} ms, ` +
                `median of ${kLoads} ${median(times).toFixed(0)} ms, ` +
                `range ${Math.min(...times).toFixed(0)}-${Math.max(...times).toFixed(0)} ms`);
    const offline = await offlineLoads(browser, program);
    console.log(`${program}: the same offline, from the service worker's files: median of ` +
                `${kLoads} ${median(offline).toFixed(0)} ms, ` +
                `range ${Math.min(...offline).toFixed(0)}-${Math.max(...offline).toFixed(0)} ms`);
  }
}

const {server, url} = await serveFolder(pageFolder);
const browser = await Browser.launch({log: '/dev/null'});
try {
  console.log(`Figures of ${pageFolder} in ${process.env.CHROMIUM || 'chromium'} (headless)`);
  if (!targetsOnly) await pageFigures(browser, url);
  console.log(`SPACE WORMS, CPU over ${kMenuSeconds} s (target: the renderer under 3 % at ` +
              '1920x1080 at the fastest pace):');
  const sizes = targetsOnly ? [[1920, 1080]] : [[1024, 768], [1920, 1080]];
  const paces = targetsOnly ? [true] : [false, true];
  for (const [width, height] of sizes) {
    for (const fastest of paces) {
      const cpu = await wormsCpu(browser, url, width, height, fastest);
      console.log(`  ${width}x${height}, ${fastest ? 'fastest pace' : 'start pace  '}: ` +
                  `renderer ${percent(cpu.renderer)} (its main thread ${percent(cpu.page)}), ` +
                  `all of Chromium ${percent(cpu.browser)}`);
      const name = `page_worms_${width}x${height}_${fastest ? 'fastest' : 'start'}`;
      console.log(`figure ${name}_renderer ${cpu.renderer.toFixed(3)}`);
      console.log(`figure ${name}_main_thread ${cpu.page.toFixed(3)}`);
    }
  }
} finally {
  await browser.close();
  server.close();
}
