#pragma once
// The saved record as JSON text under the key "data" of the save store.
//
// Text that cannot be read back as a record is not dropped: it is copied to the key
// "data.corrupt" ("data.corrupt.1", ... when that key already holds other text), "data" is
// replaced by a fresh record, the store is written, and an error is logged.
#include <memory>

#include "engine/services/SaveStore.h"
#include "game/core/IDataStorage.h"

namespace lumen {

class LocalStorage : public IDataStorage {
public:
    static constexpr const char* DATA_KEY = "data";
    static constexpr const char* CORRUPT_KEY = "data.corrupt";

    /// Works on `store` (shared, so the store outlives every storage that uses it).
    explicit LocalStorage(std::shared_ptr<SaveStore> store);

    void Save(const UserData& data) override;
    UserData Load() override;
    void Reset() override;

    SaveStore& Store() const { return *store_; }

private:
    void KeepAside(const std::string& text, const std::string& reason);

    std::shared_ptr<SaveStore> store_;
};

}  // namespace lumen
