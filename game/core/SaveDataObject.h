#pragma once
// Scene component for looking at (and, while playing, rewriting) the saved record.
#include <memory>

#include "engine/core/Component.h"
#include "game/core/IDataStorage.h"
#include "game/core/UserData.h"

namespace lumen {

class SaveDataObject : public Component {
public:
    /// The record shown by this object; loaded at creation when left null.
    std::shared_ptr<UserData> userData;

    /// Makes its own LocalStorage over the game's save store and loads when userData is null.
    void Awake() override;
    /// Writes userData through this object's storage, then reloads it.
    void SaveData();
    /// userData = a freshly read record.
    void Load();

private:
    std::unique_ptr<IDataStorage> dataStorage;
};

}  // namespace lumen
