// arts-tutor's Save and Load of word files (web/word_files.js): which uploads are stored and
// which refused, with the page's own zip library (fflate, installed by npm ci --prefix web).
// Usage: node --test tests/web/web_word_files_test.mjs
import assert from 'node:assert/strict';
import {createRequire} from 'node:module';
import {test} from 'node:test';

const require = createRequire(import.meta.url);
const WordFiles = require('../../web/word_files.js');
const fflate = require('../../web/node_modules/fflate');

const kNames = ['adject1.dat', 'adverb1.dat', 'noun1.dat', 'sentence.dat', 'spell_1.dat',
                'spell_2.dat', 'spell_3.dat', 'spell_4.dat', 'verb1.dat', 'verb2.dat'];
const kMegabyte = 1024 * 1024;
const bytes = (text) => new TextEncoder().encode(text);
const check = (uploads) => WordFiles.check(uploads, kNames, fflate.unzipSync);
const stored = (result) => result.files.map(({name, bytes: data}) => [name, Buffer.from(data).toString('latin1')]);

test('word files, on their own or zipped (also in a folder), are stored byte for byte', () => {
  const sentence = '"The sky is blue.","S-V-SC"\r\n';
  const cases = [
    {name: 'one word file', uploads: [{name: 'spell_1.dat', bytes: bytes('catdogowl')}],
     files: [['spell_1.dat', 'catdogowl']]},
    {name: 'two word files', uploads: [{name: 'spell_1.dat', bytes: bytes('cat')},
                                       {name: 'sentence.dat', bytes: bytes(sentence)}],
     files: [['spell_1.dat', 'cat'], ['sentence.dat', sentence]]},
    {name: 'an empty word file', uploads: [{name: 'noun1.dat', bytes: new Uint8Array(0)}],
     files: [['noun1.dat', '']]},
    {name: 'a word file of exactly 1 MB', uploads: [{name: 'spell_4.dat', bytes: new Uint8Array(kMegabyte).fill(0x61)}],
     files: [['spell_4.dat', 'a'.repeat(kMegabyte)]]},
    {name: 'bytes that are not text', uploads: [{name: 'verb1.dat', bytes: new Uint8Array([0, 0xFF, 0x82, 13, 10])}],
     files: [['verb1.dat', '\x00\xFF\x82\r\n']]},
    {name: 'a zip', uploads: [{name: 'class.zip', bytes: fflate.zipSync({'spell_2.dat': bytes('frogtoad'), 'verb2.dat': bytes('"kicked"\r\n')})}],
     files: [['spell_2.dat', 'frogtoad'], ['verb2.dat', '"kicked"\r\n']]},
    {name: 'a zip of a folder, as a file manager makes it',
     uploads: [{name: 'CLASS.ZIP', bytes: fflate.zipSync({'class-3b/': new Uint8Array(0), 'class-3b/spell_3.dat': bytes('apple'),
                                                          '__MACOSX/class-3b/._spell_3.dat': bytes('resource fork')})}],
     files: [['spell_3.dat', 'apple']]},
    {name: 'a zip stored without compression', uploads: [{name: 'a.zip', bytes: fflate.zipSync({'adverb1.dat': bytes('"quickly"\r\n')}, {level: 0})}],
     files: [['adverb1.dat', '"quickly"\r\n']]},
    {name: 'a zip and a word file', uploads: [{name: 'a.zip', bytes: fflate.zipSync({'noun1.dat': bytes('"dog"\r\n')})},
                                             {name: 'adject1.dat', bytes: bytes('"red"\r\n')}],
     files: [['noun1.dat', '"dog"\r\n'], ['adject1.dat', '"red"\r\n']]},
  ];
  for (const {name, uploads, files} of cases) {
    const result = check(uploads);
    assert.equal(result.refusal, undefined, name);
    assert.deepEqual(stored(result), files, name);
  }
});

test('a file that is not a word file, too large, given twice or unreadable refuses the whole load', () => {
  const good = {name: 'spell_1.dat', bytes: bytes('cat')};
  const cases = [
    ['another name', [good, {name: 'notes.txt', bytes: bytes('hello')}], '"notes.txt" is not a word file'],
    ['a word file name in capitals', [{name: 'SPELL_1.DAT', bytes: bytes('cat')}], '"SPELL_1.DAT" is not a word file'],
    ['a word file one byte over 1 MB', [good, {name: 'noun1.dat', bytes: new Uint8Array(kMegabyte + 1)}],
     '"noun1.dat" is larger than 1 MB'],
    ['the same file twice', [good, good], '"spell_1.dat" is given twice'],
    ['a zip with another file in it', [{name: 'class.zip', bytes: fflate.zipSync({'spell_1.dat': bytes('cat'), 'readme.txt': bytes('hi')})}],
     '"readme.txt" in "class.zip" is not a word file'],
    ['a zip with a word file over 1 MB in it', [{name: 'class.zip', bytes: fflate.zipSync({'spell_1.dat': new Uint8Array(kMegabyte + 1)})}],
     '"spell_1.dat" in "class.zip" is larger than 1 MB'],
    ['a zip and a word file of the same name', [good, {name: 'a.zip', bytes: fflate.zipSync({'spell_1.dat': bytes('dog')})}],
     '"spell_1.dat" is given twice'],
    ['a zip holding a word file twice, in two folders', [{name: 'a.zip', bytes: fflate.zipSync({'x/verb1.dat': bytes('a'), 'y/verb1.dat': bytes('b')})}],
     '"verb1.dat" is given twice'],
    ['a zip over 11 MB', [{name: 'big.zip', bytes: new Uint8Array(11 * kMegabyte + 1)}], '"big.zip" is larger than 11 MB'],
    ['a file named .zip that is not one', [{name: 'words.zip', bytes: bytes('not a zip at all')}],
     '"words.zip" is not a zip file that can be read'],
    ['a zip cut short', [{name: 'cut.zip', bytes: fflate.zipSync({'spell_1.dat': bytes('catdog')}).subarray(0, 40)}],
     '"cut.zip" is not a zip file that can be read'],
    ['an empty zip', [{name: 'empty.zip', bytes: fflate.zipSync({})}], '"empty.zip" holds no word files'],
    ['nothing', [], 'no files were given'],
  ];
  for (const [name, uploads, reason] of cases) {
    const result = check(uploads);
    assert.equal(result.files, undefined, name);
    assert.equal(result.refusal, `Nothing was loaded: ${reason}.`, name);
  }
});

test('an entry is refused from the size its zip records, before it is unpacked', () => {
  // A zip that says its entry is 2 MB: the filter sees the size, and nothing is unpacked.
  const zip = fflate.zipSync({'spell_1.dat': new Uint8Array(2 * kMegabyte)});
  const unpacked = [];
  const result = WordFiles.check([{name: 'class.zip', bytes: zip}], kNames, (data, options) => {
    const entries = fflate.unzipSync(data, options);
    unpacked.push(...Object.keys(entries));
    return entries;
  });
  assert.match(result.refusal, /"spell_1.dat" in "class.zip" is larger than 1 MB/);
  assert.deepEqual(unpacked, []);
});

test('the saved zip holds each word file byte for byte under its own name, and loads back', () => {
  const folder = [{name: 'noun1.dat', bytes: bytes('"dog"\r\n"cat"\r\n')},
                  {name: 'spell_1.dat', bytes: new Uint8Array([0x63, 0x61, 0x74, 0x00, 0xFF])}];
  const zip = WordFiles.zipFiles(folder, fflate.zipSync);
  const entries = fflate.unzipSync(zip);
  assert.deepEqual(Object.keys(entries).sort(), ['noun1.dat', 'spell_1.dat']);
  for (const {name, bytes: data} of folder) assert.deepEqual(entries[name], data, name);
  const loaded = check([{name: WordFiles.kZipName, bytes: zip}]);
  assert.deepEqual(stored(loaded), stored({files: folder}));
});
