// A crowd's draw items built on worker threads must be the ones the one-by-one collect builds,
// in the same order, whatever the sprites' transforms, layers and materials.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/WorkerPool.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace lumen {
namespace {

class RenderWorldCollectTest : public ::testing::Test {
protected:
    static constexpr int Sprites = static_cast<int>(RenderWorld::ConcurrentFrom) + 1000;

    RenderWorldCollectTest() {
        Scene& scene = engine_.scenes().PersistentScene();
        auto shared = std::make_shared<Material>("Tinted");
        shared->SetColor("_Color", Color(0.5f, 1, 1, 0.75f));
        for (int i = 0; i < 3; ++i) {
            parents_[i] = &scene.CreateObject("Group").transform();
            parents_[i]->localPosition = {static_cast<float>(i), -1};
            parents_[i]->localRotation = 30.0f * i;
            parents_[i]->localScale = {1 + 0.5f * i, 2 - 0.5f * i};
        }
        for (int i = 0; i < Sprites; ++i) {
            GameObject& o = scene.CreateObject("Sprite");
            if (i % 4 == 0) o.transform().SetParent(parents_[i % 3], false);
            o.transform().localPosition = {0.01f * i, -0.02f * i};
            o.transform().localRotation = static_cast<float>(i % 7) * 13;
            o.transform().localScale = {1 + 0.1f * (i % 3), 1};
            auto& s = o.AddComponent<SpriteRenderer>();
            s.shape = i % 5 == 0 ? SpriteShape::Star : SpriteShape::Circle;
            s.color = Color(0.1f * (i % 10), 0.5f, 1, 1);
            s.sortingOrder = i % 11;
            s.flipX = i % 6 == 0;
            if (i % 9 == 0) s.sharedMaterial = shared;
            if (i % 13 == 0) s.propertyBlock().SetFloat("_Arc1", 45);
            if (i % 17 == 0) s.SetSortingLayer("Enemy");
            sprites_.push_back(&s);
        }
    }

    /// The world list as the collect builds it, one by one or on `workers`.
    DrawList Collect(WorkerPool* workers) {
        DrawList world, screen;
        CameraView view;
        RenderFrame frame{world, screen, layers_, view, 100, 100, engine_.Service<Renderer>(), workers};
        engine_.scenes().PersistentScene().Service<RenderWorld>().Collect(frame);
        return world;
    }

    static void ExpectSame(const DrawList& expected, const DrawList& actual) {
        ASSERT_EQ(expected.Size(), actual.Size());
        for (size_t i = 0; i < expected.Size(); ++i) {
            const DrawItem &e = expected.Items()[i], &a = actual.Items()[i];
            const Affine2 &et = e.transform, &at = a.transform;
            ASSERT_TRUE(e.layer == a.layer && e.order == a.order && e.shape == a.shape && e.icon == a.icon &&
                        e.blend == a.blend && e.mask == a.mask && e.isMask == a.isMask && e.texture == a.texture)
                << "item " << i;
            ASSERT_TRUE(et.a == at.a && et.b == at.b && et.c == at.c && et.d == at.d && et.tx == at.tx &&
                        et.ty == at.ty && e.size.x == a.size.x && e.size.y == a.size.y)
                << "item " << i;
            ASSERT_TRUE(e.color.r == a.color.r && e.color.g == a.color.g && e.color.b == a.color.b &&
                        e.color.a == a.color.a && e.params.arc1 == a.params.arc1)
                << "item " << i;
        }
    }

    Engine engine_;
    SortingLayers layers_;
    Transform* parents_[3] = {};
    std::vector<SpriteRenderer*> sprites_;
    WorkerPool workers_{3};
};

TEST_F(RenderWorldCollectTest, WorkersBuildTheOneByOneList) {
    // First frame: no sprite has looked its layer up yet, so the caller builds them all.
    DrawList first = Collect(&workers_);
    ExpectSame(Collect(nullptr), first);
    EXPECT_EQ(first.Size(), static_cast<size_t>(Sprites));

    // Turned and scaled since the last build, parents too: the workers see stale cached
    // matrices and must not use them.
    for (int i = 0; i < Sprites; i += 5) sprites_[i]->transform().localRotation += 1;
    parents_[1]->localScale = {3, 0.5f};
    parents_[2]->localRotation = -45;
    // A newcomer in a layer that does not exist: the caller looks it up and warns once.
    LogCapture capture;
    auto& late = engine_.scenes().PersistentScene().CreateObject("Late").AddComponent<SpriteRenderer>();
    late.SetSortingLayer("Nowhere");
    DrawList concurrent = Collect(&workers_);  // first, while the caches are stale
    ExpectSame(Collect(nullptr), concurrent);
    EXPECT_EQ(capture.Entries().size(), 1u);
}

TEST_F(RenderWorldCollectTest, AnOutlineStillComesJustBeforeItsSprite) {
    Collect(nullptr);  // every layer looked up, so the workers take every sprite
    sprites_[Sprites / 2]->propertyBlock().SetFloat("_OutlineSize", 2);
    DrawList concurrent = Collect(&workers_);
    ExpectSame(Collect(nullptr), concurrent);
    EXPECT_EQ(concurrent.Size(), static_cast<size_t>(Sprites) + 1);
}

}  // namespace
}  // namespace lumen
