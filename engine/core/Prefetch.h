#pragma once
// Asking the cache for memory ahead of its use. Objects, components and their parts are
// separate heap blocks; a walk over thousands of them stalls on each first touch unless it
// asks for the ones a few places ahead while it works on the current one. A hint only: it
// never changes what the code computes.
#include <cstddef>

namespace lumen {

/// Requests the cache line holding `p`.
inline void Prefetch(const void* p) { __builtin_prefetch(p); }

/// Requests the cache lines covering `bytes` bytes from `p`.
inline void PrefetchBytes(const void* p, size_t bytes) {
    const char* at = static_cast<const char*>(p);
    constexpr size_t Line = 64;
    for (size_t offset = 0; offset < bytes; offset += Line) __builtin_prefetch(at + offset);
    if (bytes > 0) __builtin_prefetch(at + bytes - 1);  // the last line when `p` is not aligned
}

}  // namespace lumen
