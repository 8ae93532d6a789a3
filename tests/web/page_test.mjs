// The web page in headless Chromium: both programs start on the title screen's house, F11 switches
// full screen without reaching the program, math-tutor's picture sits where the window puts it
// on two sizes of page and goes through its menus (the keypad's up arrow too) into an addition
// answered right, arts-tutor's SPELLING asks a word of the default lists, and a word added in the
// editor is still there after a reload, while one the browser's storage refused is not; two tabs
// keep off a file the other edits and keep each other's saves, and without storage the editor
// saves in memory. A gamepad's two axes steer DRAW's pen, read once a frame while DRAW waits, and
// an entry field's cursor blinks twice a second. On a touch screen with no keyboard, taps and the
// on-screen keys take math-tutor into an addition answered right and back, and a finger draws in
// DRAW and steers SPIDER WEBS; on a small phone the keys scroll by a swipe that gives no key.
// Nothing is fetched from outside the page's folder.
// Usage: node tests/web/page_test.mjs PAGE_FOLDER SOURCE_DIR [CHROMIUM_LOG]
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {Browser, serveFolder} from '../../tools/web/devtools.mjs';

// The page's own zip library, as npm ci installed it for the build.
const fflate = createRequire(import.meta.url)('../../web/node_modules/fflate');

const [pageFolder, sourceDir, chromiumLog] = process.argv.slice(2);
const houseRows = readFileSync(join(sourceDir, 'tests/console/data/title-house.txt'), 'utf8')
                      .split('\n').slice(0, 101);
// The title screen: background 1 (blue), palette 1 (cyan, magenta, white).
const kTitleColours = [0x0000AA, 0x55FFFF, 0xFF55FF, 0xFFFFFF];
const kBlue = 0x0000AA;
const kRed = 0xAA0000;
const kCyan = 0x55FFFF;
const kMagenta = 0xAA00AA;
const kLightGrey = 0xAAAAAA;

// The default words of a spelling level: fixed records of `length` letters.
function defaultWords(file, length) {
  const text = readFileSync(join(sourceDir, 'data/words', file), 'latin1');
  const words = [];
  for (let at = 0; at + length <= text.length; at += length) words.push(text.slice(at, at + length));
  return words;
}

// The house of the title screen, graphics pixels x 20-120, y 0-100, each shown as 2x2 pixels
// of the picture; the mismatches, at most a few.
function houseMismatches(frame) {
  const wrong = [];
  for (let y = 0; y <= 100; ++y) {
    for (let x = 20; x <= 120; ++x) {
      if (x === 120 && y >= 80 && y <= 95) continue;  // the first letter of the title text
      const expected = kTitleColours[Number(houseRows[y][x - 20])];
      const shown = frame.pixels[2 * y * frame.width + 2 * x];
      if (shown !== expected && wrong.length < 5) {
        wrong.push(`x=${x} y=${y}: ${shown.toString(16)} not ${expected.toString(16)}`);
      }
    }
  }
  return wrong;
}

async function expectTitleHouse(page) {
  let wrong = ['no picture'];
  try {
    await page.waitFor(async () => {
      const frame = await page.framePixels();
      wrong = frame ? houseMismatches(frame) : ['no picture'];
      return wrong.length === 0;
    }, 'the title screen\'s house');
  } catch (error) {
    throw new Error(`${error.message}: ${wrong.join(', ')}`);
  }
}

// The colours of the text cell at row, column (from 1) of a 40-column screen: 16x16 pixels.
function cellColours(frame, row, column) {
  const colours = new Set();
  for (let y = (row - 1) * 16; y < row * 16; ++y) {
    for (let x = (column - 1) * 16; x < column * 16; ++x) colours.add(frame.pixels[y * frame.width + x]);
  }
  return colours;
}

// The row of math-tutor's main menu item that the picture shows highlighted, white on blue, while
// the other items of rows 7 to 10 show white on red; 0 when the picture does not show the menu so
// (the screen before it, where the text is already the menu's but the picture is not yet).
async function highlightedMenuRow(page) {
  const frame = await page.framePixels();
  let highlightedRow = 0;
  for (let row = 7; row <= 10; ++row) {
    const colours = cellColours(frame, row, 8);
    if (colours.has(kBlue) === colours.has(kRed)) return 0;
    if (colours.has(kBlue)) {
      if (highlightedRow) return 0;
      highlightedRow = row;
    }
  }
  return highlightedRow;
}

// Whether the level menu's item in that row is highlighted: magenta on another colour than the
// light grey of the others.
async function levelHighlighted(page, row) {
  const colours = cellColours(await page.framePixels(), row, 17);
  return colours.size === 2 && colours.has(kMagenta) && !colours.has(kLightGrey);
}

// The picture as the page shows it: a canvas that holds the composed frame enlarged by whole
// numbers, pixel for pixel, after every change that was drawn into it; the browser then fits the
// canvas to the screen. The first pixel that differs, if any.
async function expectShownAsFrame(page, what) {
  const difference = await page.evaluate(`(() => {
    const frame = Module.frameCanvas;
    const shown = Module.canvas;
    const timesX = shown.width / frame.width;
    const timesY = shown.height / frame.height;
    if (!Number.isInteger(timesX) || !Number.isInteger(timesY) || timesX < 1 || timesY < 1) {
      return 'a canvas of ' + shown.width + 'x' + shown.height + ' for a frame of ' + frame.width +
             'x' + frame.height;
    }
    const source = frame.getContext('2d').getImageData(0, 0, frame.width, frame.height).data;
    const target = shown.getContext('2d').getImageData(0, 0, shown.width, shown.height).data;
    for (let y = 0; y < shown.height; ++y) {
      for (let x = 0; x < shown.width; ++x) {
        const at = 4 * (y * shown.width + x);
        const from = 4 * (Math.floor(y / timesY) * frame.width + Math.floor(x / timesX));
        for (let c = 0; c < 3; ++c) {
          if (target[at + c] !== source[from + c]) return 'pixel ' + x + ',' + y + ' of ' + timesX + 'x' + timesY;
        }
      }
    }
    return '';
  })()`);
  assert.equal(difference, '', `the shown picture is not the frame enlarged (${what}): ${difference}`);
}

// Where the page puts the picture, in CSS pixels at one device pixel each, as the window does:
// the largest 4:3 screen, centred, with a border of 1/22 of its width and of its height on every
// side.
async function expectPictureRect(page, expected, what) {
  const rect = await page.evaluate(`(() => {
    const box = Module.canvas.getBoundingClientRect();
    return [box.x, box.y, box.width, box.height];
  })()`);
  assert.deepEqual(rect, expected, `the picture's x, y, width and height (${what})`);
}

async function fullscreen(page) {
  return page.evaluate('document.fullscreenElement !== null');
}

// A page of `width` x `height` CSS pixels at one device pixel each.
async function setViewport(page, width, height) {
  await page.send('Emulation.setDeviceMetricsOverride', {width, height, deviceScaleFactor: 1, mobile: false});
}

// A problem of ADDITION's level 1, once its screen is whole: an addition or a subtraction, with
// its right answer.
async function levelOneProblem(page) {
  await page.waitForText(23, 1, '─    Count stars that do not blink     ─');
  const top = Number((await page.textAt(5, 9, 3)).trim());
  const operator = await page.textAt(8, 7, 1);
  const bottom = Number((await page.textAt(8, 10, 2)).trim());
  assert.ok(operator === '+' || operator === '-', `operator "${operator}"`);
  const added = operator === '+';
  return {added, answer: String(added ? top + bottom : top - bottom)};
}

async function mathTutor(browser, url) {
  const page = await browser.newPage();
  // A 1440x1080 screen in the middle, its border 65 pixels across and 49 down: the picture's
  // rectangle is 1310x982, and the canvas is the frame doubled both ways.
  await setViewport(page, 1920, 1080);
  await page.navigate(url + '#math-tutor');
  await expectTitleHouse(page);
  await expectPictureRect(page, [305, 49, 1310, 982], 'a page of 1920x1080');
  // F11 switches full screen on and off; the program does not see it (the title screen would go
  // on at any key).
  await page.keys('F11');
  await page.waitFor(() => fullscreen(page), 'full screen after F11');
  await page.keys('F11');
  await page.waitFor(async () => !(await fullscreen(page)), 'the page back from full screen');
  await page.keys('ENTER');
  await page.waitForText(23, 28, 'Press any key to continue');
  await page.keys('ENTER');
  await page.waitForText(2, 4, '╔═══════════Main Menu═══════════╗');
  // The picture shows the menu a frame after the program drew it; until then it shows the notice,
  // blue where the menu's items stand. The menu opens on END.
  await page.waitFor(async () => (await highlightedMenuRow(page)) === 10,
                     'the main menu shown, END highlighted');
  // The keypad's 8 without Num Lock is the up arrow: from END to ALGEBRA.
  await page.keys('KEYPAD8');
  await page.waitFor(async () => (await highlightedMenuRow(page)) === 9,
                     'ALGEBRA highlighted after keypad 8, END no longer');
  await expectShownAsFrame(page, 'the highlight moved, doubled');
  // A smaller page: the canvas at the frame's own size, drawn anew; a change then goes on as one.
  await setViewport(page, 1024, 768);
  await page.waitFor(async () => page.evaluate('Module.canvas.width === 640'), 'the canvas made smaller');
  // The whole page is the screen, its border 47 pixels across and 35 down.
  await expectPictureRect(page, [47, 35, 930, 698], 'a page of 1024x768');
  await expectShownAsFrame(page, 'the page made smaller');
  await page.keys('DOWN');
  await page.waitFor(async () => (await highlightedMenuRow(page)) === 10,
                     'END highlighted after down');
  await expectShownAsFrame(page, 'the highlight moved back');
  await page.keys('UP');
  await page.waitFor(async () => (await highlightedMenuRow(page)) === 9,
                     'ALGEBRA highlighted again');
  await page.keys('UP', 'UP', 'ENTER');
  await page.waitForText(10, 17, 'LEVEL 1');
  await page.keys('DOWN', 'ENTER');
  // Problems of level 1 are additions or subtractions: each is answered right until an addition
  // has been; every right answer shows the RIGHT box and adds 10 to the score.
  for (let score = 10, added = false; !added; score += 10) {
    await page.waitForText(10, 7, '=   ');
    const problem = await levelOneProblem(page);
    added = problem.added;
    await page.type(problem.answer);
    await page.keys('ENTER');
    await page.waitForText(14, 17, '┌─────┐');
    await page.waitForText(15, 17, '│RIGHT│');
    await page.waitForText(16, 17, '└─────┘');
    await page.waitFor(async () => (await page.textAt(19, 1, 40)).includes(`SCORE - ${score} `),
                       `SCORE - ${score}`).catch(async (error) => {
      throw new Error(`${error.message}:\n${(await page.screenRows()).join('\n')}`);
    });
    // The next problem comes after the reward tune, without the box.
    if (!added) {
      await page.waitFor(async () => (await page.textAt(15, 17, 7)) !== '│RIGHT│',
                         'the next problem');
    }
  }
  await page.screenshot(join(pageFolder, '..', 'math-tutor-right.png'));
  assert.deepEqual(page.errors, []);
  expectOwnFilesOnly(page, url);
}

async function artsTutor(browser, url) {
  const page = await browser.newPage();
  await page.navigate(url + '#arts-tutor');
  await expectTitleHouse(page);
  await page.keys('ENTER', 'ENTER');
  // SPELLING at level 4: a word of the default list of six-letter words.
  await page.keys('UP', 'UP', 'ENTER');
  await page.waitForText(9, 18, 'Level Menu');
  await page.keys('UP', 'ENTER');
  await page.waitForText(6, 13, 'Here\'s the word');
  const word = (await page.textAt(8, 17, 6)).trim();
  assert.ok(defaultWords('spell_4.dat', 6).includes(word), `"${word}" is a default word`);
  await page.waitForText(6, 14, 'Now spell it!');
  await page.type(word);
  await page.keys('ENTER');
  await page.waitForText(15, 17, '│RIGHT│');
  await page.waitForText(19, 2, '│SCORE - 10  │');
  await page.screenshot(join(pageFolder, '..', 'arts-tutor-right.png'));

  // The level 2 word file in the editor: the default words, then one added, kept on reload.
  const level2 = defaultWords('spell_2.dat', 4);
  const added = 'yarn';
  assert.ok(!level2.includes(added));
  const openAddWords = async () => {
    await expectTitleHouse(page);
    await page.keys('ENTER', 'ENTER', 'ALTJ', 'DOWN', 'DOWN', 'ENTER');
    await page.waitForText(10, 15, 'ADD WORDS');
    await page.keys('UP', 'UP', 'ENTER');
    await page.waitForText(6, 1, 'Enter new word, enter s to stop. ');
  };
  await page.reload();
  await openAddWords();
  await page.waitForText(4, 1, ` ${level2.length} ${level2[level2.length - 1]}  `);
  await page.type(added);
  await page.keys('ENTER');
  await page.waitForText(4, 1, ` ${level2.length + 1} ${added}  `);
  await page.type('s');
  await page.keys('ENTER');
  await page.waitForText(10, 15, 'ADD WORDS');
  await page.reload();
  await openAddWords();
  await page.waitForText(4, 1, ` ${level2.length + 1} ${added}  `);

  // The browser's storage refusing to store: error 61, and the file as it was after a reload.
  await page.evaluate(`IDBObjectStore.prototype.put = () => {
    throw new DOMException('The storage is full', 'QuotaExceededError');
  }`);
  await page.type('zest');
  await page.keys('ENTER');
  await page.waitForText(12, 17, 'ERROR');
  await page.waitForText(13, 18, '61');
  await page.reload();
  await openAddWords();
  await page.waitForText(4, 1, ` ${level2.length + 1} ${added}  `);
  assert.deepEqual(page.errors, []);
  expectOwnFilesOnly(page, url);
}

// Two tabs of the page share one word folder in the browser's storage: while one edits a file
// the other is kept off it, and each save keeps what the other tab saved, in that file and in
// every other.
async function artsTutorInTwoTabs(browser, url, scratch) {
  const openEditorMenu = async (page) => {
    await expectTitleHouse(page);
    await page.keys('ENTER', 'ENTER', 'ALTJ');
    await page.waitForText(4, 11, 'Choose an option.');
  };
  const openLevel3 = async (page) => {
    await page.keys('DOWN', 'DOWN', 'DOWN', 'ENTER');
    await page.waitForText(10, 15, 'ADD WORDS');
  };
  const openNounAdd = async (page) => {
    await page.keys('UP', 'UP', 'UP', 'UP', 'UP', 'UP', 'ENTER');
    await page.waitForText(10, 18, 'Add');
    await page.keys('DOWN', 'ENTER');
    await page.waitForText(6, 1, 'Enter new word or s to stop. ');
  };
  const lastNoun = async (page) => (await page.textAt(4, 1, 40)).trim();

  const first = await browser.newPage();
  await first.navigate(url + '#arts-tutor');
  await openEditorMenu(first);
  const second = await browser.newPage();
  await second.navigate(url + '#arts-tutor');
  await openEditorMenu(second);

  // The first tab holds the level 3 spelling file; the second is told so and keeps off it.
  await openLevel3(first);
  await second.keys('DOWN', 'DOWN', 'DOWN', 'ENTER');
  await second.waitForText(10, 1, 'This file is being changed elsewhere.');
  await second.waitForText(11, 1, 'Try again later.');
  await second.waitForText(4, 11, 'Choose an option.');

  await first.keys('UP', 'UP', 'ENTER');
  await first.waitForText(6, 1, 'Enter new word, enter s to stop. ');
  const count = Number((await first.textAt(4, 1, 8)).trim().split(' ')[0]);
  await first.type('plums');
  await first.keys('ENTER');
  await first.waitForText(4, 1, ` ${count + 1} plums  `);
  await first.type('s');
  await first.keys('ENTER');
  await first.waitForText(10, 15, 'ADD WORDS');
  await first.keys('ESC');
  await first.waitForText(4, 11, 'Choose an option.');

  // The second tab saves the nouns, then finds the first tab's word in the spelling file.
  await openNounAdd(second);
  await second.type('zebra');
  await second.keys('ENTER');
  await second.waitFor(async () => (await lastNoun(second)).endsWith('= zebra'), 'zebra added');
  const nouns = await lastNoun(second);
  await second.type('s');
  await second.keys('ENTER');
  await second.waitForText(10, 18, 'Add');
  await second.keys('ESC');
  await second.waitForText(4, 11, 'Choose an option.');
  await openLevel3(second);
  await second.keys('UP', 'UP', 'ENTER');
  await second.waitForText(4, 1, ` ${count + 1} plums  `);
  await second.type('s');
  await second.keys('ENTER', 'ESC');
  await second.waitForText(4, 11, 'Choose an option.');

  // Save word files in the first tab gives the files as stored, the second tab's nouns too.
  await browser.allowDownloads(scratch);
  await saveWordFiles(browser, first);

  // The storage holds both: the nouns' save kept the spelling word.
  await first.reload();
  await openEditorMenu(first);
  await openLevel3(first);
  await first.keys('UP', 'UP', 'ENTER');
  await first.waitForText(4, 1, ` ${count + 1} plums  `);
  await first.type('s');
  await first.keys('ENTER', 'ESC');
  await first.waitForText(4, 11, 'Choose an option.');
  await openNounAdd(first);
  assert.equal(await lastNoun(first), nouns);
  await first.type('s');
  await first.keys('ENTER', 'ESC');  // the tab lets go of the file
  await first.waitForText(4, 11, 'Choose an option.');
  assert.deepEqual(first.errors, []);
  assert.deepEqual(second.errors, []);
}

// Nothing but the page's own folder is fetched.
function expectOwnFilesOnly(page, url) {
  const others = page.requests.filter((request) => !request.startsWith(url) &&
                                                   request !== 'about:blank');
  assert.deepEqual(others, [], 'requests outside the page\'s folder');
}

// A browser that keeps no storage for the page: the editor saves into the page's memory, with no
// error.
async function artsTutorWithoutStorage(browser, url) {
  const page = await browser.newPage();
  await page.send('Page.addScriptToEvaluateOnNewDocument', {source: 'delete window.indexedDB;'});
  await page.navigate(url + '#arts-tutor');
  await expectTitleHouse(page);
  await page.keys('ENTER', 'ENTER', 'ALTJ', 'DOWN', 'DOWN', 'ENTER');
  await page.waitForText(10, 15, 'ADD WORDS');
  await page.keys('UP', 'UP', 'ENTER');
  const level2 = defaultWords('spell_2.dat', 4);
  await page.waitForText(4, 1, ` ${level2.length} ${level2[level2.length - 1]}  `);
  await page.type('yarn');
  await page.keys('ENTER');
  await page.waitForText(4, 1, ` ${level2.length + 1} yarn  `);
  await page.waitForText(6, 1, 'Enter new word, enter s to stop. ');
  assert.deepEqual(page.errors, []);
}

// The page's clock and timers in the browser's virtual time: they stand still until the test lets
// a span of time pass, so that the page's pace is checked without waiting for real time. A tab
// stays in virtual time until it is closed.
async function pauseTime(page) {
  await page.send('Emulation.setVirtualTimePolicy', {policy: 'pause'});
}

async function passTime(page, ms) {
  const listeners = page.browser.listeners;
  let listener = null;
  const expired = new Promise((resolve) => {
    listener = (message) => {
      if (message.sessionId === page.sessionId &&
          message.method === 'Emulation.virtualTimeBudgetExpired') resolve();
    };
    listeners.push(listener);
  });
  await page.send('Emulation.setVirtualTimePolicy', {policy: 'advance', budget: ms});
  await expired;
  listeners.splice(listeners.indexOf(listener), 1);
}

// A gamepad through the browser's Gamepad API, its axes set by the test: DRAW's pen goes where
// the stick points, x from the pad's axis 0 and y from its axis 1.
async function artsTutorWithGamepad(browser, url) {
  const page = await browser.newPage();
  await page.send('Page.addScriptToEvaluateOnNewDocument', {source: `
    window.testGamepad = {id: 'test pad', index: 0, connected: true, axes: [0, 0], buttons: []};
    Navigator.prototype.getGamepads = () => [window.testGamepad, null, null, null];`});
  await page.navigate(url + '#arts-tutor');
  await expectTitleHouse(page);
  await page.keys('ENTER', 'ENTER', 'UP', 'UP', 'UP', 'ENTER');
  await page.waitForText(9, 13, '╔═══Art Menu═══╗');
  await page.keys('DOWN', 'ENTER');
  // The canvas is graphics x 0-319, y 0-170 for the stick's 0-104; the pen starts in the middle
  // (160, 85) and draws in cyan on blue. The frame shows each graphics pixel as 2x2.
  const graphicsPixel = (frame, x, y) => frame.pixels[2 * y * frame.width + 2 * x];
  const cyanRun = (frame, points) => points.every(([x, y]) => graphicsPixel(frame, x, y) === kCyan);
  const range = (first, last) => Array.from({length: last - first + 1}, (_, i) => first + i);
  await page.waitFor(async () => graphicsPixel(await page.framePixels(), 160, 85) === kCyan,
                     'the pen in the middle of the canvas');
  // Full right on axis 0: a line along the middle row to the right edge.
  await page.evaluate('window.testGamepad.axes = [1, 0]');
  await page.waitFor(async () => cyanRun(await page.framePixels(), range(161, 319).map((x) => [x, 85])),
                     'a line from the middle to the right edge');
  // Then full down on axis 1 as well: down the right edge to the bottom.
  await page.evaluate('window.testGamepad.axes = [1, 1]');
  await page.waitFor(async () => cyanRun(await page.framePixels(), range(86, 170).map((y) => [319, y])),
                     'a line down the right edge');
  const frame = await page.framePixels();
  assert.notEqual(graphicsPixel(frame, 160, 120), kCyan, 'nothing drawn below the middle');
  // While DRAW waits for a key the page reads the gamepad once a frame, as the window reads its
  // controller, where no event would wake a longer wait: each move shows within a few frames.
  // After the first move the pen is drawn, and a page that read the stick only when its wait for
  // a key ended would not read it again for a second.
  await pauseTime(page);
  await page.evaluate('window.testGamepad.axes = [-1, 1]');
  await passTime(page, 100);
  assert.ok(cyanRun(await page.framePixels(), range(0, 318).map((x) => [x, 170])),
            'a line along the bottom edge 0.1 s after the move');
  await page.evaluate('window.testGamepad.axes = [-1, -1]');
  await passTime(page, 100);
  assert.ok(cyanRun(await page.framePixels(), range(0, 169).map((y) => [0, y])),
            'a line up the left edge 0.1 s after the next move');
  assert.deepEqual(page.errors, []);
  await page.send('Page.close');
}

// A digest of the composed picture's pixels: the same picture, the same number.
async function pictureDigest(page) {
  return page.evaluate(`(() => {
    const frame = Module.frameCanvas;
    const data = frame.getContext('2d').getImageData(0, 0, frame.width, frame.height).data;
    let digest = 0;
    for (let i = 0; i < data.length; ++i) digest = (Math.imul(digest, 31) + data[i]) | 0;
    return digest;
  })()`);
}

// The cursor of an entry field blinks as in the window: shown for the first half of every half
// second. In virtual time, a picture every 0.05 s for 1.5 s: two pictures that take turns, each
// for five in a row (one more or less where a turn falls just by a picture's time).
async function cursorBlinking(browser, url) {
  const page = await browser.newPage();
  await page.navigate(url + '#arts-tutor');
  await expectTitleHouse(page);
  await page.keys('ENTER', 'ENTER', 'UP', 'UP', 'ENTER');
  await page.waitForText(9, 18, 'Level Menu');
  await page.keys('UP', 'ENTER');
  await page.waitForText(6, 14, 'Now spell it!');
  await pauseTime(page);
  await passTime(page, 100);
  const pictures = [];
  for (let step = 0; step < 30; ++step) {
    await passTime(page, 50);
    pictures.push(await pictureDigest(page));
  }
  const runs = [];
  for (const picture of pictures) {
    if (runs.length && runs[runs.length - 1].picture === picture) runs[runs.length - 1].length += 1;
    else runs.push({picture, length: 1});
  }
  const lengths = runs.map((run) => run.length);
  assert.equal(new Set(pictures).size, 2, `two pictures, the cursor shown and hidden: ${lengths}`);
  const whole = lengths.slice(1, -1);  // the first and the last run may be cut short
  assert.ok(whole.length >= 4 && whole.every((length) => length >= 4 && length <= 6),
            `a turn every 0.25 s: runs of ${lengths} pictures`);
  assert.deepEqual(page.errors, []);
  await page.send('Page.close');
}

// The word files the browser's storage holds for the page, {name: bytes}.
async function storedFiles(page) {
  const files = await page.evaluate(`new Promise((resolve, reject) => {
    const request = indexedDB.open('/words');
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const files = {};
      const cursor = request.result.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        const entry = cursor.result;
        if (!entry) {
          request.result.close();
          resolve(files);
          return;
        }
        if (entry.value.contents) files[entry.key.replace('/words/', '')] = Array.from(entry.value.contents);
        entry.continue();
      };
    };
  })`);
  return Object.fromEntries(Object.entries(files).map(([name, bytes]) => [name, Buffer.from(bytes)]));
}

const kWordFiles = ['adject1.dat', 'adverb1.dat', 'noun1.dat', 'sentence.dat', 'spell_1.dat',
                    'spell_2.dat', 'spell_3.dat', 'spell_4.dat', 'verb1.dat', 'verb2.dat'];

// Save word files: the download, a zip of the ten word files as the browser's storage holds them.
async function saveWordFiles(browser, page) {
  const download = await browser.download(() => page.click('#save-words'));
  assert.equal(download.name, 'pippinwood-words.zip');
  const entries = fflate.unzipSync(readFileSync(download.path));
  const stored = await storedFiles(page);
  assert.deepEqual(Object.keys(entries).sort(), kWordFiles);
  assert.deepEqual(Object.keys(stored).sort(), kWordFiles);
  for (const name of kWordFiles) {
    assert.ok(Buffer.from(entries[name]).equals(stored[name]), `${name} byte for byte`);
  }
  return entries;
}

// arts-tutor's word files out of the page and back: Save word files gives the stored files byte
// for byte; Load word files of an edited copy replaces them, and the drill asks the new word; a
// refused file, picked or dropped, changes nothing; a file open in the editor is not loaded. On
// a site of its own, where no tab of the other tests has an editor open.
async function artsTutorWordFiles(browser, url, scratch) {
  const site = await serveFolder(pageFolder);
  try {
    await wordFilesInAndOut(browser, site.url, scratch);
  } finally {
    site.stop();
  }
}

async function wordFilesInAndOut(browser, url, scratch) {
  await browser.allowDownloads(scratch);
  const page = await browser.newPage();
  await page.navigate(url + '#arts-tutor');
  await expectTitleHouse(page);
  await page.waitFor(async () => page.evaluate("!document.getElementById('save-words').disabled"),
                     'Save word files to be ready');
  const saved = await saveWordFiles(browser, page);
  const message = () => page.evaluate("document.getElementById('word-files-message').textContent");
  const waitForMessage = async (start) => {
    let shown = '';
    await page.waitFor(async () => (shown = await message()).startsWith(start), `"${start}..."`)
              .catch((error) => {
                throw new Error(`${error.message}; the message is "${shown}"`);
              });
    return shown;
  };

  // An edited copy: level 1 holds one word.
  const edited = {...saved, 'spell_1.dat': new TextEncoder().encode('owl')};
  const editedZip = join(scratch, 'class-3b.zip');
  writeFileSync(editedZip, fflate.zipSync(edited));
  await page.chooseFiles('#word-file-picker', [editedZip]);
  assert.equal(await waitForMessage('Loaded'), `Loaded ${kWordFiles.join(', ')}.`);
  const loaded = await storedFiles(page);
  assert.equal(loaded['spell_1.dat'].toString('latin1'), 'owl');
  for (const name of kWordFiles.filter((name) => name !== 'spell_1.dat')) {
    assert.ok(loaded[name].equals(Buffer.from(saved[name])), `${name} as it was`);
  }

  // Refused: a zip with another file in it, dropped on the page; a word file over 1 MB, picked.
  const refusedZip = join(scratch, 'refused.zip');
  writeFileSync(refusedZip, fflate.zipSync({'spell_1.dat': new TextEncoder().encode('cat'),
                                            'notes.txt': new TextEncoder().encode('hello')}));
  await page.dropFiles('#screen', [refusedZip]);
  assert.match(await waitForMessage('Nothing was loaded'),
               /^Nothing was loaded: "notes.txt" in "refused.zip" is not a word file/);
  const tooLarge = join(scratch, 'noun1.dat');
  writeFileSync(tooLarge, Buffer.alloc(1024 * 1024 + 1, 0x61));
  await page.evaluate("document.getElementById('word-files-message').textContent = ''");
  await page.chooseFiles('#word-file-picker', [tooLarge]);
  assert.equal(await waitForMessage('Nothing was loaded'),
               'Nothing was loaded: "noun1.dat" is larger than 1 MB.');
  assert.deepEqual(await storedFiles(page), loaded, 'nothing stored changed');
  // On a phone held upright the message is shown whole, below the picture.
  await setViewport(page, 390, 844);
  await page.waitFor(async () => page.evaluate(`(() => {
    const message = document.getElementById('word-files-message');
    const box = message.getBoundingClientRect();
    return message.scrollWidth <= message.clientWidth && message.scrollHeight <= message.clientHeight &&
           box.left >= 0 && box.right <= innerWidth && box.bottom <= innerHeight &&
           document.getElementById('screen').getBoundingClientRect().bottom <= box.top;
  })()`), 'the whole message below the picture on a phone');
  await page.send('Emulation.clearDeviceMetricsOverride');

  // SPELLING at level 1 asks the one word loaded; after a reload it is still there.
  const spellLevel1 = async () => {
    await page.keys('ENTER', 'ENTER', 'UP', 'UP', 'ENTER');
    await page.waitForText(9, 18, 'Level Menu');
    await page.keys('DOWN', 'ENTER');
    await page.waitForText(6, 13, 'Here\'s the word');
    assert.equal((await page.textAt(8, 17, 6)).trim(), 'owl');
  };
  await spellLevel1();
  await page.reload();
  await expectTitleHouse(page);
  await spellLevel1();

  // A file open in the word editor is not loaded (the editor's save would undo it); once the
  // editor is left it is.
  await page.reload();
  await expectTitleHouse(page);
  await page.keys('ENTER', 'ENTER', 'ALTJ');
  await page.waitForText(4, 11, 'Choose an option.');
  await page.keys('UP', 'UP', 'UP', 'UP', 'UP', 'UP', 'ENTER');  // NOUN FILES
  await page.waitForText(10, 18, 'Add');
  await page.keys('UP', 'UP', 'ENTER');
  await page.waitForText(6, 1, 'Enter new word or s to stop.');
  const classNouns = join(scratch, 'class-nouns', 'noun1.dat');
  mkdirSync(dirname(classNouns));
  writeFileSync(classNouns, '"zebra"\r\n');
  await page.evaluate("document.getElementById('word-files-message').textContent = ''");
  await page.chooseFiles('#word-file-picker', [classNouns]);
  assert.equal(await waitForMessage('Nothing was loaded'),
               'Nothing was loaded: "noun1.dat" is open in the word editor.');
  await page.evaluate("document.getElementById('screen').focus()");
  await page.type('walrus');
  await page.keys('ENTER');
  await page.type('s');
  await page.keys('ENTER');
  await page.waitForText(10, 18, 'Add');
  const nouns = (await storedFiles(page))['noun1.dat'].toString('latin1');
  assert.ok(nouns.endsWith('"walrus"\r\n'), 'the editor\'s word stored');
  await page.chooseFiles('#word-file-picker', [classNouns]);
  assert.equal(await waitForMessage('Loaded'), 'Loaded noun1.dat.');
  assert.equal((await storedFiles(page))['noun1.dat'].toString('latin1'), '"zebra"\r\n');
  assert.deepEqual(page.errors, []);
}

// The page's build as the page in the tab runs it, once its service worker keeps the page's
// files and controls the page: the version, and the versions of the scripts it loaded.
async function waitForKeptBuild(page) {
  let state = null;
  await page.waitFor(async () => {
    state = await page.evaluate(`(async () => ({
      version,
      controlled: navigator.serviceWorker.controller !== null,
      caches: await caches.keys(),
      scripts: performance.getEntriesByType('resource').map((entry) => entry.name)
                   .filter((name) => /[.](js|wasm)[?]/.test(name))
                   .map((name) => name.replace(/^.*[/]/, '')),
    }))()`);
    return state.controlled && state.caches.length === 1 &&
           state.caches[0] === `pippinwood-${state.version}`;
  }, 'the service worker to keep the page\'s files').catch((error) => {
    throw new Error(`${error.message}: ${JSON.stringify(state)}`);
  });
  return state;
}

// Another build of the page in `folder`: the page's files of `source` with `change` made to
// them, versioned by the build's own script, with the lists of files its service worker has.
function makeBuild(source, folder, change) {
  cpSync(source, folder, {recursive: true});
  change(folder);
  const worker = readFileSync(join(source, 'sw.js'), 'utf8');
  const files = [...worker.matchAll(/\["([^"]+)", "[0-9a-f]{64}"\]/g)].map((match) => match[1])
                    .filter((name) => name !== 'index.html');
  const list = (names) => names.map((name) => join(folder, name.replace(/[?]v=.*$/, ''))).join('|');
  execFileSync('cmake', [`-DPAGE_DIR=${folder}`, `-DINDEX=${join(sourceDir, 'web/index.html')}`,
                         `-DWORKER=${join(sourceDir, 'web/service_worker.js')}`,
                         `-DVERSIONED=${list(files.filter((name) => name.includes('?v=')))}`,
                         `-DFILES=${list(files.filter((name) => !name.includes('?v=')))}`,
                         '-P', join(sourceDir, 'web/page_version.cmake')]);
}

// Opens the editor's ADD WORDS of the level 2 spelling file on a freshly started arts-tutor.
async function openAddWords(page) {
  await expectTitleHouse(page);
  await page.keys('ENTER', 'ENTER', 'ALTJ', 'DOWN', 'DOWN', 'ENTER');
  await page.waitForText(10, 15, 'ADD WORDS');
  await page.keys('UP', 'UP', 'ENTER');
  await page.waitForText(6, 1, 'Enter new word, enter s to stop. ');
}

// The page's service worker: the new worker's attempt to keep its build, once the page has
// asked for it; the builds kept then.
async function updateWorker(page) {
  return page.evaluate(`(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update().catch(() => {});
    const worker = registration.installing || registration.waiting;
    if (worker) {
      await new Promise((resolve) => {
        const settled = () => worker.state === 'redundant' || worker.state === 'activated';
        worker.addEventListener('statechange', () => settled() && resolve());
        if (settled()) resolve();
      });
    }
    return caches.keys();
  })()`);
}

// The page once visited starts with the network gone, both programs, arts-tutor with the words
// added before; a server that holds parts of two builds leaves the build kept as it was, and a
// new build served over the old one is taken whole at the next visit.
async function offline(browser, url, scratch) {
  const site = join(scratch, 'site');
  cpSync(pageFolder, site, {recursive: true});
  const newBuild = join(scratch, 'new-build');
  // The next build: arts-tutor's script and module and the word files' script differ (the
  // module by a custom section at its end, which changes nothing it does).
  makeBuild(pageFolder, newBuild, (folder) => {
    for (const script of ['arts-tutor.js', 'word_files.js']) {
      writeFileSync(join(folder, script), readFileSync(join(folder, script), 'utf8') + '// the next build\n');
    }
    const section = Buffer.concat([Buffer.from([5]), Buffer.from('build'), Buffer.from('next')]);
    writeFileSync(join(folder, 'arts-tutor.wasm'),
                  Buffer.concat([readFileSync(join(folder, 'arts-tutor.wasm')), Buffer.from([0, section.length]), section]));
  });
  let server = await serveFolder(site);
  const port = server.server.address().port;
  const page = await browser.newPage();
  const network = (online) => page.send('Network.emulateNetworkConditions',
      {offline: !online, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  await page.navigate(server.url + '#arts-tutor');
  const old = await waitForKeptBuild(page);
  const oneBuild = (state) => state.scripts.length >= 4 &&
                              state.scripts.every((name) => name.endsWith(`?v=${state.version}`));
  assert.ok(oneBuild(old), `the scripts of one build: ${old.scripts}`);
  // A word added while the network is there.
  await page.reload();
  await openAddWords(page);
  const level2 = defaultWords('spell_2.dat', 4);
  await page.type('yarn');
  await page.keys('ENTER');
  await page.waitForText(4, 1, ` ${level2.length + 1} yarn  `);
  await page.type('s');
  await page.keys('ENTER');
  await page.waitForText(10, 15, 'ADD WORDS');

  // The network gone: the page and both programs start from the kept files.
  await network(false);
  server.stop();
  await page.reload();
  await openAddWords(page);
  await page.waitForText(4, 1, ` ${level2.length + 1} yarn  `);
  await page.navigate(server.url + '#math-tutor');
  await expectTitleHouse(page);
  assert.equal(await page.evaluate('version'), old.version);

  // The server in the middle of an update: the new build's page, worker and scripts, but still
  // the old arts-tutor.wasm. The new worker keeps nothing; without the network the old build
  // still starts whole.
  cpSync(newBuild, site, {recursive: true});
  cpSync(join(pageFolder, 'arts-tutor.wasm'), join(site, 'arts-tutor.wasm'));
  server = await serveFolder(site, port);
  await network(true);
  await page.navigate(server.url);
  assert.deepEqual(await updateWorker(page), [`pippinwood-${old.version}`], 'the old build kept');
  await network(false);
  server.stop();
  await page.navigate(server.url + '#arts-tutor');
  await expectTitleHouse(page);
  assert.equal(await page.evaluate('version'), old.version);

  // The new build whole: taken at the next visit, scripts and all, then kept alone.
  cpSync(newBuild, site, {recursive: true});
  server = await serveFolder(site, port);
  await network(true);
  await page.reload();
  await expectTitleHouse(page);
  const taken = await waitForKeptBuild(page);
  assert.notEqual(taken.version, old.version);
  assert.ok(oneBuild(taken), `the scripts of the new build: ${taken.scripts}`);
  await network(false);
  server.stop();
  await page.reload();
  await openAddWords(page);
  await page.waitForText(4, 1, ` ${level2.length + 1} yarn  `);
  assert.equal(await page.evaluate('version'), taken.version);
  assert.deepEqual(page.errors, []);
}

// Each program's page can be installed: Chromium finds nothing missing, and the manifest names
// the program as its window is titled, opens it standalone on its own page, with the page's own
// background (so the splash shows no other colour before the page) and theme colour, and with
// the house as its icons of 192 and 512 pixels.
async function installable(browser, url) {
  const page = await browser.newPage();
  for (const [program, title] of [['math-tutor', 'Math Tutor'], ['arts-tutor', 'Arts Tutor']]) {
    await page.navigate(url + '#' + program);
    await expectTitleHouse(page);
    await waitForKeptBuild(page);
    assert.deepEqual((await page.send('Page.getInstallabilityErrors')).installabilityErrors, [],
                     `${program} installable`);
    const {url: manifestUrl, errors, data} = await page.send('Page.getAppManifest');
    assert.equal(manifestUrl, `${url}${program}.webmanifest`);
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.short_name, title);
    assert.equal(manifest.name, title);
    assert.equal(await page.evaluate('document.title'), title);
    assert.equal(manifest.display, 'standalone');
    assert.equal(new URL(manifest.start_url, manifestUrl).href, `${url}#${program}`);
    // The page's colours as the browser has them, rgb(r, g, b), and as the manifest gives them.
    const pageColours = await page.evaluate(`[getComputedStyle(document.documentElement).backgroundColor,
        document.querySelector('meta[name=theme-color]').content]`);
    const rgb = (hex) => `rgb(${[1, 3, 5].map((at) => parseInt(hex.slice(at, at + 2), 16)).join(', ')})`;
    assert.deepEqual([rgb(manifest.background_color), manifest.theme_color], pageColours, program);
    for (const size of [192, 512]) {
      const icon = manifest.icons.find((entry) => entry.sizes === `${size}x${size}`);
      assert.ok(icon, `an icon of ${size}`);
      const png = readFileSync(join(pageFolder, icon.src));
      assert.equal(png.toString('latin1', 1, 4), 'PNG', icon.src);
      assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [size, size], icon.src);
    }
  }
  assert.deepEqual(page.errors, []);
}

// Without service workers (an old browser) the page works as it always did, from the network.
async function withoutServiceWorkers(browser, url) {
  const page = await browser.newPage();
  await page.send('Page.addScriptToEvaluateOnNewDocument',
                  {source: 'delete Navigator.prototype.serviceWorker;'});
  const server = await serveFolder(pageFolder);
  try {
    await page.navigate(server.url + '#arts-tutor');
    await expectTitleHouse(page);
    await page.keys('ENTER', 'ENTER');
    await page.waitForText(2, 4, '╔═══════════Main Menu═══════════╗');
    assert.equal(await page.evaluate("'serviceWorker' in navigator"), false);
    assert.deepEqual(page.errors, []);
  } finally {
    server.stop();
  }
}

// --- a touch screen, with no keyboard ---

// The middle of text cell (row, column) of a grid `columns` wide on the picture, in CSS pixels.
async function cellPoint(page, row, column, columns = 40) {
  return page.evaluate(`(() => {
    const box = Module.canvas.getBoundingClientRect();
    return {x: box.x + (${column} - 0.5) / ${columns} * box.width,
            y: box.y + (${row} - 0.5) / 25 * box.height};
  })()`);
}

async function tapCell(page, row, column, columns = 40) {
  const {x, y} = await cellPoint(page, row, column, columns);
  await page.tap(x, y);
}

// The middle of graphics pixel (x, y) (of 320x200) on the picture, in CSS pixels.
async function graphicsPoint(page, x, y) {
  return page.evaluate(`(() => {
    const box = Module.canvas.getBoundingClientRect();
    return {x: box.x + (${x} + 0.5) / 320 * box.width, y: box.y + (${y} + 0.5) / 200 * box.height};
  })()`);
}

// The middle of the on-screen key with that label, in CSS pixels.
async function keyPoint(page, label) {
  return page.evaluate(`(() => {
    const key = [...document.querySelectorAll('#keys button')]
                    .find((button) => button.textContent === ${JSON.stringify(label)});
    const box = key.getBoundingClientRect();
    return {x: box.x + box.width / 2, y: box.y + box.height / 2};
  })()`);
}

// A tap on the on-screen key with that label, held `hold_ms`.
async function tapKey(page, label, hold_ms = 0) {
  const {x, y} = await keyPoint(page, label);
  await page.tap(x, y, hold_ms);
}

// Whether the on-screen key with that label stands wholly in the keys' panel as it is scrolled.
async function keyInView(page, label) {
  return page.evaluate(`(() => {
    const panel = document.getElementById('keys').getBoundingClientRect();
    const key = [...document.querySelectorAll('#keys button')]
                    .find((button) => button.textContent === ${JSON.stringify(label)})
                    .getBoundingClientRect();
    return key.top >= panel.top && key.bottom <= panel.bottom;
  })()`);
}

// A swipe up or down the keys' panel, started on the key with that label.
async function swipeFromKey(page, label, dy) {
  const {x, y} = await keyPoint(page, label);
  await page.swipe(x, y, dy);
}

// The on-screen keys are shown, each at least 44 CSS pixels, below or beside the picture and
// never over it; where they are.
async function expectKeysBesideThePicture(page) {
  const layout = await page.evaluate(`(() => {
    const panel = document.getElementById('keys');
    const picture = Module.canvas.getBoundingClientRect();
    const keys = panel.getBoundingClientRect();
    const smallest = Math.min(...[...panel.querySelectorAll('button')].map((button) => {
      const box = button.getBoundingClientRect();
      return Math.min(box.width, box.height);
    }));
    return {hidden: panel.hidden, side: panel.className, smallest,
            overlap: picture.right > keys.left && keys.right > picture.left &&
                     picture.bottom > keys.top && keys.bottom > picture.top,
            picture: picture.width * picture.height};
  })()`);
  assert.equal(layout.hidden, false, 'the on-screen keys are shown');
  assert.ok(layout.smallest >= 44, `keys at least 44 pixels, not ${layout.smallest}`);
  assert.equal(layout.overlap, false, 'the keys are not over the picture');
  assert.ok(layout.picture > 0, 'a picture beside the keys');
  return layout.side;
}

// From math-tutor's title by taps alone: the title, the notice, ADDITION AND SUBTRACTION on the
// main menu, to its level menu.
async function tapIntoAdditionsLevelMenu(page) {
  await tapCell(page, 12, 30);
  await page.waitForText(23, 28, 'Press any key to continue');
  await tapCell(page, 3, 70, 80);
  await page.waitForText(2, 4, '╔═══════════Main Menu═══════════╗');
  await tapCell(page, 7, 12);  // ADDITION AND SUBTRACTION
  await page.waitForText(10, 17, 'LEVEL 1');
}

// math-tutor on a tablet held upright, by taps alone: the title and the notice go on at a tap, a
// tap on a menu item chooses it, an addition is answered right with the on-screen keys (the
// RIGHT box and the score), ESC's key leaves the exercise and a tap on END the level menu. Then
// on its side, the keys beside the picture; a key of a keyboard hides them, the button brings
// them back.
async function mathTutorByTouch(browser, url) {
  const page = await browser.newPage();
  await page.emulateTouchScreen(768, 1024);
  await page.navigate(url + '#math-tutor');
  await expectTitleHouse(page);
  assert.equal(await expectKeysBesideThePicture(page), 'below');
  await tapIntoAdditionsLevelMenu(page);
  await tapCell(page, 13, 26);  // beside LEVEL 4: nothing
  await tapCell(page, 10, 18);  // LEVEL 1
  for (let score = 10, added = false; !added; score += 10) {
    const problem = await levelOneProblem(page);
    added = problem.added;
    for (const digit of problem.answer) await tapKey(page, digit);
    await tapKey(page, 'Enter');
    await page.waitForText(15, 17, '│RIGHT│');
    await page.waitFor(async () => (await page.textAt(19, 1, 40)).includes(`SCORE - ${score} `),
                       `SCORE - ${score}`);
    if (!added) {
      await page.waitFor(async () => (await page.textAt(15, 17, 7)) !== '│RIGHT│',
                         'the next problem');
    }
  }
  await page.screenshot(join(pageFolder, '..', 'web-keys-portrait.png'));
  await page.waitFor(async () => (await page.textAt(15, 17, 7)) !== '│RIGHT│', 'the next problem');
  await tapKey(page, 'ESC');
  await page.waitForText(9, 18, 'Level Menu');
  await tapCell(page, 14, 18);  // END
  await page.waitForText(2, 16, 'Main Menu');
  await page.waitForText(10, 8, 'END');

  await setViewport(page, 1024, 768);
  await page.send('Emulation.setDeviceMetricsOverride',
                  {width: 1024, height: 768, deviceScaleFactor: 1, mobile: true});
  await page.waitFor(async () => (await page.evaluate("document.getElementById('keys').className")) ===
                                 'beside', 'the keys beside the picture');
  await expectKeysBesideThePicture(page);
  await page.screenshot(join(pageFolder, '..', 'web-keys-landscape.png'));
  // A key of a keyboard hides the keys; the Keys button brings them back.
  await page.keys('DOWN');
  await page.waitFor(async () => page.evaluate("document.getElementById('keys').hidden"),
                     'the keys hidden after a key of the keyboard');
  await page.click('#show-keys');
  await page.waitFor(async () => !(await page.evaluate("document.getElementById('keys').hidden")),
                     'the keys back after the Keys button');
  assert.deepEqual(page.errors, []);
}

// math-tutor on a small phone held upright (360 x 640): the keys' lines fit the page's width, but
// not all of them fit below the picture, so the panel scrolls by a swipe up or down, which gives no
// key, not even where it starts on a key; every key can be brought into view and tapped. An answer
// typed around two swipes is the digits tapped alone, and ESC, Enter and the arrows of the bottom
// lines reach the program.
async function mathTutorOnASmallPhone(browser, url) {
  const page = await browser.newPage();
  await page.emulateTouchScreen(360, 640);
  await page.navigate(url + '#math-tutor');
  await expectTitleHouse(page);
  assert.equal(await expectKeysBesideThePicture(page), 'below');
  const panel = await page.evaluate(`(() => {
    const panel = document.getElementById('keys');
    const outside = [...panel.querySelectorAll('button')].filter((button) => {
      const box = button.getBoundingClientRect();
      return box.left < 0 || box.right > innerWidth;
    });
    return {scrolls: panel.scrollHeight > panel.clientHeight, outside: outside.length};
  })()`);
  assert.deepEqual(panel, {scrolls: true, outside: 0}, 'the keys scroll, and no key is cut off');
  assert.ok(!(await keyInView(page, '\u2193')), 'the down arrow below the panel at first');

  await tapIntoAdditionsLevelMenu(page);
  await tapCell(page, 10, 18);  // LEVEL 1
  const {answer} = await levelOneProblem(page);

  // Up from the 7 to the bottom lines, then down from ESC back to the digits: no 7, no ESC.
  await swipeFromKey(page, '7', -300);
  await page.waitFor(() => keyInView(page, '\u2193'), 'the down arrow swiped into view');
  assert.ok(!(await keyInView(page, '7')), 'the 7 swiped out of view');
  await swipeFromKey(page, 'ESC', 300);
  await page.waitFor(() => keyInView(page, '1'), 'the digits swiped back into view');
  for (const digit of answer) await tapKey(page, digit);
  await page.waitFor(async () => (await page.textAt(10, 8, 6)).trim() === answer,
                     `the answer ${answer} alone`);
  // Up again from a digit, to Enter: the answer is right, so no digit came with the swipe.
  await swipeFromKey(page, answer[0], -300);
  await page.waitFor(() => keyInView(page, 'Enter'), 'Enter swiped into view');
  await tapKey(page, 'Enter');
  await page.waitForText(15, 17, '│RIGHT│');
  await page.waitFor(async () => (await page.textAt(19, 1, 40)).includes('SCORE - 10 '), 'SCORE - 10');
  await page.screenshot(join(pageFolder, '..', 'web-keys-small-phone.png'));
  await page.waitFor(async () => (await page.textAt(15, 17, 7)) !== '│RIGHT│', 'the next problem');
  // The level menu opens on END; the arrows of the bottom line move its highlight, Enter takes it.
  await tapKey(page, 'ESC');
  await page.waitForText(9, 18, 'Level Menu');
  await page.waitFor(() => levelHighlighted(page, 14), 'END highlighted');
  await tapKey(page, '\u2191');
  await page.waitFor(() => levelHighlighted(page, 13), 'LEVEL 4 highlighted after the up arrow');
  assert.ok(!(await levelHighlighted(page, 14)), 'END no longer highlighted');
  await tapKey(page, '\u2193');
  await page.waitFor(() => levelHighlighted(page, 14), 'END highlighted after the down arrow');
  assert.ok(!(await levelHighlighted(page, 13)), 'LEVEL 4 no longer highlighted');
  await tapKey(page, 'Enter');
  await page.waitForText(2, 16, 'Main Menu');
  assert.deepEqual(page.errors, []);
}

// arts-tutor on a tablet on its side: DRAW draws under a moving finger and no line between two
// strokes; SPIDER WEBS runs while the finger leans it and stops when the finger is lifted; a long
// press on ESC's key is Alt+J, the editor.
async function artsTutorByTouch(browser, url) {
  const page = await browser.newPage();
  await page.emulateTouchScreen(1024, 768);
  await page.navigate(url + '#arts-tutor');
  await expectTitleHouse(page);
  assert.equal(await expectKeysBesideThePicture(page), 'beside');
  await tapCell(page, 20, 20);
  await page.waitForText(23, 28, 'Press any key to continue');
  await tapCell(page, 20, 40, 80);
  await page.waitForText(2, 16, 'Main Menu');
  await tapCell(page, 8, 9);  // ART
  await page.waitForText(9, 13, '╔═══Art Menu═══╗');
  await tapCell(page, 10, 16);  // DRAW
  await page.waitFor(async () => (await page.screenRows()).join('') === '', 'DRAW\'s canvas');
  // The pen lands on the canvas pixel under the finger or the nearest it can reach (the stick's
  // 105 readings over the canvas's 320 x 171 pixels); each graphics pixel is 2x2 in the frame.
  const graphicsPixel = (frame, x, y) => frame.pixels[2 * y * frame.width + 2 * x];
  const cyanNear = (frame, x, y) => {
    for (let dy = -2; dy <= 2; ++dy) {
      for (let dx = -2; dx <= 2; ++dx) {
        if (graphicsPixel(frame, x + dx, y + dy) === kCyan) return true;
      }
    }
    return false;
  };
  const stroke = async (from, to) => {
    const start = await graphicsPoint(page, ...from);
    await page.fingerDown(start.x, start.y);
    for (let step = 1; step <= 10; ++step) {
      const point = await graphicsPoint(page, from[0] + (to[0] - from[0]) * step / 10,
                                        from[1] + (to[1] - from[1]) * step / 10);
      await page.fingerMove(point.x, point.y);
      await new Promise((resolve) => setTimeout(resolve, 30));
    }
    await page.waitFor(async () => cyanNear(await page.framePixels(), ...to), `the pen at ${to}`);
    await page.fingerUp();
  };
  await stroke([40, 40], [100, 40]);
  await stroke([200, 120], [260, 120]);
  const frame = await page.framePixels();
  for (const x of [50, 70, 90]) assert.ok(cyanNear(frame, x, 40), `stroke 1 at ${x}`);
  for (const x of [210, 230, 250]) assert.ok(cyanNear(frame, x, 120), `stroke 2 at ${x}`);
  // The straight line from the end of one stroke to the start of the next is not drawn.
  for (const [x, y] of [[125, 60], [150, 80], [175, 100]]) {
    assert.ok(!cyanNear(frame, x, y), `no line between the strokes at ${x},${y}`);
  }
  await page.screenshot(join(pageFolder, '..', 'web-draw-strokes.png'));

  await tapKey(page, 'ESC');
  await page.waitForText(9, 13, '╔═══Art Menu═══╗');
  await tapCell(page, 11, 16);  // SPIDER WEBS
  await page.waitFor(async () => (await page.screenRows()).join('') === '', 'the spider\'s picture');
  const frameOf = async () => (await page.framePixels()).pixels.join(',');
  const lean = await graphicsPoint(page, 300, 85);
  await page.fingerDown(lean.x, lean.y);
  const leaning = await frameOf();
  await page.waitFor(async () => (await frameOf()) !== leaning, 'the spider crawling');
  await page.fingerUp();
  await new Promise((resolve) => setTimeout(resolve, 400));
  const lifted = await frameOf();
  await new Promise((resolve) => setTimeout(resolve, 800));
  assert.equal(await frameOf(), lifted, 'the spider stopped when the finger was lifted');

  await tapKey(page, 'ESC');
  await page.waitForText(9, 13, '╔═══Art Menu═══╗');
  await tapCell(page, 15, 16);  // END
  await page.waitForText(2, 16, 'Main Menu');
  await tapKey(page, 'ESC', 2500);  // held: Alt+J
  await page.waitForText(4, 11, 'Choose an option.');
  assert.deepEqual(page.errors, []);
}

// Each test on a tab of its own; every failure says which test and where, the start and the end of
// the browser too.
const tests = [['math-tutor', mathTutor], ['arts-tutor', artsTutor],
               ['arts-tutor in two tabs', artsTutorInTwoTabs],
               ['math-tutor by touch', mathTutorByTouch],
               ['arts-tutor by touch', artsTutorByTouch],
               ['math-tutor on a small phone', mathTutorOnASmallPhone],
               ['arts-tutor without storage', artsTutorWithoutStorage],
               ['arts-tutor with a gamepad', artsTutorWithGamepad],
               ['the cursor blinking', cursorBlinking],
               ['arts-tutor\'s word files', artsTutorWordFiles],
               ['installable', installable],
               ['the page offline, and a new build', offline],
               ['without service workers', withoutServiceWorkers]];
let failures = 0;
const {server, url} = await serveFolder(pageFolder);
const scratch = mkdtempSync(join(tmpdir(), 'pippinwood-page-test-'));
let browser = null;
try {
  browser = await Browser.launch({log: chromiumLog});
  for (const [name, test] of tests) {
    const start = Date.now();
    try {
      await test(browser, url, scratch);
      console.log(`ok ${name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
    } catch (error) {
      failures += 1;
      console.log(`FAILED ${name} after ${((Date.now() - start) / 1000).toFixed(1)} s: ${error.stack}`);
    }
  }
} catch (error) {
  failures += 1;
  console.log(`FAILED starting the browser: ${error.stack}`);
} finally {
  try {
    await browser?.close();
  } catch (error) {
    failures += 1;
    console.log(`FAILED closing the browser: ${error.stack}`);
  }
  server.close();
  rmSync(scratch, {recursive: true, force: true});
}
console.log(failures ? `the web page test FAILED (${failures} failures)` :
                      `all ${tests.length} web page tests passed`);
process.exit(failures ? 1 : 0);
