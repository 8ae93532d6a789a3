// The page's whole-number enlargement of a rectangle of the picture (console/web/web_picture.js),
// under Node.
// Usage: node --test tests/web/web_picture_test.mjs
import assert from 'node:assert/strict';
import {createRequire} from 'node:module';
import {test} from 'node:test';

const WebPicture = createRequire(import.meta.url)('../../console/web/web_picture.js');

// RGBA pixels from 0xRRGGBB colours, opaque.
function rgba(colours) {
  const out = new Uint8ClampedArray(colours.length * 4);
  colours.forEach((colour, i) => out.set([colour >> 16, (colour >> 8) & 255, colour & 255, 255], 4 * i));
  return out;
}

test('each pixel becomes a block of timesX x timesY pixels in its place', () => {
  // Three columns and two rows, every pixel its own colour.
  const source = [0x0000AA, 0x00AA00, 0xAA0000, 0xFFFFFF, 0x55FFFF, 0x000000];
  const cases = [
    {times: [1, 1], rows: [[0x0000AA, 0x00AA00, 0xAA0000], [0xFFFFFF, 0x55FFFF, 0x000000]]},
    {times: [2, 1], rows: [[0x0000AA, 0x0000AA, 0x00AA00, 0x00AA00, 0xAA0000, 0xAA0000],
                           [0xFFFFFF, 0xFFFFFF, 0x55FFFF, 0x55FFFF, 0x000000, 0x000000]]},
    {times: [1, 3], rows: [[0x0000AA, 0x00AA00, 0xAA0000], [0x0000AA, 0x00AA00, 0xAA0000],
                           [0x0000AA, 0x00AA00, 0xAA0000], [0xFFFFFF, 0x55FFFF, 0x000000],
                           [0xFFFFFF, 0x55FFFF, 0x000000], [0xFFFFFF, 0x55FFFF, 0x000000]]},
    {times: [3, 2], rows: [
      [0x0000AA, 0x0000AA, 0x0000AA, 0x00AA00, 0x00AA00, 0x00AA00, 0xAA0000, 0xAA0000, 0xAA0000],
      [0x0000AA, 0x0000AA, 0x0000AA, 0x00AA00, 0x00AA00, 0x00AA00, 0xAA0000, 0xAA0000, 0xAA0000],
      [0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x55FFFF, 0x55FFFF, 0x55FFFF, 0x000000, 0x000000, 0x000000],
      [0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x55FFFF, 0x55FFFF, 0x55FFFF, 0x000000, 0x000000, 0x000000]]},
  ];
  for (const {times: [timesX, timesY], rows} of cases) {
    const enlarged = WebPicture.enlarge(rgba(source), 3, 2, timesX, timesY);
    assert.deepEqual(enlarged, rgba(rows.flat()), `${timesX} x ${timesY}`);
  }
});

test('a rectangle taken from the middle of a larger buffer is read from its own offset', () => {
  const buffer = rgba([0x111111, 0x222222, 0x333333, 0x444444, 0x555555]);
  // The two pixels 0x333333 and 0x444444, as a 2x1 rectangle.
  const middle = new Uint8ClampedArray(buffer.buffer, 8, 8);
  assert.deepEqual(WebPicture.enlarge(middle, 2, 1, 2, 2),
                   rgba([0x333333, 0x333333, 0x444444, 0x444444,
                         0x333333, 0x333333, 0x444444, 0x444444]));
});
