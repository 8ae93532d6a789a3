// The page's on-screen keys (console/web/onscreen_keys.js), under Node: each key gives the console
// what the same key of a keyboard gives, the panel goes where it leaves the larger picture, and its
// lines of keys fit its width.
// Usage: node --test tests/web/web_onscreen_keys_test.mjs
import assert from 'node:assert/strict';
import {createRequire} from 'node:module';
import {test} from 'node:test';

const require = createRequire(import.meta.url);
const WebInput = require('../../console/web/web_input.js');
const OnScreenKeys = require('../../console/web/onscreen_keys.js');

// A keydown event as a browser gives it for a key of a US keyboard.
function keyboardEvent(code, key, alt = false) {
  return {code, key, altKey: alt, repeat: false, getModifierState: () => false};
}

const allKeys = OnScreenKeys.rows.flat();
function onScreen(label) {
  const found = allKeys.find((k) => k.label === label);
  assert.ok(found, `no on-screen key ${label}`);
  return found;
}

test('each on-screen key is the press of the keyboard key it stands for', () => {
  const cases = [
    // label, Shift, the keyboard's key: code and key
    ['1', false, 'Digit1', '1'], ['0', false, 'Digit0', '0'],
    ['a', false, 'KeyA', 'a'], ['z', false, 'KeyZ', 'z'], ['j', false, 'KeyJ', 'j'],
    ['a', true, 'KeyA', 'A'], ['m', true, 'KeyM', 'M'],
    ['-', false, 'Minus', '-'], ['/', false, 'Slash', '/'], ['.', false, 'Period', '.'],
    [',', false, 'Comma', ','], ['\'', false, 'Quote', '\''], ['"', false, 'Quote', '"'],
    ['?', false, 'Slash', '?'], ['!', false, 'Digit1', '!'],
    ['space', false, 'Space', ' '], ['Enter', false, 'Enter', 'Enter'],
    ['ESC', false, 'Escape', 'Escape'], ['\u232b', false, 'Backspace', 'Backspace'],
    ['\u2190', false, 'ArrowLeft', 'ArrowLeft'], ['\u2191', false, 'ArrowUp', 'ArrowUp'],
    ['\u2193', false, 'ArrowDown', 'ArrowDown'], ['\u2192', false, 'ArrowRight', 'ArrowRight'],
    ['Home', false, 'Home', 'Home'], ['End', false, 'End', 'End'],
    ['Ins', false, 'Insert', 'Insert'], ['Del', false, 'Delete', 'Delete'],
    // Shift changes only the letters.
    ['5', true, 'Digit5', '5'], ['-', true, 'Minus', '-'], ['Enter', true, 'Enter', 'Enter'],
  ];
  for (const [label, shifted, code, key] of cases) {
    assert.deepEqual(WebInput.keyPress(OnScreenKeys.eventOf(onScreen(label), shifted)),
                     WebInput.keyPress(keyboardEvent(code, key)), `${label}, Shift ${shifted}`);
  }
});

test('the keys are the digits, the letters and what an answer or a word file needs', () => {
  const labels = new Set(allKeys.map((k) => k.label));
  for (const label of [...'0123456789abcdefghijklmnopqrstuvwxyz', '-', '/', '.', ',', '\'', '"',
                       '?', '!', 'space', 'Enter', 'ESC', '\u232b', '\u21e7', '\u2190', '\u2191',
                       '\u2193', '\u2192', 'Home', 'End', 'Ins', 'Del']) {
    assert.ok(labels.has(label), `no key ${label}`);
  }
  assert.equal(labels.size, allKeys.length, 'each key once');
});

test('a long press on ESC is Alt+J, the teacher\'s hidden key', () => {
  assert.deepEqual(WebInput.keyPress(OnScreenKeys.hiddenKeyEvent()),
                   WebInput.keyPress(keyboardEvent('KeyJ', 'j', true)));
  assert.ok(OnScreenKeys.longPress_ms >= 1500 && OnScreenKeys.longPress_ms <= 2500);
});

test('the panel goes below the picture or beside it, never over it', () => {
  const cases = [
    // page width x height in CSS pixels, where the panel goes
    [390, 844, 'below'],    // a phone held upright
    [768, 1024, 'below'],   // a tablet held upright
    [1024, 768, 'beside'],  // a tablet on its side
    [1280, 800, 'beside'],  // a Chromebook
    [1366, 600, 'beside'],  // a wide, low screen
    [360, 640, 'below'],    // a small phone upright: the keys scroll
    [375, 667, 'below'],    // another: they scroll too
    [640, 360, 'beside'],   // on its side
    [200, 150, 'below'],    // too small for both
  ];
  for (const [width, height, side] of cases) {
    const place = OnScreenKeys.place(width, height);
    assert.equal(place.side, side, `${width} x ${height}`);
    const room = side === 'below' ? Math.max(0.6 * height, height - width * 3 / 4) : 0.6 * width;
    assert.ok(place.size > 0 && place.size <= room, `${width} x ${height}: ${place.size}`);
    assert.ok(place.unit >= 44, 'keys at least 44 pixels wide');
    // What is left for the picture is the rest of the page.
    const left = side === 'below' ? [width, height - place.size] : [width - place.size, height];
    if (width > 300) assert.ok(Math.min(left[0] / 4, left[1] / 3) > 30, `${width} x ${height}`);
  }
});

test('below the picture every key shows, unscrolled, where a picture of the page\'s width leaves room', () => {
  const pages = [
    // page width x height in CSS pixels (arts-tutor's bar of word files taken off)
    [390, 844], [390, 804],  // a phone held upright, math-tutor's page and arts-tutor's
    [412, 915], [412, 875],  // a larger one
    [768, 1024],             // a tablet held upright
  ];
  for (const [width, height] of pages) {
    const place = OnScreenKeys.place(width, height);
    assert.equal(place.side, 'below', `${width} x ${height}`);
    assert.equal(place.size, OnScreenKeys.heightOf(width), `${width} x ${height}: all keys`);
    assert.ok(height - place.size >= width * 3 / 4, `${width} x ${height}: the picture keeps the width`);
  }
});

test('the keys\' lines fit the panel, a row on one line where it fits, else shared out evenly', () => {
  const pages = [
    // page width x height in CSS pixels
    [360, 640], [375, 667], [390, 844], [412, 915], [430, 932],  // phones held upright
    [844, 390], [640, 360],                                      // phones on their side
    [768, 1024], [1024, 768], [1280, 800],                       // tablets, a Chromebook
  ];
  const widthOf = (keys) => keys.reduce((sum, k) => sum + k.width, 0);
  for (const [width, height] of pages) {
    const place = OnScreenKeys.place(width, height);
    const panelWidth = place.side === 'below' ? width : place.size;
    const what = `${width} x ${height}, a panel ${panelWidth} wide`;
    const lines = OnScreenKeys.lines(panelWidth);
    assert.deepEqual(lines.flat(), allKeys, `${what}: every key once, in the rows' order`);
    assert.equal(OnScreenKeys.heightOf(panelWidth), lines.length * 46 + 4, what);
    // Each line with its keys' margins (1 pixel round each) within the panel's padding (2).
    for (const line of lines) {
      const used = line.reduce((sum, k) => sum + k.width * place.unit + k.width * 2, 0);
      assert.ok(used <= panelWidth - 4, `${what}: ${line.map((k) => k.label)} is ${used} wide`);
    }
    const columns = Math.floor((panelWidth - 4) / 46);
    const splits = OnScreenKeys.rows.map((row) => lines.filter((line) => row.includes(line[0])));
    splits.forEach((split, index) => {
      const row = OnScreenKeys.rows[index].map((k) => k.label).join('');
      const sizes = split.map((line) => line.length);
      assert.ok(Math.max(...sizes) - Math.min(...sizes) <= 1, `${what}: ${row} as ${sizes}`);
      // Where a row fits whole it stands on one line, but for the digits' and the letters' rows,
      // which are split alike.
      if (index >= 4 && widthOf(OnScreenKeys.rows[index]) <= columns) {
        assert.equal(split.length, 1, `${what}: ${row} as ${sizes}`);
      }
    });
    assert.equal(new Set(splits.slice(0, 4).map((split) => split.length)).size, 1,
                 `${what}: the digits and the letters split alike`);
  }
  // A phone of 390 pixels: ten keys on a line of eight are five and five, not eight and two.
  assert.deepEqual(OnScreenKeys.lines(390).slice(0, 2).map((line) => line.map((k) => k.label).join('')),
                   ['12345', '67890']);
});
