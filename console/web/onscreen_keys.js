// The page's on-screen keys for a touch screen with no keyboard. Each key stands for a key of the
// keyboard and is given to the console as the browser's event for that key would be, so that it
// takes the keyboard's own path (WebInput.keyPress, then the window's key table). The page loads
// this file ahead of the program (--pre-js), the unit tests load it under Node.
var OnScreenKeys = (function() {
  // A key: its label, the event's code and key (KeyboardEvent.code and .key), its key with Shift
  // (letters), and its width in keys.
  function key(label, code, value, shifted, width) {
    return {label: label, code: code, key: value, shifted: shifted || value, width: width || 1};
  }
  function letters(text) {
    return Array.from(text).map(function(letter) {
      return key(letter, 'Key' + letter.toUpperCase(), letter, letter.toUpperCase());
    });
  }
  var kShift = key('\u21e7', 'ShiftLeft', 'Shift', 'Shift', 1.5);
  var kEscape = key('ESC', 'Escape', 'Escape', 'Escape', 1.5);

  // The keys in rows, as on a keyboard; a row is split where the panel is narrower.
  var rows = [
    Array.from('1234567890').map(function(digit) {
      return key(digit, 'Digit' + digit, digit);
    }),
    letters('qwertyuiop'),
    letters('asdfghjkl'),
    [kShift].concat(letters('zxcvbnm'), [key('\u232b', 'Backspace', 'Backspace', null, 1.5)]),
    [key('-', 'Minus', '-'), key('/', 'Slash', '/'), key('.', 'Period', '.'),
     key(',', 'Comma', ','), key('\'', 'Quote', '\''), key('"', 'Quote', '"'),
     key('?', 'Slash', '?'), key('!', 'Digit1', '!')],
    [kEscape, key('space', 'Space', ' ', null, 3.5), key('Enter', 'Enter', 'Enter', null, 2)],
    [key('\u2190', 'ArrowLeft', 'ArrowLeft'), key('\u2191', 'ArrowUp', 'ArrowUp'),
     key('\u2193', 'ArrowDown', 'ArrowDown'), key('\u2192', 'ArrowRight', 'ArrowRight'),
     key('Home', 'Home', 'Home'), key('End', 'End', 'End'), key('Ins', 'Insert', 'Insert'),
     key('Del', 'Delete', 'Delete')],
  ];
  var kBlockRows = 4;  // the digits' row and the letters' three

  // A key's size on the panel, in CSS pixels: at least 44 wide and high, as a finger needs, with a
  // margin round it and a padding round the panel. Where the lines leave room the keys grow wider,
  // up to kWidestKeyPixels.
  var kKeyPixels = 44;
  var kWidestKeyPixels = 76;
  var kMarginPixels = 1;
  var kPaddingPixels = 2;
  var kPitch = kKeyPixels + 2 * kMarginPixels;
  var kMostOfPage = 0.6;
  // How long ESC is held for the teacher's hidden key, Alt+J.
  var kLongPress_ms = 2000;

  // The width of `keys` side by side, in keys (a wide key counts as more).
  function widthOf(keys) {
    return keys.reduce(function(sum, k) {
      return sum + k.width;
    }, 0);
  }

  // The event the keyboard gives for `code` and `value`, as WebInput.keyPress reads it.
  function keyEvent(code, value, alt) {
    return {
      code: code,
      key: value,
      altKey: alt,
      repeat: false,
      getModifierState: function() {
        return false;
      },
    };
  }

  // `row` shared out evenly on `count` lines, the first lines taking a key more where it is uneven.
  function split(row, count) {
    var lines = [];
    for (var line = 0, from = 0; line < count; ++line) {
      var to = from + Math.floor(row.length / count) + (line < row.length % count ? 1 : 0);
      lines.push(row.slice(from, to));
      from = to;
    }
    return lines;
  }

  // The fewest lines that hold `row` in `columns` keys' width.
  function linesNeeded(row, columns) {
    var count = Math.ceil(widthOf(row) / columns);
    while (count < row.length && !split(row, count).every(function(keys) {
      return widthOf(keys) <= columns;
    })) {
      ++count;
    }
    return count;
  }

  // The keys in lines on a panel `panelWidth` wide: each row on one line where it fits, else on as
  // few lines as hold it, the keys shared out evenly (a row of ten on a panel of eight is two
  // lines of five, not eight and two). The digits and the letters are split alike, so that they
  // stand as one block.
  function linesOf(panelWidth) {
    var columns = Math.max(1, Math.floor((panelWidth - 2 * kPaddingPixels) / kPitch));
    var counts = rows.map(function(row) {
      return linesNeeded(row, columns);
    });
    var block = Math.max.apply(null, counts.slice(0, kBlockRows));
    var lines = [];
    rows.forEach(function(row, index) {
      lines = lines.concat(split(row, index < kBlockRows ? block : counts[index]));
    });
    return lines;
  }

  // The keys' width on a panel `panelWidth` wide: its widest line fills it, but for the widest
  // keys' limit.
  function unitOf(panelWidth, lines) {
    var widest = Math.max.apply(null, lines.map(widthOf));
    var fill = Math.floor((panelWidth - 2 * kPaddingPixels) / widest) - 2 * kMarginPixels;
    return Math.max(kKeyPixels, Math.min(kWidestKeyPixels, fill));
  }

  // The height of the keys' lines on a panel `panelWidth` wide, unscrolled.
  function heightOf(panelWidth) {
    return linesOf(panelWidth).length * kPitch + 2 * kPaddingPixels;
  }

  return {
    rows: rows,
    // The keys in lines on a panel `width` wide, as arrange lays them out.
    lines: linesOf,
    // The height the keys need on a panel `width` wide, unscrolled.
    heightOf: heightOf,
    longPress_ms: kLongPress_ms,

    // The event of the keyboard key that `k` stands for, with Shift on or off.
    eventOf: function(k, shifted) {
      return keyEvent(k.code, shifted ? k.shifted : k.key, false);
    },

    // The event of Alt+J, which a long press on ESC gives.
    hiddenKeyEvent: function() {
      return keyEvent('KeyJ', 'j', true);
    },

    // Where the panel goes on a page of width x height CSS pixels: below the picture or beside it,
    // whichever leaves the larger 4:3 picture; its height or width, and its keys' width. The panel
    // takes at most kMostOfPage of the page, or below the picture all that a picture of the page's
    // whole width leaves, and scrolls where its keys need more.
    place: function(width, height) {
      var belowRoom = Math.max(Math.floor(kMostOfPage * height), height - Math.ceil(width * 3 / 4));
      var belowHeight = Math.min(heightOf(width), belowRoom);
      var below = Math.min(width / 4, (height - belowHeight) / 3);
      // Beside: as few columns of the smallest keys as hold every row in the page's height.
      var besideWidth = 4 * kPitch + 2 * kPaddingPixels;
      var mostBeside = Math.floor(kMostOfPage * width);
      while (besideWidth + kPitch <= mostBeside && heightOf(besideWidth) > height) {
        besideWidth += kPitch;
      }
      var beside = Math.min((width - besideWidth) / 4, height / 3);
      return below >= beside
                 ? {side: 'below', size: belowHeight, unit: unitOf(width, linesOf(width))}
                 : {side: 'beside', size: besideWidth,
                    unit: unitOf(besideWidth, linesOf(besideWidth))};
    },

    // The panel on the page: elements.panel holds the keys, elements.button brings them back,
    // elements.bar is a bar along the page's bottom that stays (or null). press(event) takes the
    // keyboard's event of each key tapped. The keys show when the page is touched, or when its
    // pointer is coarse, before any key of a keyboard is pressed; such a key hides them.
    open: function(elements, press) {
      var panel = elements.panel;
      var keyboardSeen = false;
      var root = document.documentElement;
      var arrange = OnScreenKeys.attach(panel, press);
      var layout = function() {
        var bar = elements.bar && !elements.bar.hidden ? elements.bar.offsetHeight : 0;
        root.style.setProperty('--bar', bar + 'px');
        root.style.setProperty('--below', '0px');
        root.style.setProperty('--beside', '0px');
        if (panel.hidden) return;
        var place = OnScreenKeys.place(window.innerWidth, window.innerHeight - bar);
        panel.className = place.side;
        arrange(place.side === 'below' ? window.innerWidth : place.size);
        panel.style.setProperty('--key-width', place.unit + 'px');
        root.style.setProperty(place.side === 'below' ? '--below' : '--beside', place.size + 'px');
      };
      var show = function(on) {
        panel.hidden = !on;
        elements.button.hidden = on;
        layout();
      };
      window.addEventListener('resize', layout);
      // The bar grows where its message takes a line of its own.
      if (elements.bar) new ResizeObserver(layout).observe(elements.bar);
      window.addEventListener('keydown', function() {
        keyboardSeen = true;
        if (!panel.hidden) show(false);
      }, true);
      window.addEventListener('touchstart', function() {
        if (!keyboardSeen && panel.hidden) show(true);
      }, {capture: true, passive: true});
      elements.button.addEventListener('click', function() {
        show(true);
        elements.button.blur();
      });
      show(window.matchMedia('(pointer: coarse)').matches);
    },

    // Builds the keys in `panel` (an element) and calls press(event) with the keyboard's event for
    // each key tapped: when the finger is lifted, but for a long press on ESC, which is Alt+J once
    // held kLongPress_ms. A finger that swipes the panel up or down scrolls it and gives no key.
    // Shift gives the next letter as a capital. Returns arrange(width), which lays the keys out in
    // lines for a panel `width` wide.
    attach: function(panel, press) {
      var shifted = false;
      var letterButtons = [];
      var shiftButton = null;
      var buttons = new Map();
      var arrangedFor = null;
      var setShift = function(on) {
        shifted = on;
        shiftButton.classList.toggle('on', on);
        letterButtons.forEach(function(entry) {
          entry.button.textContent = on ? entry.key.shifted : entry.key.label;
        });
      };
      var tapped = function(k) {
        if (k === kShift) {
          setShift(!shifted);
          return;
        }
        press(OnScreenKeys.eventOf(k, shifted));
        if (shifted && k.code.startsWith('Key')) setShift(false);
      };
      rows.flat().forEach(function(k) {
        var button = document.createElement('button');
        button.type = 'button';
        button.textContent = k.label;
        if (k.label.length > 1) button.className = 'word';
        // A key k.width keys wide spans their margins between them too.
        button.style.width = 'calc(var(--key-width) * ' + k.width + ' + ' +
                             (k.width - 1) * 2 * kMarginPixels + 'px)';
        button.tabIndex = -1;  // a tap never takes the keyboard's focus from the screen
        if (k === kShift) shiftButton = button;
        if (k.code.startsWith('Key')) letterButtons.push({button: button, key: k});
        var down = false;
        var held = null;  // the timer of a long press on ESC
        button.addEventListener('pointerdown', function(event) {
          event.preventDefault();
          down = true;
          button.classList.add('down');
          if (k !== kEscape) return;
          held = setTimeout(function() {
            held = null;
            down = false;
            button.classList.remove('down');
            press(OnScreenKeys.hiddenKeyEvent());
          }, kLongPress_ms);
        });
        // Lifted on the key, the key is given; a swipe that the panel takes as its scroll
        // (pointercancel), or a pointer that leaves the key, gives none.
        var release = function(taken) {
          button.classList.remove('down');
          if (held !== null) clearTimeout(held);
          held = null;
          if (down && taken) tapped(k);
          down = false;
        };
        button.addEventListener('pointerup', function() {
          release(true);
        });
        button.addEventListener('pointercancel', function() {
          release(false);
        });
        button.addEventListener('pointerleave', function() {
          release(false);
        });
        button.addEventListener('contextmenu', function(event) {
          event.preventDefault();  // a long press opens no menu
        });
        buttons.set(k, button);
      });
      panel.style.setProperty('--key-height', kKeyPixels + 'px');
      panel.style.setProperty('--key-margin', kMarginPixels + 'px');
      panel.style.padding = kPaddingPixels + 'px';
      return function(width) {
        var lines = linesOf(width);
        var shape = lines.map(function(keys) {
          return keys.length;
        }).join(',');
        if (shape === arrangedFor) return;
        arrangedFor = shape;
        panel.replaceChildren.apply(panel, lines.map(function(keys) {
          var line = document.createElement('div');
          line.className = 'key-row';
          keys.forEach(function(k) {
            line.append(buttons.get(k));
          });
          return line;
        }));
      };
    },
  };
})();

if (typeof module === 'object' && module.exports) module.exports = OnScreenKeys;
