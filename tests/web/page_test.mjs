// The web page in headless Chromium: both programs start on the title screen's house, math-tutor
// goes through its menus into an addition answered right, arts-tutor's SPELLING asks a word of
// the default lists, and a word added in the editor is still there after a reload, while one the
// browser's storage refused is not, and without storage the editor saves in memory. Nothing is
// fetched from outside the page's folder.
// Usage: node tests/web/page_test.mjs PAGE_FOLDER SOURCE_DIR
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {Browser, serveFolder} from '../../tools/web/devtools.mjs';

const [pageFolder, sourceDir] = process.argv.slice(2);
const houseRows = readFileSync(join(sourceDir, 'tests/console/data/title-house.txt'), 'utf8')
                      .split('\n').slice(0, 101);
// The title screen: background 1 (blue), palette 1 (cyan, magenta, white).
const kTitleColours = [0x0000AA, 0x55FFFF, 0xFF55FF, 0xFFFFFF];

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

async function mathTutor(browser, url) {
  const page = await browser.newPage();
  await page.navigate(url + '#math-tutor');
  await expectTitleHouse(page);
  await page.keys('ENTER');
  await page.waitForText(23, 28, 'Press any key to continue');
  await page.keys('ENTER');
  await page.waitForText(2, 4, '╔═══════════Main Menu═══════════╗');
  await page.keys('UP', 'UP', 'UP', 'ENTER');
  await page.waitForText(10, 17, 'LEVEL 1');
  await page.keys('DOWN', 'ENTER');
  // Problems of level 1 are additions or subtractions: each is answered right until an addition
  // has been; every right answer shows the RIGHT box and adds 10 to the score.
  for (let score = 10, added = false; !added; score += 10) {
    await page.waitForText(10, 7, '=   ');
    await page.waitForText(23, 1, '─    Count stars that do not blink     ─');
    const top = Number((await page.textAt(5, 9, 3)).trim());
    const operator = await page.textAt(8, 7, 1);
    const bottom = Number((await page.textAt(8, 10, 2)).trim());
    assert.ok(operator === '+' || operator === '-', `operator "${operator}"`);
    added = operator === '+';
    await page.type(String(added ? top + bottom : top - bottom));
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

const {server, url} = await serveFolder(pageFolder);
const browser = await Browser.launch();
let failed = false;
try {
  for (const [name, test] of [['math-tutor', mathTutor], ['arts-tutor', artsTutor],
                              ['arts-tutor without storage', artsTutorWithoutStorage]]) {
    try {
      await test(browser, url);
      console.log(`ok ${name}`);
    } catch (error) {
      failed = true;
      console.log(`FAILED ${name}: ${error.stack}`);
    }
  }
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
