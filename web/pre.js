// Runs inside the game's module before main: the preference store's folder is IndexedDB-backed
// and read back from the browser's storage first, so main finds the saved preferences.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/carrom');
  FS.mount(IDBFS, {}, '/carrom');
  addRunDependency('carrom-prefs');
  FS.syncfs(true, function (err) {
    if (err) console.error('[error] preferences: could not read them from the browser: ' + err);
    removeRunDependency('carrom-prefs');
  });
});
