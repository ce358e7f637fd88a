/*
 * Holds one record in memory and passes it through a storage object that SaveData and Load create
 * when needed, so either can run before Awake.
 */
#include "game/core/SaveDataObject.h"

#include "game/core/GameSaver.h"
#include "game/core/LocalStorage.h"

namespace lumen {

void SaveDataObject::Awake() {
    dataStorage = std::make_unique<LocalStorage>(GameSaver::Store());
    if (!userData) Load();
}

void SaveDataObject::SaveData() {
    if (!dataStorage) Awake();
    if (!userData) return;
    dataStorage->Save(*userData);
    Load();
}

void SaveDataObject::Load() {
    if (!dataStorage) dataStorage = std::make_unique<LocalStorage>(GameSaver::Store());
    userData = std::make_shared<UserData>(dataStorage->Load());
}

}  // namespace lumen
