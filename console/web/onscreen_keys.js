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

  // The keys in rows, as on a keyboard; a row wraps where the panel is narrower.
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
    [kEscape, key('space', 'Space', ' ', null, 4), key('Enter', 'Enter', 'Enter', null, 2)],
    [key('\u2190', 'ArrowLeft', 'ArrowLeft'), key('\u2191', 'ArrowUp', 'ArrowUp'),
     key('\u2193', 'ArrowDown', 'ArrowDown'), key('\u2192', 'ArrowRight', 'ArrowRight'),
     key('Home', 'Home', 'Home'), key('End', 'End', 'End'), key('Ins', 'Insert', 'Insert'),
     key('Del', 'Delete', 'Delete')],
  ];

  // A key's size on the panel, in CSS pixels: at least 44 wide and high, as a finger needs, with a
  // margin round it and a padding round the panel. A wide panel's keys grow to a tenth of it.
  var kKeyPixels = 44;
  var kWidestKeyPixels = 76;
  var kMarginPixels = 1;
  var kPaddingPixels = 2;
  var kPitch = kKeyPixels + 2 * kMarginPixels;
  var kMostOfPage = 0.6;
  // How long ESC is held for the teacher's hidden key, Alt+J.
  var kLongPress_ms = 2000;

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

  // A key's width with its margins, on a panel whose keys are `unit` wide.
  function outerWidth(k, unit) {
    return k.width * unit + k.width * 2 * kMarginPixels;
  }

  // The height of the rows, wrapped where they are wider than the panel.
  function rowsHeight(panelWidth, unit) {
    var inner = panelWidth - 2 * kPaddingPixels;
    var lines = 0;
    rows.forEach(function(row) {
      var used = 0;
      lines += 1;
      row.forEach(function(k) {
        var width = outerWidth(k, unit);
        if (used > 0 && used + width > inner) {
          lines += 1;
          used = 0;
        }
        used += width;
      });
    });
    return lines * kPitch + 2 * kPaddingPixels;
  }

  // The keys' width on a panel `panelWidth` wide: a tenth of it, 44 to 76 pixels.
  function unitFor(panelWidth) {
    var tenth = Math.floor((panelWidth - 2 * kPaddingPixels) / 10) - 2 * kMarginPixels;
    return Math.max(kKeyPixels, Math.min(kWidestKeyPixels, tenth));
  }

  return {
    rows: rows,
    // The height the keys need on a panel `width` wide with keys `unit` wide, unscrolled.
    heightOf: rowsHeight,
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
      var belowUnit = unitFor(width);
      var belowRoom = Math.max(Math.floor(kMostOfPage * height), height - Math.ceil(width * 3 / 4));
      var belowHeight = Math.min(rowsHeight(width, belowUnit), belowRoom);
      var below = Math.min(width / 4, (height - belowHeight) / 3);
      // Beside: as few columns of the smallest keys as hold every row in the page's height.
      var besideWidth = 4 * kPitch + 2 * kPaddingPixels;
      var mostBeside = Math.floor(kMostOfPage * width);
      while (besideWidth + kPitch <= mostBeside && rowsHeight(besideWidth, kKeyPixels) > height) {
        besideWidth += kPitch;
      }
      var beside = Math.min((width - besideWidth) / 4, height / 3);
      return below >= beside ? {side: 'below', size: belowHeight, unit: belowUnit}
                             : {side: 'beside', size: besideWidth, unit: kKeyPixels};
    },

    // The panel on the page: elements.panel holds the keys, elements.button brings them back,
    // elements.bar is a bar along the page's bottom that stays (or null). press(event) takes the
    // keyboard's event of each key tapped. The keys show when the page is touched, or when its
    // pointer is coarse, before any key of a keyboard is pressed; such a key hides them.
    open: function(elements, press) {
      var panel = elements.panel;
      var keyboardSeen = false;
      var root = document.documentElement;
      var layout = function() {
        var bar = elements.bar && !elements.bar.hidden ? elements.bar.offsetHeight : 0;
        root.style.setProperty('--bar', bar + 'px');
        root.style.setProperty('--below', '0px');
        root.style.setProperty('--beside', '0px');
        if (panel.hidden) return;
        var place = OnScreenKeys.place(window.innerWidth, window.innerHeight - bar);
        panel.className = place.side;
        panel.style.setProperty('--key-width', place.unit + 'px');
        root.style.setProperty(place.side === 'below' ? '--below' : '--beside', place.size + 'px');
      };
      var show = function(on) {
        panel.hidden = !on;
        elements.button.hidden = on;
        layout();
      };
      OnScreenKeys.attach(panel, press);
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
    // each key tapped: at once, but for ESC, which is ESC when let go and Alt+J when held
    // kLongPress_ms. Shift gives the next letter as a capital.
    attach: function(panel, press) {
      var shifted = false;
      var letterButtons = [];
      var shiftButton = null;
      var setShift = function(on) {
        shifted = on;
        shiftButton.classList.toggle('on', on);
        letterButtons.forEach(function(entry) {
          entry.button.textContent = on ? entry.key.shifted : entry.key.label;
        });
      };
      rows.forEach(function(row) {
        var line = document.createElement('div');
        line.className = 'key-row';
        row.forEach(function(k) {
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
          var held = null;  // the timer of a long press on ESC
          button.addEventListener('pointerdown', function(event) {
            event.preventDefault();
            button.classList.add('down');
            if (k === kShift) {
              setShift(!shifted);
            } else if (k === kEscape) {
              held = setTimeout(function() {
                held = null;
                press(OnScreenKeys.hiddenKeyEvent());
              }, kLongPress_ms);
            } else {
              press(OnScreenKeys.eventOf(k, shifted));
              if (shifted && letterButtons.some(function(e) { return e.key === k; })) {
                setShift(false);
              }
            }
          });
          var release = function(taken) {
            button.classList.remove('down');
            if (k !== kEscape || held === null) return;
            clearTimeout(held);
            held = null;
            if (taken) press(OnScreenKeys.eventOf(k, false));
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
          line.append(button);
        });
        panel.append(line);
      });
      panel.style.setProperty('--key-height', kKeyPixels + 'px');
      panel.style.setProperty('--key-margin', kMarginPixels + 'px');
      panel.style.padding = kPaddingPixels + 'px';
    },
  };
})();

if (typeof module === 'object' && module.exports) module.exports = OnScreenKeys;
