// The picture's whole-number enlargement for the page: a plain function of its pixels. The page
// loads this file ahead of the program (--pre-js), the unit tests load it under Node.
var WebPicture = {
  // The width x height RGBA pixels of `rgba` (a Uint8ClampedArray) with each pixel repeated
  // timesX times across and timesY times down, as the data of an ImageData. A copy costs in
  // proportion to the pixels it makes, where the canvas's own drawImage from another canvas
  // copies all of that canvas first.
  enlarge: function(rgba, width, height, timesX, timesY) {
    var outWidth = width * timesX;
    var out = new Uint8ClampedArray(outWidth * height * timesY * 4);
    var source = new Uint32Array(rgba.buffer, rgba.byteOffset, width * height);
    var target = new Uint32Array(out.buffer);
    for (var y = 0; y < height; ++y) {
      var first = y * timesY * outWidth;
      for (var x = 0; x < width; ++x) {
        var pixel = source[y * width + x];
        for (var at = first + x * timesX, end = at + timesX; at < end; ++at) target[at] = pixel;
      }
      for (var copy = 1; copy < timesY; ++copy) {
        target.copyWithin(first + copy * outWidth, first, first + outWidth);
      }
    }
    return out;
  },
};

if (typeof module === 'object' && module.exports) module.exports = WebPicture;
