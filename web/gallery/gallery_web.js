// The gallery page's own side (an Emscripten JS library): the page's origin
// for the avatars' downloads, the text field that types into the edit boxes,
// and the lobby's WebSocket. The page's dialogs, storage and notices are the
// game's (web/tobble_web.js).
mergeInto(LibraryManager.library, {
  tobble_gallery_origin: function () {
    var text = (typeof location !== 'undefined' && location.origin) || '';
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  },

  tobble_gallery_field_show: function (left, top, width, height, text) {
    Module['tobblePage'].showField(left, top, width, height, UTF8ToString(text));
  },

  tobble_gallery_field_hide: function () {
    Module['tobblePage'].hideField();
  },

  tobble_gallery_boxes: function (rects, count) {
    var boxes = [];
    for (var i = 0; i < count; ++i) boxes.push(Array.from(HEAPF32.subarray((rects >> 2) + i * 4, (rects >> 2) + i * 4 + 4)));
    Module['tobblePage'].setBoxes(boxes);
  },

  // The lobby's socket: opens ws(s)://<this origin><path>, sends `size` bytes
  // at `data` once open, and keeps what arrives until it is taken. An id > 0,
  // or 0 when no socket can be made.
  $tobbleLobbySockets: {},
  $tobbleLobbyNext: 1,
  tobble_gallery_socket_open__deps: ['$tobbleLobbySockets', '$tobbleLobbyNext'],
  tobble_gallery_socket_open: function (path, data, size) {
    var bytes = HEAPU8.slice(data, data + size);
    var url = new URL(UTF8ToString(path), location.href);
    url.protocol = url.protocol === 'https:' ? 'wss:' : 'ws:';
    var entry = { pieces: [], closed: false, socket: null };
    try {
      entry.socket = new WebSocket(url.href);
    } catch (e) {
      console.warn('tobble: no lobby socket: ' + e);
      return 0;
    }
    entry.socket.binaryType = 'arraybuffer';
    entry.socket.onopen = function () { entry.socket.send(bytes); };
    entry.socket.onmessage = function (event) {
      if (event.data instanceof ArrayBuffer) entry.pieces.push(new Uint8Array(event.data));
    };
    entry.socket.onerror = function () { console.warn('tobble: the lobby socket failed'); };
    entry.socket.onclose = function () { entry.closed = true; };
    var id = tobbleLobbyNext++;
    tobbleLobbySockets[id] = entry;
    return id;
  },

  // Copies up to `capacity` bytes that arrived into `out`: their count, or -1
  // once the socket has closed and everything was taken.
  tobble_gallery_socket_take__deps: ['$tobbleLobbySockets'],
  tobble_gallery_socket_take: function (id, out, capacity) {
    var entry = tobbleLobbySockets[id];
    if (!entry) return -1;
    var copied = 0;
    while (entry.pieces.length && copied < capacity) {
      var piece = entry.pieces[0];
      var n = Math.min(piece.length, capacity - copied);
      HEAPU8.set(piece.subarray(0, n), out + copied);
      copied += n;
      if (n === piece.length) entry.pieces.shift();
      else entry.pieces[0] = piece.subarray(n);
    }
    if (copied === 0 && entry.closed) return -1;
    return copied;
  },

  tobble_gallery_socket_close__deps: ['$tobbleLobbySockets'],
  tobble_gallery_socket_close: function (id) {
    var entry = tobbleLobbySockets[id];
    if (!entry) return;
    delete tobbleLobbySockets[id];
    entry.socket.onmessage = entry.socket.onclose = entry.socket.onerror = null;
    try { entry.socket.close(); } catch (e) { /* already closed */ }
  },
});
