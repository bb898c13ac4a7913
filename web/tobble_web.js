// The page's side of the game (an Emscripten JS library): the address, the
// browser's storage, the in-page dialogs, the share and the page's notices.
mergeInto(LibraryManager.library, {
  tobble_web_query: function () {
    var text = (typeof location !== 'undefined' && location.search) || '';
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  },

  tobble_web_hash: function () {
    var text = (typeof location !== 'undefined' && location.hash) || '';
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  },

  tobble_web_notice: function (message) {
    Module['tobblePage'].notice(UTF8ToString(message));
  },

  tobble_web_languages: function () {
    var list = (typeof navigator !== 'undefined' && (navigator.languages || [navigator.language])) || [];
    var text = Array.prototype.filter.call(list, Boolean).join(',');
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  },

  tobble_web_storage_kept: function () {
    return Module['tobbleStorageKept'] ? 1 : 0;
  },

  // Carries the files of /data that changed into IndexedDB (the page's
  // storage section): one sync at a time, flushes meanwhile folded into one more.
  tobble_web_sync_storage: function () {
    if (Module['tobbleSyncStorage']) Module['tobbleSyncStorage']();
  },

  // Whether the data packages arrived whole: the sizes and the files'
  // checksums as the page saw its files made, summed, against the stamps the
  // build put beside them for the game's package and the picture package of
  // the page's density.
  tobble_web_package_intact: function () {
    var seen = Module['tobblePackageSeen'];
    var stamps = Module['tobblePackageExpected'];
    var game = stamps && stamps['game'];
    var pictures = stamps && stamps[Module['tobbleDensity']];
    if (!seen || !game || !pictures) {
      console.warn('tobble: the data packages cannot be checked (no build stamp)');
      return 0;
    }
    var size = game.size + pictures.size;
    var crcSum = (game.crcSum + pictures.crcSum) >>> 0;
    if (seen.size === size && seen.crcSum === crcSum) return 1;
    console.warn('tobble: the data packages are ' + seen.size + ' bytes with checksum ' + seen.crcSum.toString(16) +
                 '; the build made ' + size + ' bytes with checksum ' + crcSum.toString(16));
    return 0;
  },

  tobble_web_show_dialog: function (id, title, message, positive, negative) {
    var buttons = [UTF8ToString(positive)];
    if (negative) buttons.push(UTF8ToString(negative));
    Module['tobblePage'].showDialog(UTF8ToString(title), UTF8ToString(message), buttons, function (index) {
      Module['_tobble_dialog_answer'](id, index);
    });
  },

  tobble_web_share_file: function (path, name, replayCode) {
    var fileName = UTF8ToString(name);
    var bytes;
    try {
      bytes = FS.readFile(UTF8ToString(path));
    } catch (e) {
      console.warn('tobble: no screenshot to share: ' + e);
      return;
    }
    Module['tobblePage'].sharePicture(new Blob([bytes], { type: 'image/png' }), fileName, UTF8ToString(replayCode));
  },

  tobble_web_fail: function (message) {
    Module['tobblePage'].fail(UTF8ToString(message));
  },

  tobble_web_started: function () {
    Module['tobblePage'].started();
  },

  tobble_web_first_frame: function () {
    Module['tobblePage'].firstFrame();
  },

  tobble_web_ended: function () {
    Module['tobblePage'].ended();
  },

  tobble_web_playing: function (playing) {
    Module['tobblePage'].playing(!!playing);
  },

  tobble_web_run_ended: function (soundOn) {
    Module['tobblePage'].runEnded(!!soundOn);
  },
});
