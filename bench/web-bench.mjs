// Figures of the web page in Debian's headless Chromium: the download size of each program, the
// time from page load to the title screen, and the CPU while a program waits on its main menu.
// Usage: node bench/web-bench.mjs [PAGE_FOLDER]   (after cmake --workflow --preset web)
import {readFileSync, readdirSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';
import {Browser, serveFolder} from '../tools/web/devtools.mjs';

const pageFolder = process.argv[2] || 'build/web/page';
const programs = ['math-tutor', 'arts-tutor'];
const kLoads = 7;
const kMenuSeconds = 10;
const kSettleSeconds = 5;
const kTicksPerSecond = 100;

const kiB = (bytes) => `${(bytes / 1024).toFixed(0)} KiB`;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Clock ticks of user and system time of a process and all its descendants.
function treeTicks(rootPid) {
  const parents = new Map();
  const ticks = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(name), Number(fields[1]));
      ticks.set(Number(name), Number(fields[11]) + Number(fields[12]));
    } catch {
      // the process has ended meanwhile
    }
  }
  let total = 0;
  for (const [pid, count] of ticks) {
    for (let p = pid; p > 1; p = parents.get(p) ?? 0) {
      if (p === rootPid) {
        total += count;
        break;
      }
    }
  }
  return total;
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

// Chromium's own share with one empty tab, for comparison.
async function emptyTabCpu(browser) {
  const page = await browser.newPage();
  await page.navigate('about:blank');
  await new Promise((resolve) => setTimeout(resolve, kSettleSeconds * 1000));
  const ticks0 = treeTicks(browser.child.pid);
  const start = process.hrtime.bigint();
  await new Promise((resolve) => setTimeout(resolve, kMenuSeconds * 1000));
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  const ticks = treeTicks(browser.child.pid) - ticks0;
  await page.send('Page.close').catch(() => {});
  return (100 * ticks) / kTicksPerSecond / seconds;
}

async function menuCpu(browser, url, program) {
  const page = await browser.newPage();
  await page.navigate(url + '#' + program);
  await page.waitFor(async () => (await page.framePixels()) !== null, 'the first picture');
  await page.keys('ENTER', 'ENTER');
  await page.waitFor(async () => (await page.screenRows()).join('').includes('Main Menu'),
                     'the main menu');
  // Past the few seconds after which the page lets its sound go.
  await new Promise((resolve) => setTimeout(resolve, kSettleSeconds * 1000));
  await page.send('Performance.enable');
  const metric = async (name) =>
    (await page.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
  const task0 = await metric('TaskDuration');
  const ticks0 = treeTicks(browser.child.pid);
  const start = process.hrtime.bigint();
  await new Promise((resolve) => setTimeout(resolve, kMenuSeconds * 1000));
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  const task = (await metric('TaskDuration')) - task0;
  const ticks = treeTicks(browser.child.pid) - ticks0;
  await page.send('Page.close').catch(() => {});
  return {page: (100 * task) / seconds, browser: (100 * ticks) / kTicksPerSecond / seconds};
}

const {server, url} = await serveFolder(pageFolder);
const browser = await Browser.launch();
try {
  console.log(`Figures of ${pageFolder} in ${process.env.CHROMIUM || '/usr/bin/chromium'} (headless)`);
  console.log(`Chromium with one empty tab: ${(await emptyTabCpu(browser)).toFixed(2)} % of a core`);
  for (const program of programs) {
    const js = readFileSync(join(pageFolder, program + '.js'));
    const wasm = readFileSync(join(pageFolder, program + '.wasm'));
    const gzip = gzipSync(js, {level: 9}).length + gzipSync(wasm, {level: 9}).length;
    console.log(`${program}: download ${kiB(js.length + wasm.length)} ` +
                `(.js ${kiB(js.length)}, .wasm ${kiB(wasm.length)}), gzip -9 ${kiB(gzip)}`);
    const cpu = await menuCpu(browser, url, program);
    console.log(`${program}: CPU over ${kMenuSeconds} s on the main menu: page main thread ` +
                `${cpu.page.toFixed(2)} %, all of Chromium ${cpu.browser.toFixed(2)} % of a core`);
    const times = [];
    for (let i = 0; i < kLoads; ++i) times.push(await loadToTitle(browser, url, program));
    console.log(`${program}: load to title screen: first ${times[0].toFixed(0)} ms, ` +
                `median of ${kLoads} ${median(times).toFixed(0)} ms, ` +
                `range ${Math.min(...times).toFixed(0)}-${Math.max(...times).toFixed(0)} ms`);
  }
} finally {
  await browser.close();
  server.close();
}
