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

  // Carries /data into IndexedDB; flushes that come while one runs are folded into one more.
  tobble_web_sync_storage: function () {
    if (Module['tobbleSyncing']) {
      Module['tobbleSyncAgain'] = true;
      return;
    }
    Module['tobbleSyncing'] = true;
    var done = function (error) {
      if (error) console.warn('tobble: the settings could not be kept: ' + error);
      if (Module['tobbleSyncAgain']) {
        Module['tobbleSyncAgain'] = false;
        FS.syncfs(false, done);
        return;
      }
      Module['tobbleSyncing'] = false;
      Module['tobbleSyncs'] = (Module['tobbleSyncs'] | 0) + 1;
    };
    FS.syncfs(false, done);
  },

  tobble_web_show_dialog: function (id, title, message, positive, negative) {
    var buttons = [UTF8ToString(positive)];
    if (negative) buttons.push(UTF8ToString(negative));
    Module['tobblePage'].showDialog(UTF8ToString(title), UTF8ToString(message), buttons, function (index) {
      Module['_tobble_dialog_answer'](id, index);
    });
  },

  tobble_web_share_file: function (path, name) {
    var fileName = UTF8ToString(name);
    var bytes;
    try {
      bytes = FS.readFile(UTF8ToString(path));
    } catch (e) {
      console.warn('tobble: no screenshot to share: ' + e);
      return;
    }
    Module['tobblePage'].sharePicture(new Blob([bytes], { type: 'image/png' }), fileName);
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
