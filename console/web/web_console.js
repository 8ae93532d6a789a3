// The browser side of the web console: the canvas, keyboard, pointer and gamepad events, Web Audio
// and the word folder in IndexedDB (the key table and the gamepad's reading are in web_input.js).
// The C++ backend (web_backend.cpp) calls these functions; the ones that wait (web_wait and those
// of the word folder and its locks) suspend the program through Asyncify and let the browser run
// until they end.
mergeInto(LibraryManager.library, {
  $WebConsole: {
    screen: null,        // the page's area for the program: the border colour around the picture
    canvas: null,        // the picture shown: the frame enlarged by whole numbers, which the
    context: null,       // browser then fits smoothly to the picture's rectangle
    frame: null,         // the composed picture at its own size, as the program last showed it
    frameContext: null,
    picture: null,       // the picture's rectangle in the screen, in device pixels
    border: '',
    keys: [],            // the key presses and clicks waiting, in order
    wake: null,          // ends the current wait, if the program is waiting
    pointer: null,       // the last pointer position in the screen's device pixels, once it moved
    // On a touch screen a finger stands in for the stick: while none touches the picture, the
    // stick is at rest and DRAW's pen is lifted.
    touchScreen: false,
    fingerLifted: false, // the pointer was a finger, lifted since
    // Gamepads are looked at only once the program has read the joystick: asking for them (or
    // listening for one) makes the browser poll its devices from then on, at a cost of a few
    // per cent of a core.
    joystickRead: false,
    audio: null,
    audioEnd: 0,         // when the samples queued so far end, on the audio clock
    quietTimer: 0,
    storedFolder: null,  // where the browser's storage is mounted, once it is
    locks: {},           // the editors' locks held, each one's letting go by its number
    lastLock: 0,

    open: function() {
      var self = WebConsole;
      self.screen = Module['screen'];
      self.canvas = Module['canvas'];
      // Desynchronized: a change goes to the screen without a frame of the page's compositor,
      // which would cost a present more than the change itself.
      self.context = self.canvas.getContext('2d', {alpha: false, desynchronized: true});
      // Only read from (at a new layout, and by the page's tests), never drawn from.
      self.frame = document.createElement('canvas');
      self.frameContext = self.frame.getContext('2d', {alpha: false, willReadFrequently: true});
      Module['frameCanvas'] = self.frame;  // page tests read the picture from it
      window.addEventListener('keydown', self.onKeyDown);
      self.screen.addEventListener('pointerdown', self.startAudio);
      self.screen.addEventListener('pointermove', self.onPointer);
      self.screen.addEventListener('pointerdown', self.onPointer);
      self.screen.addEventListener('pointerdown', self.onPointerDown);
      self.screen.addEventListener('pointerup', self.onPointerUp);
      self.screen.addEventListener('pointercancel', self.onPointerUp);
      self.screen.style.touchAction = 'none';
      self.touchScreen = window.matchMedia('(pointer: coarse)').matches;
      new ResizeObserver(self.layout).observe(self.screen);
      document.addEventListener('fullscreenchange', self.layout);
      var button = Module['fullscreenButton'];
      if (button) {
        button.addEventListener('click', function() {
          self.toggleFullscreen();
          button.blur();  // Enter and Space go on to the program, not to the button
        });
      }
      // The keys to tap on a touch screen take the keyboard's path.
      if (Module['keys']) OnScreenKeys.open(Module['keys'], self.takeKeyboardEvent);
    },

    gamepads: function() {
      if (!WebConsole.joystickRead || !navigator.getGamepads) return [];
      return Array.from(navigator.getGamepads());
    },

    wakeUp: function() {
      if (WebConsole.wake) WebConsole.wake();
    },

    onKeyDown: function(event) {
      // The browser keeps its own shortcuts with Ctrl and Meta (reload, copy, close).
      if (event.ctrlKey || event.metaKey) return;
      event.preventDefault();
      WebConsole.takeKeyboardEvent(event);
    },

    // A key of the keyboard, or an on-screen key as the keyboard's event for the same key.
    takeKeyboardEvent: function(event) {
      var self = WebConsole;
      self.startAudio();
      var press = WebInput.keyPress(event);
      if (WebInput.togglesFullscreen(press)) {
        if (!event.repeat) self.toggleFullscreen();
        return;
      }
      self.keys.push(press);
      self.wakeUp();
    },

    // Where the pointer is, in the screen's device pixels.
    screenPoint: function(event) {
      var box = WebConsole.screen.getBoundingClientRect();
      var ratio = window.devicePixelRatio || 1;
      return {x: (event.clientX - box.left) * ratio, y: (event.clientY - box.top) * ratio};
    },

    onPointer: function(event) {
      var self = WebConsole;
      self.pointer = self.screenPoint(event);
      if (event.pointerType === 'touch') {
        self.touchScreen = true;
        self.fingerLifted = false;
      }
      self.wakeUp();
    },

    // A click of the first button, or a tap, is input as a key is, where it fell on the picture.
    onPointerDown: function(event) {
      var self = WebConsole;
      if (event.button !== 0 || !self.picture) return;
      var point = self.screenPoint(event);
      self.keys.push({click: point, picture: self.picture});
      self.wakeUp();
    },

    // A finger lifted lets the stick go back to rest.
    onPointerUp: function(event) {
      var self = WebConsole;
      if (event.pointerType !== 'touch') return;
      self.fingerLifted = true;
      self.wakeUp();
    },

    toggleFullscreen: function() {
      if (document.fullscreenElement) {
        document.exitFullscreen();
      } else if (document.documentElement.requestFullscreen) {
        document.documentElement.requestFullscreen().catch(function() {});
      }
    },

    // Browsers let a page sound only after the user has pressed a key or clicked: the first one
    // starts the sound.
    startAudio: function() {
      var self = WebConsole;
      var AudioContext = window.AudioContext || window.webkitAudioContext;
      if (self.audio || !AudioContext) return;
      self.audio = new AudioContext();
      self.audio.resume();
      self.quietAfter(0);
    },

    // The sound is suspended after a few seconds of quiet, as the window closes its device: a
    // running context costs processor time even when silent.
    quietAfter: function(seconds) {
      var self = WebConsole;
      clearTimeout(self.quietTimer);
      self.quietTimer = setTimeout(function() {
        self.audio.suspend();
      }, (seconds + 3) * 1000);
    },

    // The picture's place in a canvas of width x height pixels, as the window places it
    // (web_picture_rect in web_backend.cpp).
    pictureRect: function(width, height) {
      var rect = _web_picture_rect(width, height) >> 2;
      return {x: HEAP32[rect], y: HEAP32[rect + 1], width: HEAP32[rect + 2],
              height: HEAP32[rect + 3]};
    },

    // Places the picture in the screen and draws all of it anew: the canvas is the frame enlarged
    // by whole numbers without smoothing, which keeps every pixel sharp, and the browser fits it
    // to the picture's rectangle smoothly, spreading only the remainder, as the window does.
    layout: function() {
      var self = WebConsole;
      var ratio = window.devicePixelRatio || 1;
      var width = Math.max(1, Math.round(self.screen.clientWidth * ratio));
      var height = Math.max(1, Math.round(self.screen.clientHeight * ratio));
      var picture = self.pictureRect(width, height);
      self.picture = picture;
      var canvas = self.canvas;
      var frame = self.frame;
      if (!frame.width || picture.width === 0 || picture.height === 0) {
        canvas.hidden = true;
        return;
      }
      canvas.hidden = false;
      canvas.style.left = picture.x / ratio + 'px';
      canvas.style.top = picture.y / ratio + 'px';
      canvas.style.width = picture.width / ratio + 'px';
      canvas.style.height = picture.height / ratio + 'px';
      var enlargedWidth = frame.width * Math.max(1, Math.floor(picture.width / frame.width));
      var enlargedHeight = frame.height * Math.max(1, Math.floor(picture.height / frame.height));
      if (canvas.width !== enlargedWidth || canvas.height !== enlargedHeight) {
        canvas.width = enlargedWidth;
        canvas.height = enlargedHeight;
      }
      self.enlarge(self.frameContext.getImageData(0, 0, frame.width, frame.height).data, 0, 0,
                   frame.width, frame.height);
    },

    // Draws a rectangle of the frame, from its RGBA pixels, into the canvas enlarged by whole
    // numbers.
    enlarge: function(rgba, x, y, width, height) {
      var self = WebConsole;
      var timesX = self.canvas.width / self.frame.width;
      var timesY = self.canvas.height / self.frame.height;
      var pixels = timesX === 1 && timesY === 1 ? rgba
                                                : WebPicture.enlarge(rgba, width, height, timesX, timesY);
      self.context.putImageData(new ImageData(pixels, width * timesX, height * timesY), x * timesX,
                                y * timesY);
    },
  },

  web_open__deps: ['$WebConsole'],
  web_open: function() {
    WebConsole.open();
  },

  // Shows the rectangle x, y, width x height of a picture of frame_width x frame_height, from the
  // RGBA pixels of that rectangle, with the border colour 0xRRGGBB around the picture; the rest of
  // the picture stays as it was shown last.
  web_present__deps: ['$WebConsole'],
  web_present: function(pixels, x, y, width, height, frameWidth, frameHeight, border) {
    var self = WebConsole;
    Module['pictureShownAt'] = performance.now();  // for the page's benchmark
    var colour = '#' + (border | 0x1000000).toString(16).slice(1);
    if (colour !== self.border) {
      self.border = colour;
      self.screen.style.backgroundColor = colour;
    }
    var resized = self.frame.width !== frameWidth || self.frame.height !== frameHeight;
    if (resized) {
      self.frame.width = frameWidth;
      self.frame.height = frameHeight;
    }
    if (width === 0 || height === 0) return;
    var rgba = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4).slice();
    self.frameContext.putImageData(new ImageData(rgba, width, height), x, y);
    if (resized || !self.picture) {
      self.layout();
    } else if (!self.canvas.hidden) {
      self.enlarge(rgba, x, y, width, height);
    }
  },

  // Lets the browser run until timeout_ms have passed, or sooner when input_wakes and a key or a
  // pointer move arrives; 0 only yields, so that the page paints and delivers its events.
  web_wait__deps: ['$WebConsole'],
  web_wait: function(timeout_ms, input_wakes) {
    return Asyncify.handleSleep(function(wakeUp) {
      var self = WebConsole;
      if (input_wakes && timeout_ms > 0 && self.keys.length > 0) {
        wakeUp();
        return;
      }
      var timer = 0;
      var finish = function() {
        clearTimeout(timer);
        self.wake = null;
        wakeUp();
      };
      if (input_wakes) self.wake = finish;
      if (timeout_ms > 0) {
        timer = setTimeout(finish, timeout_ms);
      } else {
        // A message comes back sooner than the shortest timeout the browser allows.
        var channel = new MessageChannel();
        channel.port1.onmessage = finish;
        channel.port2.postMessage(0);
      }
    });
  },

  // Takes the oldest key press or click. 1: a key press, out[0..2] its usage, lower-case symbol
  // and flags (1 Alt, 2 Num Lock, 4 repeat), `text` its typed text as UTF-8 of at most text_size - 1
  // bytes. 2: a click, out[0..1] where it fell in the screen's device pixels and out[2..5] the
  // picture's rectangle there. 0 when nothing is waiting.
  web_take_input__deps: ['$WebConsole'],
  web_take_input: function(out, text, text_size) {
    var input = WebConsole.keys.shift();
    if (!input) return 0;
    var values;
    if (input.click) {
      var picture = input.picture;
      values = [input.click.x, input.click.y, picture.x, picture.y, picture.width, picture.height];
    } else {
      values = [input.usage, input.symbol,
                (input.alt ? 1 : 0) | (input.numLock ? 2 : 0) | (input.repeat ? 4 : 0)];
      stringToUTF8(input.text, text, text_size);
    }
    for (var v = 0; v < values.length; ++v) HEAP32[(out >> 2) + v] = Math.round(values[v]);
    return input.click ? 2 : 1;
  },

  // Plays count 16-bit samples at `rate` after those already playing; 0 while the browser allows
  // no sound yet.
  web_play__deps: ['$WebConsole'],
  web_play: function(samples, count, rate) {
    var self = WebConsole;
    if (!self.audio || count === 0) return 0;
    if (self.audio.state === 'suspended') self.audio.resume();
    var buffer = self.audio.createBuffer(1, count, rate);
    var data = buffer.getChannelData(0);
    var first = samples >> 1;
    for (var i = 0; i < count; ++i) data[i] = HEAP16[first + i] / 32768;
    var source = self.audio.createBufferSource();
    source.buffer = buffer;
    source.connect(self.audio.destination);
    var start = Math.max(self.audio.currentTime, self.audioEnd);
    source.start(start);
    self.audioEnd = start + count / rate;
    self.quietAfter(self.audioEnd - self.audio.currentTime);
    return 1;
  },

  // What stands in for the joystick. 1: a gamepad, its first two axes at out[0..1] from -32768 to
  // 32767. 2: the pointer, out[0..1] its canvas position and out[2..5] the picture's rectangle.
  // 3: no finger on a touch screen (lifted, or none yet). 0: neither yet.
  web_stick__deps: ['$WebConsole'],
  web_stick: function(out) {
    var self = WebConsole;
    self.joystickRead = true;
    var axes = WebInput.stickAxes(self.gamepads());
    if (axes) {
      HEAP32[out >> 2] = axes[0];
      HEAP32[(out >> 2) + 1] = axes[1];
      return 1;
    }
    if (self.touchScreen && (!self.pointer || self.fingerLifted)) return 3;
    if (!self.pointer || !self.picture) return 0;
    var picture = self.picture;
    var values = [self.pointer.x, self.pointer.y, picture.x, picture.y, picture.width,
                  picture.height];
    for (var v = 0; v < values.length; ++v) HEAP32[(out >> 2) + v] = Math.round(values[v]);
    return 2;
  },

  // Mounts the browser's storage at `path` and reads what it holds; 0 when the browser keeps no
  // storage for the page (the folder then lives in memory only).
  web_load_folder__deps: ['$FS', '$IDBFS'],
  web_load_folder: function(path) {
    var folder = UTF8ToString(path);
    return Asyncify.handleSleep(function(wakeUp) {
      // Without IndexedDB the file system's storage would end the program.
      if (typeof indexedDB === 'undefined' || !indexedDB) {
        console.warn('No storage for this page: its files last until it is left.');
        wakeUp(0);
        return;
      }
      try {
        FS.mkdir(folder);
        FS.mount(IDBFS, {}, folder);
      } catch (error) {
        wakeUp(0);
        return;
      }
      FS.syncfs(true, function(error) {
        if (error) console.warn('No storage for this page: its files last until it is left.');
        else WebConsole.storedFolder = folder;
        wakeUp(error ? 0 : 1);
      });
    });
  },

  // The word folder in the browser's storage. A page in another tab shares it, so a file goes
  // there alone, and the files that the other tab stored stay as it stored them.
  $StoredFolder__deps: ['$WebConsole', '$FS', '$IDBFS'],
  $StoredFolder: {
    // The path of the file `name` of the folder (a C string).
    path: function(name) {
      return WebConsole.storedFolder + '/' + UTF8ToString(name);
    },
    // The name of the editors' lock on the stored file at `path`, shared by the page's tabs.
    lockName: function(path) {
      return 'pippinwood ' + path;
    },
    // Runs `work` (a promise of its result) while holding the editors' locks of the files at
    // `paths`, so that no editor has one of them open meanwhile; a promise of work's result, or
    // of {edited: path} without running it when an editor (in any tab) holds the file at path.
    // Where the browser has no such locks, work runs as editors take none either.
    whileNotEdited: function(paths, work) {
      if (paths.length === 0 || typeof navigator === 'undefined' || !navigator.locks) {
        return work();
      }
      return new Promise(function(resolve) {
        var granted = false;
        navigator.locks.request(StoredFolder.lockName(paths[0]), {ifAvailable: true},
                                function(lock) {
          granted = true;
          var done = lock ? StoredFolder.whileNotEdited(paths.slice(1), work)
                          : Promise.resolve({edited: paths[0]});
          resolve(done);
          return done;
        }).catch(function() {
          if (!granted) resolve(work());
        });
      });
    },
    // A transaction on the stored files: done(transaction, store), or done(null, null) when the
    // storage cannot be reached.
    open: function(mode, done) {
      IDBFS.getDB(WebConsole.storedFolder, function(error, db) {
        if (error) return done(null, null);
        try {
          var transaction = db.transaction([IDBFS.DB_STORE_NAME], mode);
          done(transaction, transaction.objectStore(IDBFS.DB_STORE_NAME));
        } catch (exception) {
          done(null, null);
        }
      });
    },
    // Makes the page's copies of the files at `paths` the stored ones (a file that is not stored
    // is removed), then calls done().
    readBack: function(paths, done) {
      StoredFolder.open('readonly', function(transaction, store) {
        if (!store) return done();
        var left = paths.length;
        var next = function() {
          if (--left === 0) done();
        };
        if (left === 0) return done();
        paths.forEach(function(path) {
          IDBFS.loadRemoteEntry(store, path, function(error, entry) {
            if (error) return next();
            if (entry) IDBFS.storeLocalEntry(path, entry, next);
            else IDBFS.removeLocalEntry(path, next);
          });
        });
      });
    },
    // Writes the page's copies of the files at `paths` to the storage, all or none of them, then
    // calls done(true), or done(false) when that fails: the page's copies are then read back
    // from the storage, so that they are the files kept there.
    store: function(paths, done) {
      var failed = function() {
        StoredFolder.readBack(paths, function() {
          done(false);
        });
      };
      StoredFolder.open('readwrite', function(transaction, store) {
        if (!store) return failed();
        transaction.oncomplete = function() {
          done(true);
        };
        transaction.onabort = failed;
        transaction.onerror = function(event) {
          event.preventDefault();
        };
        paths.forEach(function(path) {
          IDBFS.loadLocalEntry(path, function(error, entry) {
            if (error) return transaction.abort();
            IDBFS.storeRemoteEntry(store, path, entry, function(error) {
              if (error) transaction.abort();
            });
          });
        });
      });
    },
  },

  // Before a file of the folder is opened: the page's copy becomes the stored one when a page in
  // another tab has stored it since, so that what that tab saved is read, and kept by the next save
  // here.
  web_load_file__deps: ['$StoredFolder'],
  web_load_file: function(name) {
    var path = StoredFolder.path(name);
    Asyncify.handleSleep(function(wakeUp) {
      StoredFolder.open('readonly', function(transaction, store) {
        if (!store) return wakeUp();
        IDBFS.loadRemoteEntry(store, path, function(error, entry) {
          if (error || !entry || !FS.isFile(entry['mode'])) return wakeUp();
          var local = null;
          try {
            local = FS.stat(path);
          } catch (exception) {
            // not in the page's copy yet
          }
          if (local && local.mtime.getTime() === entry['timestamp'].getTime()) return wakeUp();
          IDBFS.storeLocalEntry(path, entry, function() {
            wakeUp();
          });
        });
      });
    });
  },

  // Writes one file of the folder to the browser's storage; 0 when that fails (see
  // StoredFolder.store).
  web_store_file__deps: ['$StoredFolder'],
  web_store_file: function(name) {
    var path = StoredFolder.path(name);
    return Asyncify.handleSleep(function(wakeUp) {
      StoredFolder.store([path], function(stored) {
        wakeUp(stored ? 1 : 0);
      });
    });
  },

  // An editor's lock on one file, shared by every tab of the page (the browser's Web Locks):
  // the lock's number, 0 when another tab holds it, or -1 where the browser has no such locks
  // (a page not served over HTTPS or from this computer). A tab that is closed or reloaded lets
  // go of its locks.
  web_lock_file__deps: ['$WebConsole', '$StoredFolder'],
  web_lock_file: function(name) {
    if (typeof navigator === 'undefined' || !navigator.locks) return -1;
    var lockName = StoredFolder.lockName(StoredFolder.path(name));
    return Asyncify.handleSleep(function(wakeUp) {
      var answered = false;
      var answer = function(value) {
        if (!answered) wakeUp(value);
        answered = true;
      };
      navigator.locks.request(lockName, {ifAvailable: true}, function(lock) {
        if (!lock) return answer(0);
        var number = ++WebConsole.lastLock;
        var held = new Promise(function(letGo) {
          WebConsole.locks[number] = letGo;
        });
        answer(number);
        return held;
      }).catch(function() {
        answer(-1);
      });
    });
  },

  web_unlock_file__deps: ['$WebConsole'],
  web_unlock_file: function(number) {
    var letGo = WebConsole.locks[number];
    delete WebConsole.locks[number];
    if (letGo) letGo();
  },

  // The word folder at `path` is open, seeded from the folder `defaults`, and kept in the
  // browser's storage when `stored`: the page's Save and Load of word files work on it through
  // Module.wordFolder from now on (Module.onWordFolder is told).
  web_folder_open__deps: ['$FS', '$StoredFolder'],
  web_folder_open: function(path, defaults, stored) {
    var folder = UTF8ToString(path);
    var names = FS.readdir(UTF8ToString(defaults)).filter(function(name) {
      return name !== '.' && name !== '..';
    }).sort();
    var file = function(name) {
      return folder + '/' + name;
    };
    Module['wordFolder'] = {
      // The names of the word files: those of the default files.
      names: names,
      // The word files the folder holds, each {name, bytes}: a promise. With the browser's
      // storage they are the stored files, so that what a page in another tab stored since is
      // there too; the page's own copy stands in for a file that is not stored.
      files: function() {
        var present = names.filter(function(name) {
          return FS.analyzePath(file(name)).exists;
        });
        var ownCopy = function(name) {
          return {name: name, bytes: FS.readFile(file(name))};
        };
        if (!stored) return Promise.resolve(present.map(ownCopy));
        return new Promise(function(resolve) {
          StoredFolder.open('readonly', function(transaction, store) {
            if (!store) return resolve(present.map(ownCopy));
            var found = [];
            var left = names.length;
            names.forEach(function(name, index) {
              IDBFS.loadRemoteEntry(store, file(name), function(error, entry) {
                if (!error && entry && FS.isFile(entry['mode'])) {
                  found[index] = {name: name, bytes: entry['contents']};
                } else if (present.indexOf(name) >= 0) {
                  found[index] = ownCopy(name);
                }
                if (--left === 0) resolve(found.filter(Boolean));
              });
            });
          });
        });
      },
      // Replaces word files ({name, bytes} each, read whole) and stores them: a promise of
      // {stored: true}; of {stored: false} when the browser's storage refused, and the folder
      // holds its stored files again; or of {stored: false, edited: name}, nothing changed, when
      // an editor has the file `name` open (its save would undo the file loaded).
      replace: function(files) {
        var paths = files.map(function(entry) {
          return file(entry.name);
        });
        if (!stored) return write();
        return StoredFolder.whileNotEdited(paths, write).then(function(result) {
          if (!result.edited) return result;
          return {stored: false, edited: result.edited.slice(folder.length + 1)};
        });
        function write() {
          return new Promise(function(resolve) {
            var done = function(written) {
              resolve({stored: written});
            };
            try {
              files.forEach(function(entry) {
                // Written aside first, so that a file is never there in part.
                FS.writeFile(file(entry.name) + '.new', entry.bytes);
                FS.rename(file(entry.name) + '.new', file(entry.name));
              });
            } catch (error) {
              console.warn('The word files could not be written: ' + error);
              if (stored) {
                StoredFolder.readBack(paths.concat(paths.map(function(path) {
                  return path + '.new';
                })), function() {
                  done(false);
                });
              } else {
                done(false);
              }
              return;
            }
            if (stored) {
              StoredFolder.store(paths, done);
            } else {
              done(true);
            }
          });
        }
      },
    };
    if (Module['onWordFolder']) Module['onWordFolder'](Module['wordFolder']);
  },

  // The program has ended: back to the page's choice of programs.
  web_finished: function() {
    if (Module['onFinished']) Module['onFinished']();
  },
});
