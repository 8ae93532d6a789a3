// A small client of the browser's DevTools protocol over a pipe (--remote-debugging-pipe): the
// browser reads commands from its descriptor 3 and writes replies and events to descriptor 4,
// each message JSON ended by a NUL byte. Also a static server for the page's folder.
import {spawn} from 'node:child_process';
import {createServer} from 'node:http';
import {closeSync, mkdtempSync, openSync, readFileSync, readdirSync, rmSync, writeFileSync} from
    'node:fs';
import {tmpdir} from 'node:os';
import {extname, join, normalize} from 'node:path';

const kTypes = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.webmanifest': 'application/manifest+json', '.png': 'image/png'};

// Serves the files of `folder`, as they are at each request, on `port` (a free one by default) of
// the loopback address: each port is a web site of its own, with its own storage and service
// worker.
export async function serveFolder(folder, port = 0) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(folder, path === '/' ? 'index.html' : path);
    try {
      const body = readFileSync(file);
      response.writeHead(200, {'Content-Type': kTypes[extname(file)] || 'application/octet-stream'});
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  // Takes the server away, as a network that is gone: no request reaches it any more.
  const stop = () => {
    server.close();
    server.closeAllConnections();
  };
  return {server, url: `http://127.0.0.1:${server.address().port}/`, stop};
}

// Whether any process of the group `pgid` still runs (one that has ended but is not yet reaped
// by its new parent writes nothing more).
function groupRunning(pgid) {
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const [state, , group] = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      if (Number(group) === pgid && state !== 'Z' && state !== 'X') return true;
    } catch {
      // the process has ended meanwhile
    }
  }
  return false;
}

// Waits up to 5 s for the processes of the group `pgid` to end, then kills those left.
async function endProcessGroup(pgid) {
  const pause = () => new Promise((resolve) => setTimeout(resolve, 20));
  for (const start = Date.now(); groupRunning(pgid) && Date.now() - start < 5000;) await pause();
  if (!groupRunning(pgid)) return;
  process.kill(-pgid, 'SIGKILL');
  for (const start = Date.now(); groupRunning(pgid); await pause()) {
    if (Date.now() - start > 5000) throw new Error(`Chromium's processes (group ${pgid}) did not end`);
  }
}

export class Browser {
  // Starts headless Chromium (CHROMIUM, else chromium on PATH) with a fresh profile; its own
  // messages go to the file `log`, or nowhere.
  static async launch({binary = process.env.CHROMIUM || 'chromium', log = null} = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'pippinwood-web-'));
    const args = ['--headless=new', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
                  '--no-first-run', '--no-default-browser-check', '--disable-gpu',
                  '--disable-extensions', '--disable-background-networking', '--mute-audio',
                  '--window-size=1024,768'];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    const output = log ? openSync(log, 'w') : 'ignore';
    // In a process group of its own, so that its helpers can be waited for (close).
    const child = spawn(binary, args,
                        {detached: true, stdio: ['ignore', output, output, 'pipe', 'pipe']});
    if (log) closeSync(output);
    const browser = new Browser(child, profile);
    await browser.send('Browser.getVersion');
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.buffer = Buffer.alloc(0);
    this.ended = null;  // why the browser can no longer answer, once it cannot
    child.stdio[4].on('data', (chunk) => this.receive(chunk));
    this.exited = new Promise((resolve) => child.on('close', resolve));
    child.on('error', (error) => this.end(`Chromium could not be started (${error.message})`));
    child.on('exit', (code, signal) => this.end(`Chromium ended (${signal || `status ${code}`})`));
    child.stdio[3].on('error', (error) => this.end(`Chromium's pipe failed (${error.message})`));
  }

  // Fails every command still waiting for an answer, and every later one.
  end(reason) {
    this.ended ??= reason;
    for (const {reject, method} of this.pending.values()) {
      reject(new Error(`${this.ended} before it answered ${method}`));
    }
    this.pending.clear();
  }

  receive(chunk) {
    this.buffer = Buffer.concat([this.buffer, chunk]);
    for (let end = this.buffer.indexOf(0); end >= 0; end = this.buffer.indexOf(0)) {
      const message = JSON.parse(this.buffer.subarray(0, end).toString('utf8'));
      this.buffer = this.buffer.subarray(end + 1);
      if (message.id !== undefined) {
        const waiting = this.pending.get(message.id);
        if (!waiting) continue;  // answered after its time ran out
        const {resolve, reject} = waiting;
        this.pending.delete(message.id);
        if (message.error) reject(new Error(`${message.error.message} (${message.error.code})`));
        else resolve(message.result);
      } else {
        for (const listener of this.listeners) listener(message);
      }
    }
  }

  // Sends a command; its answer comes within `timeout_ms`, or the command fails.
  send(method, params = {}, sessionId = undefined, timeout_ms = 30000) {
    if (this.ended) return Promise.reject(new Error(`${this.ended} before ${method} was sent`));
    const id = this.nextId++;
    const message = {id, method, params};
    if (sessionId) message.sessionId = sessionId;
    this.child.stdio[3].write(JSON.stringify(message) + '\0');
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.pending.delete(id);
        reject(new Error(`Chromium gave no answer to ${method} in ${timeout_ms / 1000} s`));
      }, timeout_ms);
      const settle = (settler) => (value) => {
        clearTimeout(timer);
        settler(value);
      };
      this.pending.set(id, {resolve: settle(resolve), reject: settle(reject), method});
    });
  }

  // A new tab, attached; its errors, the page's uncaught exceptions and its requests are
  // collected.
  async newPage() {
    const {targetId} = await this.send('Target.createTarget', {url: 'about:blank'});
    const {sessionId} = await this.send('Target.attachToTarget', {targetId, flatten: true});
    const page = new Page(this, sessionId);
    this.listeners.push((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.exceptionThrown') {
        page.errors.push(message.params.exceptionDetails.exception?.description ||
                         message.params.exceptionDetails.text);
      } else if (message.method === 'Runtime.consoleAPICalled' &&
                 message.params.type === 'error') {
        page.errors.push(message.params.args.map((arg) => arg.value).join(' '));
      } else if (message.method === 'Page.loadEventFired') {
        page.loads += 1;
      } else if (message.method === 'Network.requestWillBeSent') {
        page.requests.push(message.params.request.url);
      }
    });
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    await page.send('Network.enable');
    return page;
  }

  // Lets pages download files into `folder`, each under a name of its own (see download()).
  async allowDownloads(folder) {
    this.downloads = new Map();  // guid: {suggestedFilename, done}
    this.listeners.push((message) => {
      if (message.method === 'Browser.downloadWillBegin') {
        this.downloads.set(message.params.guid, {name: message.params.suggestedFilename, state: ''});
      } else if (message.method === 'Browser.downloadProgress') {
        const download = this.downloads.get(message.params.guid);
        if (download) download.state = message.params.state;
      }
    });
    this.downloadFolder = folder;
    await this.send('Browser.setDownloadBehavior',
                    {behavior: 'allowAndName', downloadPath: folder, eventsEnabled: true});
  }

  // Waits for the next download to complete: its suggested name and the path of its file.
  async download(start, timeout_ms = 15000) {
    const known = new Set(this.downloads.keys());
    await start();
    for (const begin = Date.now(); Date.now() - begin < timeout_ms;
         await new Promise((resolve) => setTimeout(resolve, 20))) {
      for (const [guid, download] of this.downloads) {
        if (known.has(guid)) continue;
        if (download.state === 'canceled') throw new Error(`the download of ${download.name} was canceled`);
        if (download.state === 'completed') return {name: download.name, path: join(this.downloadFolder, guid)};
      }
    }
    throw new Error('timed out waiting for a download');
  }

  // Ends the browser and every process it started, then removes its profile. The browser's own
  // process may end while its helpers (the storage and network services among them) still
  // write to the profile, so the profile goes only once the whole process group has ended.
  async close() {
    await Promise.race([this.send('Browser.close').catch(() => {}),
                        new Promise((resolve) => setTimeout(resolve, 5000))]);
    if (this.child.exitCode === null && this.child.signalCode === null) this.child.kill();
    await this.exited;
    if (this.child.pid !== undefined) await endProcessGroup(this.child.pid);
    rmSync(this.profile, {recursive: true, force: true});
  }
}

// Keys as the DevTools protocol types them: the key, its place and the Windows key code.
const kNamedKeys = {
  ENTER: {key: 'Enter', code: 'Enter', keyCode: 13, text: '\r'},
  ESC: {key: 'Escape', code: 'Escape', keyCode: 27},
  UP: {key: 'ArrowUp', code: 'ArrowUp', keyCode: 38},
  DOWN: {key: 'ArrowDown', code: 'ArrowDown', keyCode: 40},
  LEFT: {key: 'ArrowLeft', code: 'ArrowLeft', keyCode: 37},
  RIGHT: {key: 'ArrowRight', code: 'ArrowRight', keyCode: 39},
  BACKSPACE: {key: 'Backspace', code: 'Backspace', keyCode: 8},
  // The keypad's 8 without Num Lock: the up arrow, on the keypad.
  KEYPAD8: {key: 'ArrowUp', code: 'Numpad8', keyCode: 38},
  F11: {key: 'F11', code: 'F11', keyCode: 122},
  ALTJ: {key: 'j', code: 'KeyJ', keyCode: 74, modifiers: 1},
};

function characterKey(c) {
  if (/[a-z]/.test(c)) return {key: c, code: 'Key' + c.toUpperCase(), keyCode: c.charCodeAt(0) - 32, text: c};
  if (/[A-Z]/.test(c)) return {key: c, code: 'Key' + c, keyCode: c.charCodeAt(0), text: c, modifiers: 8};
  if (/[0-9]/.test(c)) return {key: c, code: 'Digit' + c, keyCode: c.charCodeAt(0), text: c};
  if (c === ' ') return {key: ' ', code: 'Space', keyCode: 32, text: ' '};
  throw new Error(`no key for ${JSON.stringify(c)}`);
}

export class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.errors = [];
    this.loads = 0;
    this.requests = [];  // every URL the page has asked for
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  async evaluate(expression) {
    const {result, exceptionDetails} = await this.send('Runtime.evaluate',
        {expression, returnByValue: true, awaitPromise: true});
    if (exceptionDetails) throw new Error(exceptionDetails.exception?.description || exceptionDetails.text);
    return result.value;
  }

  async navigate(url) {
    const loads = this.loads;
    await this.send('Page.navigate', {url});
    await this.waitFor(async () => this.loads > loads, `the page at ${url} to load`);
  }

  async reload() {
    const loads = this.loads;
    await this.send('Page.reload');
    await this.waitFor(async () => this.loads > loads, 'the page to load again');
  }

  // Polls `condition` every 20 ms until it holds; fails after `timeout_ms`.
  async waitFor(condition, what, timeout_ms = 15000) {
    const start = Date.now();
    for (;;) {
      const value = await condition();
      if (value) return value;
      if (this.errors.length) throw new Error(`page error while waiting for ${what}: ${this.errors.join('; ')}`);
      if (Date.now() - start > timeout_ms) throw new Error(`timed out waiting for ${what}`);
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  }

  // The text screen, one string per row (rows counted from 1: row(r)).
  async screenRows() {
    const text = await this.evaluate(
        "typeof Module === 'object' && Module._web_screen_text ? " +
        'Module.UTF8ToString(Module._web_screen_text()) : ""');
    return text.split('\n');
  }

  // The text at row, column (from 1) of the given length, as the screen shows it.
  async textAt(row, column, length) {
    const rows = await this.screenRows();
    return Array.from(rows[row - 1] || '').slice(column - 1, column - 1 + length).join('');
  }

  async waitForText(row, column, text, timeout_ms) {
    const length = Array.from(text).length;
    let seen = '';
    try {
      await this.waitFor(async () => (seen = await this.textAt(row, column, length)) === text,
                         `"${text}" at ${row},${column}`, timeout_ms);
    } catch (error) {
      throw new Error(`${error.message}; the screen shows "${seen}" there:\n` +
                      (await this.screenRows()).join('\n'));
    }
  }

  // The composed picture's pixels (640x400, 0xRRGGBB each), or null before the first one.
  async framePixels() {
    const pixels = await this.evaluate(`(() => {
      const frame = typeof Module === 'object' && Module.frameCanvas;
      if (!frame || !frame.width) return null;
      const data = frame.getContext('2d').getImageData(0, 0, frame.width, frame.height).data;
      const out = new Array(frame.width * frame.height);
      for (let i = 0; i < out.length; ++i) out[i] = (data[4*i] << 16) | (data[4*i+1] << 8) | data[4*i+2];
      return {width: frame.width, height: frame.height, pixels: out};
    })()`);
    return pixels;
  }

  async press(name) {
    const spec = kNamedKeys[name] || characterKey(name);
    const base = {key: spec.key, code: spec.code, windowsVirtualKeyCode: spec.keyCode,
                  modifiers: spec.modifiers || 0};
    await this.send('Input.dispatchKeyEvent', {type: spec.text ? 'keyDown' : 'rawKeyDown', ...base,
                                               ...(spec.text ? {text: spec.text} : {})});
    await this.send('Input.dispatchKeyEvent', {type: 'keyUp', ...base});
  }

  async keys(...names) {
    for (const name of names) await this.press(name);
  }

  async type(text) {
    for (const c of text) await this.press(c);
  }

  async screenshot(file) {
    const {data} = await this.send('Page.captureScreenshot', {format: 'png'});
    writeFileSync(file, Buffer.from(data, 'base64'));
  }

  // The middle of the element `selector`, in the page's CSS pixels.
  async middleOf(selector) {
    const box = await this.evaluate(`(() => {
      const box = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
      return {x: box.x + box.width / 2, y: box.y + box.height / 2};
    })()`);
    return box;
  }

  // A touch screen of `width` x `height` CSS pixels, a finger its only pointer, and no keyboard
  // until a key is pressed.
  async emulateTouchScreen(width, height) {
    await this.send('Emulation.setDeviceMetricsOverride',
                    {width, height, deviceScaleFactor: 1, mobile: true});
    await this.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 1});
  }

  // A finger put down on the page at (x, y) (CSS pixels), moved there, or lifted.
  async fingerDown(x, y) {
    await this.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]});
  }
  async fingerMove(x, y) {
    await this.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [{x, y}]});
  }
  async fingerUp() {
    await this.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  }

  // A finger put down at (x, y) and drawn `dy` CSS pixels down (up where negative) in ten moves,
  // then lifted: a swipe.
  async swipe(x, y, dy) {
    await this.fingerDown(x, y);
    for (let step = 1; step <= 10; ++step) await this.fingerMove(x, y + dy * step / 10);
    await this.fingerUp();
  }

  // A tap at (x, y), the finger held `hold_ms` before it is lifted.
  async tap(x, y, hold_ms = 0) {
    await this.fingerDown(x, y);
    if (hold_ms > 0) await new Promise((resolve) => setTimeout(resolve, hold_ms));
    await this.fingerUp();
  }

  // A click of the mouse's left button on the element, as a person makes it.
  async click(selector) {
    const {x, y} = await this.middleOf(selector);
    for (const type of ['mousePressed', 'mouseReleased']) {
      await this.send('Input.dispatchMouseEvent', {type, x, y, button: 'left', clickCount: 1});
    }
  }

  // Chooses files (paths on this computer) in the file input `selector`, as its picker would.
  async chooseFiles(selector, files) {
    const {result} = await this.send('Runtime.evaluate',
                                     {expression: `document.querySelector(${JSON.stringify(selector)})`});
    await this.send('DOM.setFileInputFiles', {files, objectId: result.objectId});
  }

  // Drags files (paths on this computer) onto the element `selector` and drops them there.
  async dropFiles(selector, files) {
    const {x, y} = await this.middleOf(selector);
    const data = {items: [], files, dragOperationsMask: 1};
    for (const type of ['dragEnter', 'dragOver', 'drop']) {
      await this.send('Input.dispatchDragEvent', {type, x, y, data});
    }
  }
}
