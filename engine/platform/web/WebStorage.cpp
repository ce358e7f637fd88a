/*
 * Backs a folder of the in-memory file system with IndexedDB. Mount stores the callback and starts
 * an asynchronous load, whose end comes back through lumen_web_storage_loaded. The flags in
 * Module.lumenStorage then decide whether Sync writes, waits or does nothing.
 */
#include "engine/platform/web/WebStorage.h"

#include <emscripten/emscripten.h>

#include "engine/core/Log.h"

namespace {
std::function<void(bool)> pendingDone;
bool kept = false;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void lumen_web_storage_loaded(int ok) {
    kept = ok != 0;
    if (!kept) lumen::Log::Warning("Web storage unavailable: progress is kept only until the page closes");
    // Moved out before the call, so the callback runs once and may itself start another Mount.
    auto done = std::move(pendingDone);
    pendingDone = nullptr;
    if (done) done(kept);
}

// clang-format off
EM_JS(void, lumen_web_storage_mount, (const char* folder), {
    var path = UTF8ToString(folder);
    var state = {path: path, kept: false, busy: false, again: false, done: 0};
    Module.lumenStorage = state;
    try { FS.mkdir(path); } catch (e) {}
    var fallback = function() { _lumen_web_storage_loaded(0); };
    var usable = false;
    try { usable = typeof indexedDB !== "undefined" && indexedDB !== null; } catch (e) {}
    if (!usable) { fallback(); return; }
    try { FS.mount(IDBFS, {}, path); } catch (e) { fallback(); return; }
    FS.syncfs(true, function(err) {
        // Sync does nothing until this is set, so a half-loaded folder cannot overwrite the
        // earlier save.
        state.kept = !err;
        _lumen_web_storage_loaded(err ? 0 : 1);
    });
});

EM_JS(void, lumen_web_storage_sync, (), {
    var state = Module.lumenStorage;
    if (!state || !state.kept) return;
    if (state.busy) { state.again = true; return; }
    state.busy = true;
    var run = function() {
        // Cleared before the pass starts, so a request made during it triggers one more. Three
        // requests in one pass still cause a single extra run.
        state.again = false;
        FS.syncfs(false, function(err) {
            if (err) console.warn("lumen: saving to IndexedDB failed: " + err);
            state.done++;
            if (state.again) run(); else state.busy = false;
        });
    };
    run();
});

EM_JS(int, lumen_web_storage_syncs, (), {
    return Module.lumenStorage ? Module.lumenStorage.done : 0;
});

EM_JS(int, lumen_web_storage_busy, (), {
    return Module.lumenStorage && Module.lumenStorage.busy ? 1 : 0;
});
// clang-format on

namespace lumen {

void WebStorage::Mount(const std::string& folder, std::function<void(bool)> done) {
    pendingDone = std::move(done);
    lumen_web_storage_mount(folder.c_str());
}

void WebStorage::Sync() { lumen_web_storage_sync(); }

bool WebStorage::Kept() { return kept; }

int WebStorage::SyncsDone() { return lumen_web_storage_syncs(); }

bool WebStorage::Syncing() { return lumen_web_storage_busy() != 0; }

}  // namespace lumen
