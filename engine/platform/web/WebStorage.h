#pragma once
// The save folder of the browser build: an IDBFS folder whose files live in memory and reach
// IndexedDB only when synced. Mount reads what an earlier visit left; Sync writes the folder
// back (a sync asked for while one runs is queued and runs once after it, so the last write
// always lands). Without IndexedDB (private modes, blocked storage) the folder stays a plain
// in-memory folder: the game plays, and nothing is kept.
#include <functional>
#include <string>

namespace lumen {

class WebStorage {
public:
    /// Mounts `folder` and loads it from IndexedDB, then calls `done(kept)` once; `kept` is
    /// false when nothing will survive the page. `done` must outlive the load.
    static void Mount(const std::string& folder, std::function<void(bool kept)> done);
    /// Writes the folder to IndexedDB (no-op before Mount or without storage).
    static void Sync();
    /// True once a mount succeeded with IndexedDB behind it.
    static bool Kept();
    /// Syncs finished since the page loaded (tests and benchmarks wait on it).
    static int SyncsDone();
    /// True while a sync runs or is queued: what was written may not be in IndexedDB yet.
    static bool Syncing();
};

}  // namespace lumen
