#pragma once
// Shader texts of the GL device, written once for both GL 3.3 core and GLES 3.0.
#include <string>

namespace lumen {

class GlShaders {
public:
    /// `body` with the version line (and, for ES, default precisions) in front.
    static std::string WithVersion(const std::string& body, bool es, bool fragment);
    static const char* SpriteVertex();
    static const char* SpritePointVertex();
    static const char* SpriteFragment();
    static const char* FullscreenVertex();
    /// The software disc layer laid over rows of the target, texel for pixel.
    static const char* SoftDiscLayerVertex();
    static const char* SoftDiscLayerFragment();
    /// Wraps an effect body (see RenderDevice::CreateEffect) into a full fragment shader.
    static std::string EffectFragment(const std::string& body);
};

}  // namespace lumen
