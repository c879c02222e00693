// The page around the game: the module's arguments (from the address's
// query), the save's records in IndexedDB, the canvas size, the hidden text
// input, Web Audio, the position, the phone's back gesture and the service
// worker. The game itself is quillhaven.js / .wasm / .data.
(function () {
  'use strict';
  const query = new URLSearchParams(location.search);
  const args = [];
  for (const key of ['lang', 'seed', 'fixed', 'automation', 'clock']) {
    if (query.has(key)) args.push(key, query.get(key));
  }
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const text = document.getElementById('text');
  const automation = query.get('automation') === '1';

  const Module = window.Module = {
    arguments: args,
    canvas: canvas,
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    qhFiles: new Map(),
    qhPendingWrites: 0,
    qhStorageRefused: false,
    qhScene: '',
    qhLoadStarted: performance.now(),
    setStatus: (s) => { if (s) status.textContent = s; },
    onScene: (name) => { Module.qhScene = name; status.style.display = 'none'; },
    onAbort: (what) => { status.style.display = ''; status.textContent = 'Quillhaven stopped: ' + what; },
    preRun: [openStore],
  };

  // --- the save: one IndexedDB record per stored file, all read before the game starts
  let db = null;
  function openStore() {
    if (!window.indexedDB) { console.warn('Quillhaven: no IndexedDB here; the save lasts only this visit'); return; }
    Module.addRunDependency('qh-store');
    const done = () => Module.removeRunDependency('qh-store');
    const request = indexedDB.open('quillhaven', 1);
    request.onupgradeneeded = () => request.result.createObjectStore('files');
    request.onerror = () => { console.warn('Quillhaven: IndexedDB refused (' + request.error + '); the save lasts only this visit'); done(); };
    request.onsuccess = () => {
      db = request.result;
      const tx = db.transaction('files', 'readonly');
      const store = tx.objectStore('files');
      const cursor = store.openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (c) { Module.qhFiles.set(String(c.key), new Uint8Array(c.value)); c.continue(); }
      };
      tx.oncomplete = done;
      tx.onerror = () => { console.warn('Quillhaven: the save could not be read: ' + tx.error); done(); };
    };
    // Ask the browser to keep the save through storage pressure.
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  }
  Module.qhRecordWrites = 0;
  function writeTx(key, action) {
    if (!db) return;
    ++Module.qhPendingWrites;
    ++Module.qhRecordWrites;
    const tx = db.transaction('files', 'readwrite');
    action(tx.objectStore('files'));
    tx.oncomplete = () => { --Module.qhPendingWrites; };
    tx.onerror = tx.onabort = () => {
      --Module.qhPendingWrites;
      Module.qhStorageRefused = true;
      console.error('Quillhaven: the browser refused to keep ' + key + ': ' + tx.error);
    };
  }
  Module.qhPutRecord = (key, bytes) => writeTx(key, (s) => s.put(bytes, key));
  Module.qhDeleteRecord = (key) => writeTx(key, (s) => s.delete(key));

  // --- the canvas follows the page, in device pixels
  function resize() {
    const ratio = window.devicePixelRatio || 1;
    canvas.width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    canvas.height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (Module.qhReady) Module._qh_canvas_resized();
  }
  resize();
  window.addEventListener('resize', resize);
  // The game's exported functions exist as names before the module has started: call them only after.
  Module.postRun = [() => { Module.qhReady = true; resize(); }];

  // --- the phone's back gesture is the game's back key: keep one entry to go back to
  history.replaceState({ quillhaven: 'base' }, '');
  history.pushState({ quillhaven: 'game' }, '');
  window.addEventListener('popstate', () => {
    if (Module.qhReady) Module._qh_back();
    history.pushState({ quillhaven: 'game' }, '');
  });

  // --- saving when the page goes away (a closed tab, a switched app)
  window.addEventListener('pagehide', () => { if (Module.qhReady) Module._qh_save_now(); });

  // --- the text field's hidden input. It always holds one invisible character
  // before the caret, so a phone keyboard's backspace has something to delete
  // and reports it as an input event (phones send no usable key code for it).
  const SENTINEL = '\u200b';
  let composing = false;
  const call = (name, value) => Module.ccall(name, null, value === undefined ? [] : ['string'], value === undefined ? [] : [value]);
  const resetInput = () => { text.value = SENTINEL; text.setSelectionRange(1, 1); };
  Module.qhShowTextInput = (x, y, w, h) => {
    const r = canvas.getBoundingClientRect();
    text.style.left = (r.left + x * r.width) + 'px';
    text.style.top = (r.top + y * r.height) + 'px';
    text.style.width = Math.max(1, w * r.width) + 'px';
    text.style.height = Math.max(1, h * r.height) + 'px';
    text.style.pointerEvents = 'auto';
    text.focus({ preventScroll: false });
    resetInput();
  };
  Module.qhHideTextInput = () => { text.style.pointerEvents = 'none'; text.value = ''; text.blur(); canvas.focus(); };
  text.addEventListener('compositionstart', () => { composing = true; });
  text.addEventListener('compositionupdate', (e) => call('qh_text_compose', e.data || ''));
  text.addEventListener('compositionend', (e) => {
    composing = false;
    call('qh_text_compose', '');
    if (e.data) call('qh_text_insert', e.data);
    resetInput();
  });
  text.addEventListener('input', (e) => {
    if (composing || e.isComposing) return;
    if (e.inputType && e.inputType.startsWith('delete')) {
      call('qh_text_backspace');
    } else {
      const typed = text.value.split(SENTINEL).join('');
      if (typed) call('qh_text_insert', typed);
    }
    resetInput();
  });
  text.addEventListener('keydown', (e) => {
    if (composing || e.isComposing) return;
    if (e.key === 'Enter' || e.key === 'Escape') { call('qh_text_done'); e.preventDefault(); }
  });
  text.addEventListener('blur', () => { if (text.style.pointerEvents === 'auto') call('qh_text_done'); });

  // --- sound: one context, started by the first touch or key
  const audio = Module.qhAudio = (function () {
    let ctx = null, musicGain = null, effectsGain = null, music = null, wanted = null;
    let musicVolume = 1, effectsVolume = 1;
    const buffers = new Map();
    function context() {
      if (ctx) return ctx;
      const Ctor = window.AudioContext || window.webkitAudioContext;
      if (!Ctor) return null;
      ctx = new Ctor();
      musicGain = ctx.createGain(); musicGain.gain.value = musicVolume; musicGain.connect(ctx.destination);
      effectsGain = ctx.createGain(); effectsGain.gain.value = effectsVolume; effectsGain.connect(ctx.destination);
      return ctx;
    }
    function buffer(path) {
      if (!buffers.has(path)) {
        let bytes;
        try { bytes = FS.readFile(path); } catch (e) { return Promise.reject(new Error('no file ' + path)); }
        const copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
        buffers.set(path, new Promise((ok, fail) => context().decodeAudioData(copy, ok, fail)));
      }
      return buffers.get(path);
    }
    function startMusic() {
      if (!wanted || !context() || ctx.state !== 'running') return;
      const asked = wanted;
      buffer(asked.path).then((b) => {
        if (wanted !== asked) return;
        if (music) music.stop();
        music = ctx.createBufferSource();
        music.buffer = b; music.loop = asked.loop; music.connect(musicGain); music.start();
        const playing = music;
        music.onended = () => { if (music === playing) music = null; };
      }).catch((e) => console.warn('Quillhaven: music ' + asked.path + ': ' + e.message));
    }
    return {
      state() { return { context: ctx ? ctx.state : 'none', music: wanted ? wanted.path : '', playing: !!music }; },
      unlock() {
        if (!context()) return;
        if (ctx.state !== 'running') ctx.resume().then(startMusic).catch(() => {});
      },
      music(path, loop) { wanted = { path, loop }; startMusic(); },
      stopMusic() { wanted = null; if (music) { music.stop(); music = null; } },
      musicVolume(v) { musicVolume = v; if (musicGain) musicGain.gain.value = v; },
      effectsVolume(v) { effectsVolume = v; if (effectsGain) effectsGain.gain.value = v; },
      effect(path, id, loop, pitch, pan, gain) {
        if (!context() || ctx.state !== 'running') return;
        buffer(path).then((b) => {
          const source = ctx.createBufferSource();
          source.buffer = b; source.loop = loop; source.playbackRate.value = pitch > 0 ? pitch : 1;
          const g = ctx.createGain(); g.gain.value = gain;
          let node = source.connect(g);
          if (ctx.createStereoPanner) { const p = ctx.createStereoPanner(); p.pan.value = Math.max(-1, Math.min(1, pan)); node = node.connect(p); }
          node.connect(effectsGain);
          source.start();
        }).catch((e) => console.warn('Quillhaven: effect ' + path + ': ' + e.message));
      },
    };
  })();
  Module.qhUnlockAudio = () => audio.unlock();
  window.addEventListener('keydown', () => audio.unlock());

  // --- the position: the browser's geolocation, asked (with its prompt) the first time the game wants it
  let position = null, asked = false;
  Module.qhSetPosition = (p) => { position = p; asked = true; };
  Module.qhPosition = () => {
    if (!asked && navigator.geolocation) {
      asked = true;
      navigator.geolocation.getCurrentPosition(
        (p) => {
          position = p.coords.latitude.toFixed(6) + ',' + p.coords.longitude.toFixed(6) + ',';
          if (Module.qhReady) Module._qh_position_arrived();
        },
        (e) => console.log('Quillhaven: no position (' + e.message + '); the game offers its place chooser'),
        { maximumAge: 600000, timeout: 20000 });
    }
    return position;
  };

  // --- the options' cloud save and load: a file download and a file upload
  Module.qhDownload = (path, name) => {
    const blob = new Blob([FS.readFile(path)], { type: 'application/octet-stream' });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  };
  Module.qhPickFile = (path) => {
    const picker = document.createElement('input');
    picker.type = 'file';
    picker.accept = '.qhsave,application/octet-stream';
    picker.onchange = () => {
      const file = picker.files && picker.files[0];
      if (!file) return;
      file.arrayBuffer().then((bytes) => {
        FS.writeFile(path, new Uint8Array(bytes));
        Module._qh_cloud_file_chosen();
      });
    };
    picker.click();
  };

  // --- automation: the protocol's requests as one call (the DevTools client uses it)
  Module.qhRequest = (request) => JSON.parse(Module.ccall('qh_automation', 'string', ['string'], [JSON.stringify(request)]));
  Module.qhFileBase64 = (path) => {
    const bytes = FS.readFile(path);
    let s = '';
    for (let i = 0; i < bytes.length; i += 32768) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 32768));
    return btoa(s);
  };

  // --- offline play and the home screen
  if ('serviceWorker' in navigator && !automation && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('Quillhaven: no offline copy: ' + e.message));
  }
})();
