// The page's side of the browser backend (an Emscripten JS library).
mergeInto(LibraryManager.library, {
  // SDL's audio reaches these from its inline JavaScript; nothing else pulls them in.
  stage_web_take_back_presses__deps: ['$autoResumeAudioContext', '$dynCall'],
  stage_web_take_back_presses: function () {
    var presses = Module['stageBackPresses'] | 0;
    Module['stageBackPresses'] = 0;
    return presses;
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
