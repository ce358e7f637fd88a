#pragma once
// Where the saved record lives; LocalStorage is the one implementation.
#include "game/core/UserData.h"

namespace lumen {

class IDataStorage {
public:
    virtual ~IDataStorage() = default;
    /// Stores `data` and writes it out at once.
    virtual void Save(const UserData& data) = 0;
    /// A freshly read copy of the stored record (a fresh record when none is stored).
    virtual UserData Load() = 0;
    /// Stores a fresh record.
    virtual void Reset() = 0;
};

}  // namespace lumen
