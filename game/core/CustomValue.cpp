/*
 * Chooses the number by `type`; only the RANDOM_FIX branch keeps state, with `randomed` marking
 * its draw as made.
 */
#include "game/core/CustomValue.h"

namespace lumen {

float CustomValue::Value(Random& rng) const {
    switch (type) {
        case ValueType::FIX:
            return fixValue;
        case ValueType::RANDOM:
            return rng.Range(minValue, maxValue);
        case ValueType::RANDOM_FIX:
            if (!randomed) {
                randomFixValue = rng.Range(minValue, maxValue);
                randomed = true;
            }
            return randomFixValue;
    }
    // Reached only by a value cast from outside the enumeration.
    return 0;
}

}  // namespace lumen
