// The page around the game's canvas: loads the game with a progress bar, and hands it what a
// canvas cannot get by itself (the back button, the phone keyboard, the tab hidden or shown).
// window.carrom is what the page shows of the game's state (see the notes on web signals):
//   started, scene, frame, keyboard, stored, log, failed.
(function () {
  'use strict';
  var state = window.carrom = {
    started: false,   // main has run and the first scene is loading
    scene: '',        // the current scene's name
    frame: 0,         // frames run so far
    keyboard: false,  // the game's text field has the focus (the phone keyboard is asked for)
    stored: 0,        // preference saves that have reached the browser's storage
    failed: null,     // a message when the game could not start
    log: []           // the game's last log lines (also on the console)
  };
  var kLogLines = 1000;

  function el(id) { return document.getElementById(id); }

  function logLine(text) {
    state.log.push(text);
    if (state.log.length > kLogLines) state.log.splice(0, state.log.length - kLogLines);
    if (/^\[error\]/.test(text)) console.error(text);
    else if (/^\[warn/.test(text)) console.warn(text);
    else console.log(text);
  }

  function progress(fraction, text) {
    var fill = el('fill');
    if (fill) fill.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
    if (text !== undefined && el('status')) el('status').textContent = text;
  }

  function showFailure(message) {
    state.failed = message;
    var box = el('loading');
    if (box) { box.style.display = ''; el('status').textContent = message; el('bar').style.display = 'none'; }
  }

  // Only these settings come from the page's address (?scene=CarromOffline&seed=7&autoplay=1).
  function argumentsFromAddress() {
    var args = [];
    var q = new URLSearchParams(window.location.search);
    var scene = q.get('scene');
    if (scene && /^[A-Za-z0-9_]{1,64}$/.test(scene)) args.push('--scene', scene);
    var seed = q.get('seed');
    if (seed && /^[0-9]{1,19}$/.test(seed)) args.push('--seed', seed);
    if (q.get('autoplay') === '1') args.push('--autoplay');
    return args;
  }

  function call(name) {
    var f = window.Module && window.Module['_' + name];
    if (!f || !state.started) return;
    f.apply(null, Array.prototype.slice.call(arguments, 1));
  }

  function sendText(text) {
    if (!text || !state.started) return;
    Module.ccall('carrom_text', null, ['string'], [text]);
  }

  // ---- back button: a guard entry in the history; going back from it is the game's Back ----
  function guardHistory() {
    if (!(history.state && history.state.carrom)) history.pushState({ carrom: 1 }, '');
  }
  window.addEventListener('popstate', function () {
    call('carrom_back');
    guardHistory();
  });

  // ---- tab hidden or shown ----
  document.addEventListener('visibilitychange', function () {
    call('carrom_visible', document.hidden ? 0 : 1);
  });

  // ---- sounds start on the first touch (browsers keep audio off until then) ----
  function resumeAudio() {
    var ctx = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended' && ctx.resume) ctx.resume();
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
    document.addEventListener(type, function () { resumeAudio(); guardHistory(); }, true);
  });

  // ---- no page zoom or scroll from drags, pinches or double taps ----
  ['touchmove', 'gesturestart', 'dblclick'].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  });

  // ---- the phone keyboard: a real text input, focused while the game's field has the focus ----
  // The input holds the field's text; each change is sent as backspaces plus typed text, so
  // composing keyboards (which rewrite the word being typed) work too.
  var shown = '';
  function codePoints(s) { return Array.from(s); }
  function setupTextInput() {
    var input = el('text');
    input.addEventListener('input', function () {
      var before = codePoints(shown), after = codePoints(input.value);
      var same = 0;
      while (same < before.length && same < after.length && before[same] === after[same]) same++;
      for (var i = same; i < before.length; i++) call('carrom_backspace');
      sendText(after.slice(same).join(''));
      shown = input.value;
    });
    input.addEventListener('keydown', function (e) {
      if (e.key === 'Enter') { call('carrom_enter'); e.preventDefault(); }
      else if (e.key === 'Escape') { call('carrom_back'); e.preventDefault(); }
      e.stopPropagation();  // the text arrives through 'input', not also as the game's key events
    });
    ['keypress', 'keyup'].forEach(function (type) {
      input.addEventListener(type, function (e) { e.stopPropagation(); });
    });
  }

  window.carromPage = {
    load: function (stamp) {
      setupTextInput();
      var canvas = el('canvas');
      canvas.addEventListener('webglcontextlost', function (e) {
        e.preventDefault();
        showFailure('The game lost its drawing surface; reload the page.');
      });
      window.Module = {
        canvas: canvas,
        arguments: argumentsFromAddress(),
        print: logLine,
        printErr: logLine,
        locateFile: function (path) { return path + '?v=' + stamp; },
        setStatus: function (text) {
          var m = /\(([\d.]+)\/([\d.]+)\)/.exec(text || '');
          if (m && +m[2] > 0) progress(+m[1] / +m[2], 'Loading…');
        },
        monitorRunDependencies: function () {},
        onAbort: function (what) { showFailure('The game stopped: ' + what); },
        onCarromStored: function () { state.stored++; }
      };
      var script = document.createElement('script');
      script.src = 'carrom.js?v=' + stamp;
      script.onerror = function () { showFailure('The game could not be loaded.'); };
      document.body.appendChild(script);
    },
    started: function () {
      state.started = true;
      progress(1);
      var box = el('loading');
      if (box) box.style.display = 'none';
    },
    failed: showFailure,
    scene: function (name) {
      state.scene = name;
      logLine('[info] page: scene ' + name);
    },
    frame: function (n) { state.frame = n; },
    keyboard: function (up, text) {
      var input = el('text');
      state.keyboard = up;
      if (up) {
        shown = text || '';
        input.value = shown;
        input.focus({ preventScroll: true });
      } else {
        input.blur();
        shown = '';
        input.value = '';
      }
    },
    // The share sheet where there is one (phones), else the clipboard; also the clipboard
    // when the sheet refuses (no recent touch), but not when the player closed it.
    share: function (subject, text) {
      function copy() {
        if (!(navigator.clipboard && navigator.clipboard.writeText)) return Promise.resolve('failed');
        return navigator.clipboard.writeText(text).then(function () { return 'copied to the clipboard'; },
          function () { return 'failed'; });
      }
      if (navigator.share) {
        return navigator.share({ title: subject, text: text }).then(function () { return 'shared'; },
          function (e) { return e && e.name === 'AbortError' ? 'cancelled' : copy(); });
      }
      return copy();
    },
    vibrate: function (ms) {
      if (navigator.vibrate) navigator.vibrate(ms);
    }
  };
})();
