/*
 * Enabling the component activates the engine's shared post-processing stack; repeats change
 * nothing.
 */
#include "engine/render/PostProcessing.h"

#include "engine/core/Engine.h"
#include "engine/render/PostProcessingStack.h"

namespace lumen {

void PostProcessing::OnEnable() { engine().Service<PostProcessingStack>().Activate(); }

}  // namespace lumen
