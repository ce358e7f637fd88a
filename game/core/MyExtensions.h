#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"

namespace lumen {

class MyExtensions {
public:
    /// A duration in milliseconds as "mm:ss.t", or "hh:mm:ss.t" from one hour on. Tenths are
    /// truncated; hours count within a day. Negative durations read as zero.
    static std::string FormatTime(int64_t timeInMilsec);

    /// True when the handle was set but its object has been destroyed since.
    template <class T>
    static bool IsDestroyed(const Ref<T>& ref) { return ref.IsDestroyed(); }
};

}  // namespace lumen
