// The page's side of the browser backend (an Emscripten JS library).
mergeInto(LibraryManager.library, {
  // SDL's audio reaches these from its inline JavaScript; nothing else pulls them in.
  stage_web_take_back_presses__deps: ['$autoResumeAudioContext', '$dynCall'],
  stage_web_take_back_presses: function () {
    var presses = Module['stageBackPresses'] | 0;
    Module['stageBackPresses'] = 0;
    return presses;
  },
  // The page's safe area (the CSS env(safe-area-inset-*) values, read off the
  // element "#safe-area" that pads by them) in canvas pixels: top, left,
  // bottom, right into `out`, four floats.
  // The backend asks every frame; the insets change only with the window, the
  // canvas or the pixel ratio, so the page's style is read again only then.
  stage_web_safe_area: function (out) {
    var canvas = Module['canvas'];
    var seen = Module['stageSafeArea'] || (Module['stageSafeArea'] = { values: [0, 0, 0, 0], read: false });
    var width = canvas ? canvas.width : 0, height = canvas ? canvas.height : 0;
    if (!seen.read || seen.innerWidth !== window.innerWidth || seen.innerHeight !== window.innerHeight ||
        seen.ratio !== window.devicePixelRatio || seen.width !== width || seen.height !== height) {
      var probe = document.getElementById('safe-area');
      var values = [0, 0, 0, 0];
      if (probe && canvas && canvas.clientWidth > 0 && canvas.clientHeight > 0) {
        var style = getComputedStyle(probe);
        var sx = canvas.width / canvas.clientWidth, sy = canvas.height / canvas.clientHeight;
        values = [parseFloat(style.paddingTop) * sy, parseFloat(style.paddingLeft) * sx,
                  parseFloat(style.paddingBottom) * sy, parseFloat(style.paddingRight) * sx];
        // Only a reading of a laid-out canvas is kept; before that, ask again.
        seen.read = true;
        seen.innerWidth = window.innerWidth;
        seen.innerHeight = window.innerHeight;
        seen.ratio = window.devicePixelRatio;
        seen.width = width;
        seen.height = height;
      }
      seen.values = values;
    }
    for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = seen.values[i] > 0 ? seen.values[i] : 0;
  },
  // Whether the page is on a screen held in the hand: its main pointer is a finger.
  stage_web_handheld: function () {
    return window.matchMedia && window.matchMedia('(pointer: coarse)').matches ? 1 : 0;
  },
  stage_web_open_tab: function (url) {
    var text = UTF8ToString(url);
    try {
      // With noopener the browser gives no handle back; a thrown error is the only refusal.
      window.open(text, '_blank', 'noopener,noreferrer');
      return 1;
    } catch (e) {
      console.warn('stage: cannot open a tab for ' + text + ': ' + e);
      return 0;
    }
  },
});
