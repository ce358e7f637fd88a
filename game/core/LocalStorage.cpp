/*
 * Turns the record into JSON text in the save store and back; each save also writes the store to
 * disk. Loading yields a fresh record both when the key is missing and when the text does not
 * parse, but only the second case goes through KeepAside.
 */
#include "game/core/LocalStorage.h"

#include "engine/core/Log.h"

namespace lumen {

LocalStorage::LocalStorage(std::shared_ptr<SaveStore> store)
    : store_(store ? std::move(store) : std::make_shared<SaveStore>()) {}

void LocalStorage::Save(const UserData& data) {
    store_->SetString(DATA_KEY, data.ToJson());
    store_->WriteToDisk();
}

UserData LocalStorage::Load() {
    const std::string text = store_->HasKey(DATA_KEY) ? store_->GetString(DATA_KEY) : UserData().ToJson();
    std::string error;
    if (auto data = UserData::FromJson(text, &error)) return std::move(*data);
    KeepAside(text, error);
    return UserData();
}

void LocalStorage::Reset() { Save(UserData()); }

void LocalStorage::KeepAside(const std::string& text, const std::string& reason) {
    std::string key = CORRUPT_KEY;
    // Stops at a key that is free or already holds this same text, so repeated failures on one
    // text leave one copy.
    for (int n = 1; store_->HasKey(key) && store_->GetString(key) != text; ++n)
        key = std::string(CORRUPT_KEY) + "." + std::to_string(n);
    store_->SetString(key, text);
    // Replace the bad text now, so later loads do not report it again.
    store_->SetString(DATA_KEY, UserData().ToJson());
    store_->WriteToDisk();
    Log::Error("Saved data could not be read (" + reason + "); it is kept under the key \"" + key +
               "\" and play starts from a fresh record");
}

}  // namespace lumen
