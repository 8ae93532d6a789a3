// arts-tutor's word files in and out of the page, outside the picture: "Save word files"
// downloads the word folder's word files as one .zip; "Load word files" takes word files, or .zip
// files of them, from a file picker or dropped on the page. Every file is read whole and checked
// before any is stored, and a refused one changes nothing. The zip format is fflate's (fflate.js,
// from the npm registry, copied into the page's folder by the build). The checks and the zip are
// plain functions, which the unit tests load under Node; attach() wires them to the page.
var WordFiles = (function() {
  var kMaxWordFileBytes = 1024 * 1024;
  // All ten word files at that size, and the zip's own records around them.
  var kMaxZipBytes = 11 * kMaxWordFileBytes;
  var kZipName = 'pippinwood-words.zip';

  function isZip(name) {
    return /\.zip$/i.test(name);
  }

  // The part of a zip entry's path after its last folder.
  function baseName(path) {
    return path.slice(path.lastIndexOf('/') + 1);
  }

  // Entries a zip holds besides files: folders, and the resource forks a Mac adds.
  function isZipFolderOrMacData(path) {
    return path.endsWith('/') || path.startsWith('__MACOSX/');
  }

  function refusal(text) {
    return {refusal: 'Nothing was loaded: ' + text};
  }

  // The word files to store from `uploads` (each {name, bytes}, read whole): {files: [{name,
  // bytes}]}, or {refusal: text} when any of them is refused. A word file is one of `names` (a
  // zip's entries may be in a folder) of at most 1 MB, given once; `unzip` is fflate's unzipSync.
  function check(uploads, names, unzip) {
    var files = [];
    var seen = {};
    // Why the word file `name` (in `zipName`, if given) of `size` bytes is refused, or ''.
    var problem = function(name, size, zipName) {
      var where = zipName ? ' in "' + zipName + '"' : '';
      if (names.indexOf(name) < 0) return '"' + name + '"' + where + ' is not a word file.';
      if (size > kMaxWordFileBytes) return '"' + name + '"' + where + ' is larger than 1 MB.';
      if (seen[name]) return '"' + name + '" is given twice.';
      seen[name] = true;
      return '';
    };
    for (var i = 0; i < uploads.length; ++i) {
      var upload = uploads[i];
      var refused = '';
      if (!isZip(upload.name)) {
        refused = problem(upload.name, upload.bytes.length, '');
        files.push({name: upload.name, bytes: upload.bytes});
      } else if (upload.bytes.length > kMaxZipBytes) {
        refused = '"' + upload.name + '" is larger than 11 MB.';
      } else {
        var entries;
        try {
          // Each entry is checked from the zip's records before it is unpacked, and nothing
          // after a refused one is.
          entries = unzip(upload.bytes, {
            filter: function(entry) {
              if (refused || isZipFolderOrMacData(entry.name)) return false;
              refused = problem(baseName(entry.name), entry.originalSize, upload.name);
              return !refused;
            },
          });
        } catch (error) {
          refused = '"' + upload.name + '" is not a zip file that can be read.';
        }
        if (!refused && Object.keys(entries).length === 0) {
          refused = '"' + upload.name + '" holds no word files.';
        }
        for (var path in entries) {
          files.push({name: baseName(path), bytes: entries[path]});
        }
      }
      if (refused) return refusal(refused);
    }
    if (files.length === 0) return refusal('no files were given.');
    return {files: files};
  }

  // The zip of the word files (each {name, bytes}), as `zip` (fflate's zipSync) makes it.
  function zipFiles(files, zip) {
    var entries = {};
    files.forEach(function(file) {
      entries[file.name] = file.bytes;
    });
    return zip(entries);
  }

  // Wires the buttons, the file picker and dropping files on the page to the word folder, once
  // the program has opened it (Module.onWordFolder). `page` holds the elements: save, load,
  // picker (a file input), message, and dropTarget.
  function attach(page, module, fflate) {
    var folder = null;
    var say = function(text) {
      page.message.textContent = text;
    };
    var load = function(fileList) {
      var chosen = Array.prototype.slice.call(fileList);
      if (!folder || chosen.length === 0) return;
      say('Loading...');
      Promise.all(chosen.map(function(file) {
        return file.arrayBuffer().then(function(buffer) {
          return {name: file.name, bytes: new Uint8Array(buffer)};
        });
      })).then(function(uploads) {
        var checked = check(uploads, folder.names, fflate.unzipSync);
        if (checked.refusal) {
          say(checked.refusal);
          return null;
        }
        return folder.replace(checked.files).then(function(result) {
          if (result.edited) {
            say('Nothing was loaded: "' + result.edited + '" is open in the word editor.');
          } else if (!result.stored) {
            say('Nothing was loaded: the browser could not store the files.');
          } else {
            say('Loaded ' + checked.files.map(function(file) {
              return file.name;
            }).join(', ') + '.');
          }
        });
      }).catch(function(error) {
        say('Nothing was loaded: a file could not be read (' + error.message + ').');
      });
    };
    page.save.disabled = true;
    page.load.disabled = true;
    module['onWordFolder'] = function(wordFolder) {
      folder = wordFolder;
      page.save.disabled = false;
      page.load.disabled = false;
      page.load.title = 'The word files (' + folder.names.join(', ') +
                        '), or a .zip of them; or drop them on the page';
    };
    page.save.addEventListener('click', function() {
      page.save.blur();  // Enter and Space go on to the program, not to the button
      folder.files().then(function(files) {
        var link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([zipFiles(files, fflate.zipSync)],
                                                 {type: 'application/zip'}));
        link.download = kZipName;
        link.click();
        setTimeout(function() {
          URL.revokeObjectURL(link.href);
        }, 0);
        say('Saved the word files as ' + kZipName + '.');
      });
    });
    page.load.addEventListener('click', function() {
      page.load.blur();
      page.picker.click();
    });
    page.picker.addEventListener('change', function() {
      load(page.picker.files);
      page.picker.value = '';
    });
    page.dropTarget.addEventListener('dragover', function(event) {
      event.preventDefault();
      event.dataTransfer.dropEffect = folder ? 'copy' : 'none';
    });
    page.dropTarget.addEventListener('drop', function(event) {
      event.preventDefault();
      load(event.dataTransfer.files);
    });
  }

  return {check: check, zipFiles: zipFiles, attach: attach, kZipName: kZipName};
})();

if (typeof module === 'object' && module.exports) module.exports = WordFiles;
