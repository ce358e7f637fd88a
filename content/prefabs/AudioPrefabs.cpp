/*
 * Registers one template whose builder puts a GameSoundController on the root and nothing else,
 * leaving all sound behaviour to that component.
 */
#include "content/prefabs/AudioPrefabs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/core/GameSoundController.h"

namespace lumen {

void RegisterAudioPrefabs(Resources& resources) {
    resources.AddPrefab("Audio/GO_SoundController", Prefab{"GO_SoundController", [](GameObject& root) {
                                                             root.AddComponent<GameSoundController>();
                                                         }});
}

}  // namespace lumen
