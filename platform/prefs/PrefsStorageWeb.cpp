// The browser's data folder is IDBFS: after each save, the files are copied to IndexedDB in one
// transaction, so the stored copy holds the old file or the new one, never half of either (the
// save wrote a temporary file and renamed it before this runs). One copy runs at a time; a save
// made meanwhile asks for one more when it ends.
#include <emscripten.h>

#include "platform/prefs/PrefsStorage.h"

namespace platform {

void PersistPrefsStorage() {
    EM_ASM({
        var s = Module.carromSync || (Module.carromSync = {running: false, again: false});
        if (s.running) { s.again = true; return; }
        var run = function() {
            s.running = true;
            s.again = false;
            FS.syncfs(false, function(err) {
                s.running = false;
                if (err) console.error("[error] preferences: could not store them in the browser: " + err);
                else if (Module.onCarromStored) Module.onCarromStored();
                if (s.again) run();
            });
        };
        run();
    });
}

}  // namespace platform
