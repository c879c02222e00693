// The page's half of the browser build, linked into quillhaven.js with
// --js-library. The records of WebStorage (IndexedDB), Web Audio, the hidden
// text input and the position all live on Module, which index.html sets up.
mergeInto(LibraryManager.library, {
  qh_storage_read: function(name, sizeOut) {
    const bytes = Module.qhFiles && Module.qhFiles.get(UTF8ToString(name));
    if (!bytes) return 0;
    const copy = _malloc(Math.max(bytes.length, 1));
    HEAPU8.set(bytes, copy);
    HEAP32[sizeOut >> 2] = bytes.length;
    return copy;
  },
  // One record, one IndexedDB transaction: it lands whole or not at all.
  qh_storage_write: function(name, data, size) {
    const key = UTF8ToString(name);
    const bytes = HEAPU8.slice(data, data + size);
    Module.qhFiles.set(key, bytes);
    const refused = Module.qhStorageRefused;
    Module.qhStorageRefused = false;
    if (Module.qhPutRecord) Module.qhPutRecord(key, bytes);
    return refused ? 0 : 1;
  },
  qh_storage_remove: function(name) {
    const key = UTF8ToString(name);
    Module.qhFiles.delete(key);
    if (Module.qhDeleteRecord) Module.qhDeleteRecord(key);
  },

  qh_audio_music: function(path, loop) { if (Module.qhAudio) Module.qhAudio.music(UTF8ToString(path), loop !== 0); },
  qh_audio_stop_music: function() { if (Module.qhAudio) Module.qhAudio.stopMusic(); },
  qh_audio_music_volume: function(v) { if (Module.qhAudio) Module.qhAudio.musicVolume(v); },
  qh_audio_effect: function(path, id, loop, pitch, pan, gain) {
    if (Module.qhAudio) Module.qhAudio.effect(UTF8ToString(path), id, loop !== 0, pitch, pan, gain);
  },
  qh_audio_effects_volume: function(v) { if (Module.qhAudio) Module.qhAudio.effectsVolume(v); },
});
