// The web console's key table and gamepad reading (console/web/web_input.js), under Node: the key
// usages are those of the USB HID keyboard table that the window console reads too.
// Usage: node --test tests/web/web_input_test.mjs
import assert from 'node:assert/strict';
import {createRequire} from 'node:module';
import {test} from 'node:test';

const WebInput = createRequire(import.meta.url)('../../console/web/web_input.js');

// A keydown event as a browser gives it.
function keyEvent({code, key, alt = false, altGraph = false, numLock = false, repeat = false}) {
  return {
    code,
    key,
    altKey: alt,
    repeat,
    getModifierState: (name) => (name === 'AltGraph' ? altGraph : name === 'NumLock' && numLock),
  };
}

test('each key is read by its place on the keyboard as its USB HID usage', () => {
  const cases = [
    ['KeyA', 4], ['KeyJ', 13], ['KeyZ', 29], ['Digit1', 30], ['Digit9', 38], ['Digit0', 39],
    ['Enter', 40], ['Escape', 41], ['Backspace', 42], ['Tab', 43], ['Space', 44],
    ['F1', 58], ['F10', 67], ['F11', 68], ['F12', 69],
    ['Insert', 73], ['Home', 74], ['PageUp', 75], ['Delete', 76], ['End', 77], ['PageDown', 78],
    ['ArrowRight', 79], ['ArrowLeft', 80], ['ArrowDown', 81], ['ArrowUp', 82],
    // The keypad: Enter, 1-9, 0 and the point, whatever Num Lock makes them type.
    ['NumpadEnter', 88], ['Numpad1', 89], ['Numpad2', 90], ['Numpad3', 91], ['Numpad4', 92],
    ['Numpad5', 93], ['Numpad6', 94], ['Numpad7', 95], ['Numpad8', 96], ['Numpad9', 97],
    ['Numpad0', 98], ['NumpadDecimal', 99],
    // Keys the console has no use for.
    ['ShiftLeft', 0], ['IntlBackslash', 0], ['NumpadAdd', 0], ['', 0],
  ];
  for (const [code, usage] of cases) {
    assert.equal(WebInput.keyPress(keyEvent({code, key: 'Unidentified'})).usage, usage, code);
  }
});

test('a key press carries the text it types, its lower-case character, Alt, Num Lock and repeat', () => {
  const cases = [
    {name: 'a letter', event: {code: 'KeyE', key: 'e'},
     press: {usage: 8, symbol: 0x65, alt: false, numLock: false, repeat: false, text: 'e'}},
    {name: 'a capital', event: {code: 'KeyE', key: 'E'},
     press: {usage: 8, symbol: 0x65, alt: false, numLock: false, repeat: false, text: 'E'}},
    {name: 'a letter of another layout', event: {code: 'Digit2', key: 'é'},
     press: {usage: 31, symbol: 0xE9, alt: false, numLock: false, repeat: false, text: 'é'}},
    {name: 'a character beyond 16 bits', event: {code: 'KeyQ', key: '😀'},
     press: {usage: 20, symbol: 0x1F600, alt: false, numLock: false, repeat: false, text: '😀'}},
    {name: 'Alt+J', event: {code: 'KeyJ', key: 'j', alt: true},
     press: {usage: 13, symbol: 0x6A, alt: true, numLock: false, repeat: false, text: 'j'}},
    {name: 'AltGr is not Alt', event: {code: 'KeyE', key: '€', alt: true, altGraph: true},
     press: {usage: 8, symbol: 0x20AC, alt: false, numLock: false, repeat: false, text: '€'}},
    {name: 'a held letter, repeated', event: {code: 'KeyC', key: 'c', repeat: true},
     press: {usage: 6, symbol: 0x63, alt: false, numLock: false, repeat: true, text: 'c'}},
    {name: 'a key that types no text', event: {code: 'ArrowUp', key: 'ArrowUp'},
     press: {usage: 82, symbol: 0, alt: false, numLock: false, repeat: false, text: ''}},
    {name: 'a dead key', event: {code: 'BracketLeft', key: 'Dead'},
     press: {usage: 0, symbol: 0, alt: false, numLock: false, repeat: false, text: ''}},
    {name: 'keypad 8 without Num Lock', event: {code: 'Numpad8', key: 'ArrowUp'},
     press: {usage: 96, symbol: 0, alt: false, numLock: false, repeat: false, text: ''}},
    {name: 'keypad 8 with Num Lock', event: {code: 'Numpad8', key: '8', numLock: true},
     press: {usage: 96, symbol: 0x38, alt: false, numLock: true, repeat: false, text: '8'}},
    {name: 'the keypad point without Num Lock', event: {code: 'NumpadDecimal', key: 'Delete'},
     press: {usage: 99, symbol: 0, alt: false, numLock: false, repeat: false, text: ''}},
  ];
  for (const {name, event, press} of cases) {
    assert.deepEqual(WebInput.keyPress(keyEvent(event)), press, name);
  }
});

test('F11 and Alt with either Enter switch full screen; no other key does', () => {
  const cases = [
    ['F11', {code: 'F11', key: 'F11'}, true],
    ['Alt+Enter', {code: 'Enter', key: 'Enter', alt: true}, true],
    ['Alt+keypad Enter', {code: 'NumpadEnter', key: 'Enter', alt: true}, true],
    ['F12', {code: 'F12', key: 'F12'}, false],
    ['F10', {code: 'F10', key: 'F10'}, false],
    ['Enter', {code: 'Enter', key: 'Enter'}, false],
    ['keypad Enter', {code: 'NumpadEnter', key: 'Enter'}, false],
    ['AltGr+Enter', {code: 'Enter', key: 'Enter', alt: true, altGraph: true}, false],
    ['Alt+J', {code: 'KeyJ', key: 'j', alt: true}, false],
  ];
  for (const [name, event, toggles] of cases) {
    assert.equal(WebInput.togglesFullscreen(WebInput.keyPress(keyEvent(event))), toggles, name);
  }
});

test('the stick is the first connected gamepad with two axes: x its axis 0, y its axis 1', () => {
  const pad = (axes, connected = true) => ({connected, axes});
  const cases = [
    ['no gamepad', [], null],
    ['only empty slots', [null, null], null],
    ['at rest', [pad([0, 0])], [0, 0]],
    ['the two axes apart', [pad([0.25, 0.75])], [8192, 24575]],
    ['each end of travel', [pad([1, -1])], [32767, -32767]],
    ['the other ends', [pad([-1, 1])], [-32767, 32767]],
    ['halfway, rounded', [pad([0.5, -0.25])], [16384, -8192]],
    ['beyond the ends, held at them', [pad([1.5, -2])], [32767, -32767]],
    ['a right stick on axes 2 and 3 is not read', [pad([0.5, 0, -1, 1])], [16384, 0]],
    ['an empty slot first', [null, pad([0, 1])], [0, 32767]],
    ['a disconnected pad first', [pad([1, 1], false), pad([-1, 0])], [-32767, 0]],
    ['a pad with one axis first', [pad([1]), pad([0, -1])], [0, -32767]],
    ['only a disconnected pad', [pad([1, 1], false)], null],
  ];
  for (const [name, pads, axes] of cases) {
    assert.deepEqual(WebInput.stickAxes(pads), axes, name);
  }
});
