#pragma once
#include "engine/core/Random.h"
#include "game/core/GameEnums.h"

namespace lumen {

/// A tunable number that may be fixed, drawn once, or drawn on every read.
struct CustomValue {
    bool overrideValue = false;  ///< whether the value applies; the caller checks it, Value() does not
    ValueType type = ValueType::FIX;
    float fixValue = 0;
    float minValue = 0;
    float maxValue = 1;
    // A RANDOM_FIX value draws once and every user of this same record sees that draw, so the
    // draw is state of the record even where the record is otherwise read-only.
    mutable bool randomed = false;
    mutable float randomFixValue = 0;

    /// FIX: fixValue. RANDOM: a fresh uniform draw in [minValue, maxValue] from `rng` on every
    /// read. RANDOM_FIX: drawn from `rng` on the first read, the same number afterwards.
    /// Any other type: 0.
    float Value(Random& rng) const;

    /// Field-by-field copy, the drawn value included.
    CustomValue Clone() const { return *this; }
};

}  // namespace lumen
