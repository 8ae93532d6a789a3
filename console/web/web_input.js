// The page's keys and gamepads as the web console reads them: plain functions of the browser's
// events and readings, with no state. The page loads this file ahead of the program (--pre-js),
// the unit tests load it under Node.
var WebInput = (function() {
  // USB HID keyboard usages by the key's place (KeyboardEvent.code); others are 0.
  var usages = {Enter: 40, Escape: 41, Backspace: 42, Tab: 43, Space: 44, Insert: 73, Home: 74,
                PageUp: 75, Delete: 76, End: 77, PageDown: 78, ArrowRight: 79, ArrowLeft: 80,
                ArrowDown: 81, ArrowUp: 82, NumpadEnter: 88, Numpad0: 98, NumpadDecimal: 99};
  for (var letter = 0; letter < 26; ++letter) {
    usages['Key' + String.fromCharCode(65 + letter)] = 4 + letter;
  }
  for (var digit = 1; digit <= 9; ++digit) {
    usages['Digit' + digit] = 29 + digit;
    usages['Numpad' + digit] = 88 + digit;
  }
  usages.Digit0 = 39;
  for (var f = 1; f <= 12; ++f) usages['F' + f] = 57 + f;

  var kUsageEnter = 40;
  var kUsageKeypadEnter = 88;
  var kUsageF11 = 68;

  return {
    usages: usages,

    // A key going down, as the backend takes it: the key's usage, the character it types in lower
    // case (0 for none), Alt (not AltGr), Num Lock, whether the keyboard repeats a held key, and
    // the text it types ('' for none).
    keyPress: function(event) {
      var text = Array.from(event.key).length === 1 ? event.key : '';
      return {
        usage: usages[event.code] || 0,
        symbol: text ? text.toLowerCase().codePointAt(0) : 0,
        alt: event.altKey && !event.getModifierState('AltGraph'),
        numLock: event.getModifierState('NumLock'),
        repeat: event.repeat,
        text: text,
      };
    },

    // F11, or Alt with either Enter, switch full screen, as in the window; the page must ask for
    // it while the key event is being handled, so the program never sees these keys.
    togglesFullscreen: function(press) {
      return press.usage === kUsageF11 ||
             (press.alt && (press.usage === kUsageEnter || press.usage === kUsageKeypadEnter));
    },

    // The joystick's two axes from the first connected gamepad that has them (x from its axis 0,
    // y from its axis 1), each from -32767 to 32767 as the window's controllers give them; null
    // when there is none.
    stickAxes: function(pads) {
      for (var i = 0; i < pads.length; ++i) {
        var pad = pads[i];
        if (pad && pad.connected && pad.axes.length >= 2) {
          return [Math.round(Math.max(-1, Math.min(1, pad.axes[0])) * 32767),
                  Math.round(Math.max(-1, Math.min(1, pad.axes[1])) * 32767)];
        }
      }
      return null;
    },
  };
})();

if (typeof module === 'object' && module.exports) module.exports = WebInput;
