// The page around the game: it loads threefronts.js (the game, built with Emscripten), keeps the
// saved settings in the browser's storage, starts the sound on the first touch, catches the back
// gesture, and keeps what the game tells it (the event log, frame times) where a test or a
// curious player can read it: window.threefronts.
//
// The address may carry a few of the game's options, for tests and demos:
//   index.html?scene=1&autopilot&seed=3&fixed-step&ads=none&prefs=/tmp/fresh&set=quality=0
// and ?stats shows the frame times in a corner.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const statusLine = document.getElementById('status');
  const notice = document.getElementById('notice');
  const statsBox = document.getElementById('stats');
  const query = new URLSearchParams(window.location.search);

  // ---- what the page keeps for its readers ----
  // The event log, one JSON line an event. A long session drops its oldest lines past this.
  const kMaxEvents = 200000;
  const kMaxFrames = 36000; // frame times kept: ten minutes at 60 Hz
  const state = {
    events: [],
    eventCount: 0,
    frameMs: [],
    cpuMs: [],
    lastFrameAt: 0,
    storage: 'starting', // 'ok', 'none' (no storage: nothing survives a reload), 'failing'
    saves: 0, // copies of the settings that reached the browser's storage
    exitCode: null,
    error: null,
  };

  function quantile(samples, q) {
    if (!samples.length) return 0;
    const sorted = samples.slice().sort((a, b) => a - b);
    const rank = Math.min(sorted.length - 1, Math.max(0, Math.ceil(q * sorted.length) - 1));
    return sorted[rank];
  }

  function summary(samples) {
    const out = { count: samples.length };
    for (const [name, q] of [['p50', 0.5], ['p90', 0.9], ['p95', 0.95], ['p99', 0.99], ['max', 1]])
      out[name] = Number(quantile(samples, q).toFixed(2));
    return out;
  }

  window.threefronts = {
    events: state.events,
    eventCount: () => state.eventCount,
    // Frame time (from one frame's start to the next, as the browser schedules them) and the
    // game's own work per frame, in milliseconds; `skip` leaves out the first frames (loading).
    stats(skip = 0) {
      return { frameMs: summary(state.frameMs.slice(skip)), cpuMs: summary(state.cpuMs.slice(skip)) };
    },
    resetStats() {
      state.frameMs.length = 0;
      state.cpuMs.length = 0;
      state.lastFrameAt = 0;
    },
    storage: () => state.storage,
    // The state of each audio context the game made ('suspended' until the player acts).
    audio: () => audioContexts.map((context) => context.state),
    saves: () => state.saves,
    exitCode: () => state.exitCode,
    error: () => state.error,
    frames: () => state.cpuMs.length,
    // Where the game draws an interface element (a name or a Parent/Child path), in CSS pixels
    // from the page's top left: {x, y, width, height}, or {error}.
    elementRect(name) {
      if (!Module.calledRun) return { error: 'the game has not started' };
      return JSON.parse(Module.ccall('tf_web_element_rect', 'string', ['string'], [name]));
    },
  };

  // ---- messages ----
  function setStatus(text) {
    statusLine.textContent = text;
  }

  function showNotice(text) {
    notice.textContent = text;
    notice.hidden = !text;
  }

  function fail(text) {
    state.error = text;
    setStatus(text);
  }

  // ---- the game's options from the address ----
  const kValueOptions = ['scene', 'seed', 'ads', 'prefs', 'set', 'frames', 'seconds'];
  const kFlagOptions = ['autopilot', 'fixed-step'];
  function gameArguments() {
    const args = [];
    for (const [name, value] of query) {
      if (kValueOptions.includes(name)) args.push('--' + name, value);
      else if (kFlagOptions.includes(name)) args.push('--' + name);
    }
    return args;
  }

  // ---- saved settings: IndexedDB through Emscripten's IDBFS ----
  // The game keeps its settings file under /save (XDG_DATA_HOME), which is memory; it is filled
  // from the browser's storage before the game starts and copied back after every save. Without
  // storage (some private modes, storage switched off) the game plays on and says so.
  const kSaveFolder = '/save';
  let syncing = false;
  let syncAgain = false;

  function withoutStorage(why) {
    state.storage = 'none';
    showNotice('This browser keeps no storage for this page (' + why + '): you can play, ' +
               'but progress lasts only until the page is closed.');
  }

  function mountStorage() {
    const FS = Module.FS;
    FS.mkdir(kSaveFolder);
    Module.ENV.XDG_DATA_HOME = kSaveFolder;
    const idbfs = FS.filesystems.IDBFS;
    let usable = !!idbfs;
    try {
      usable = usable && typeof window.indexedDB !== 'undefined' && window.indexedDB !== null;
    } catch (e) {
      usable = false; // some browsers throw on merely reading indexedDB when storage is blocked
    }
    if (!usable) {
      withoutStorage('no IndexedDB');
      return;
    }
    FS.mount(idbfs, {}, kSaveFolder);
    Module.addRunDependency('storage');
    FS.syncfs(true, (err) => {
      if (err) {
        // Back to plain memory, so that no save pretends to reach a storage that is not there.
        try {
          FS.unmount(kSaveFolder);
        } catch (e) {
          // already plain memory
        }
        withoutStorage(String(err.message || err));
      } else {
        state.storage = 'ok';
      }
      Module.removeRunDependency('storage');
    });
  }

  function syncStorage() {
    if (state.storage !== 'ok' && state.storage !== 'failing') return;
    if (syncing) {
      syncAgain = true; // a save during the copy: copy again when it is done
      return;
    }
    syncing = true;
    Module.FS.syncfs(false, (err) => {
      syncing = false;
      if (err) {
        state.storage = 'failing';
        showNotice('Progress could not be saved in this browser (' + String(err.message || err) +
                   '); it is kept while the page stays open and saved again at the next change.');
      } else {
        if (state.storage === 'failing') showNotice('');
        state.storage = 'ok';
        state.saves += 1;
      }
      if (syncAgain) {
        syncAgain = false;
        syncStorage();
      }
    });
  }

  // ---- sound starts with the first touch, click or key ----
  // Browsers keep a page's audio suspended until the player acts on the page, and only some
  // events count (a touch's end, not its start). Every audio context the game makes is resumed
  // on each of them until it runs.
  const audioContexts = [];
  const NativeAudioContext = window.AudioContext || window.webkitAudioContext;
  if (NativeAudioContext) {
    window.AudioContext = class extends NativeAudioContext {
      constructor(...args) {
        super(...args);
        audioContexts.push(this);
      }
    };
  }
  function resumeAudio() {
    for (const context of audioContexts)
      if (context.state === 'suspended') context.resume().catch(() => {});
  }

  // ---- the first gesture: full screen on phones; arming the back gesture ----
  let historyArmed = false;
  function armBackGesture() {
    // A history entry of our own, pushed while the player acts on the page (browsers ignore
    // entries pushed without one): the back gesture then returns to it, and the game hears the
    // back key instead of the page going away. A second back before any other gesture leaves.
    if (historyArmed) return;
    history.pushState({ threefronts: true }, '');
    historyArmed = true;
  }
  window.addEventListener('popstate', () => {
    if (!historyArmed) return;
    historyArmed = false;
    if (Module.calledRun && Module._tf_web_back) Module._tf_web_back();
  });

  let wentFullscreen = false;
  function onGesture(event) {
    resumeAudio();
    armBackGesture();
    const touch = event.type === 'touchend';
    if (touch && !wentFullscreen && document.fullscreenEnabled && !document.fullscreenElement) {
      wentFullscreen = true;
      document.documentElement.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
    }
  }
  for (const type of ['touchend', 'pointerup', 'mousedown', 'keydown'])
    document.addEventListener(type, onGesture, { capture: true, passive: true });
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  // ---- frame times ----
  let statsShownAt = 0;
  function onGameFrame(cpuMs) {
    const now = performance.now();
    if (state.lastFrameAt) {
      state.frameMs.push(now - state.lastFrameAt);
      state.cpuMs.push(cpuMs);
      if (state.frameMs.length > kMaxFrames) {
        state.frameMs.shift();
        state.cpuMs.shift();
      }
    } else {
      setStatus(''); // the first frame is on screen
    }
    state.lastFrameAt = now;
    if (!statsBox.hidden && now - statsShownAt > 1000) {
      statsShownAt = now;
      const s = window.threefronts.stats(Math.max(0, state.frameMs.length - 300));
      statsBox.textContent = 'frame ms p50 ' + s.frameMs.p50 + ' p95 ' + s.frameMs.p95 +
                             ' · game ms p50 ' + s.cpuMs.p50 + ' p95 ' + s.cpuMs.p95;
    }
  }
  statsBox.hidden = !query.has('stats');

  // ---- the game ----
  window.Module = {
    canvas,
    arguments: gameArguments(),
    preRun: [mountStorage],
    print: (line) => console.log(line),
    printErr: (line) => {
      console.warn(line);
      if (line.startsWith('threefronts: ')) fail(line.slice('threefronts: '.length));
    },
    setStatus: (text) => {
      if (state.lastFrameAt || state.error) return;
      setStatus(text ? text.replace(/\.\.\./g, '…').replace(/\(.*\)/, '').trim() : 'Starting…');
    },
    onGameEvent: (line) => {
      state.eventCount += 1;
      state.events.push(line);
      if (state.events.length > kMaxEvents) state.events.splice(0, state.events.length - kMaxEvents);
    },
    onGameFrame,
    onStoreWritten: syncStorage,
    onExit: (code) => {
      state.exitCode = code;
      if (!state.error) setStatus('The game has ended. Reload the page to play again.');
    },
    onAbort: (what) => fail('The game stopped: ' + what),
  };
  window.addEventListener('error', (event) => {
    if (!state.error) fail('The game stopped: ' + event.message);
  });

  if (!window.WebAssembly) {
    fail('This browser cannot run WebAssembly.');
    return;
  }
  const script = document.createElement('script');
  script.src = 'threefronts.js';
  script.onerror = () => fail('threefronts.js could not be loaded.');
  document.body.appendChild(script);
})();
