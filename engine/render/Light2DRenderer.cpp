/*
 * Enabling the component activates the engine's post-processing stack; the class has no matching
 * OnDisable.
 */
#include "engine/render/Light2DRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/PostProcessingStack.h"

namespace lumen {

void Light2DRenderer::OnEnable() { engine().Service<PostProcessingStack>().Activate(); }

}  // namespace lumen
