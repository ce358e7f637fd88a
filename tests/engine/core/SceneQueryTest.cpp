#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace lumen {
namespace {

// One walk for several tags finds, tag by tag, exactly what a search per tag finds, in the
// same order: live, active objects only, whatever else is in the scene between them.
TEST(SceneQuery, SeveralTagsInOneWalkFindWhatOneSearchPerTagFinds) {
    Engine engine;
    Scene& scene = engine.scenes().PersistentScene();
    auto make = [&](const char* name, const char* tag) -> GameObject& {
        GameObject& go = scene.CreateObject(name);
        go.tag = tag;
        return go;
    };
    make("e1", "Enemy");
    make("z1", "Safe Zone");
    make("e2", "Enemy");
    make("u", "Untagged");
    make("e-hidden", "Enemy").SetActive(false);
    GameObject& parent = make("p-hidden", "Power Up");
    parent.SetActive(false);
    GameObject& child = make("e-under-hidden", "Enemy");
    child.transform().SetParent(&parent.transform());
    scene.Destroy(make("e-gone", "Enemy"));  // marked, not yet flushed
    make("p1", "Power Up");
    make("e3", "Enemy");

    const std::string_view tags[] = {"Enemy", "Safe Zone", "Power Up", "Nothing"};
    std::vector<GameObject*> found[4];
    found[3].push_back(&child);  // what a list held before is replaced, not added to
    for (int round = 0; round < 2; ++round) {
        scene.FindWithTags(tags, found);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(found[i], scene.FindWithTag(tags[i])) << tags[i] << ", round " << round;
    }
    std::vector<std::string> enemies;
    for (GameObject* go : found[0]) enemies.push_back(go->name);
    EXPECT_EQ(enemies, (std::vector<std::string>{"e1", "e2", "e3"}));
}

}  // namespace
}  // namespace lumen
