/*
 * Checks that a freshly built engine has counted no frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace lumen {
namespace {

TEST(EngineCore, Placeholder) {
    Engine engine;
    EXPECT_EQ(engine.time().frameCount, 0u);
}

}  // namespace
}  // namespace lumen
