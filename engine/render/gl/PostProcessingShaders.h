#pragma once
// Fragment bodies of the post-processing passes, for RenderDevice::CreateEffect (which adds
// the version line, vUv, uTex0..3, uParams[4] and uTexel).
#include <string>

namespace lumen::PostProcessingShaders {

/// fragColor = uParams[0].
const char* Fill();
/// fragColor = uTex0.
const char* Copy();
/// fragColor = (uTex0.rgb, 0): drawn with blending, adds the colour.
const char* Add();
/// What each tap of Blur does with the uTex0 texel it reads, in this order.
struct BlurReads {
    bool light = false;      ///< multiplies it by uTex1.rgb
    bool glow = false;       ///< adds uTex2.rgb (read once, at the output pixel), up to white
    bool threshold = false;  ///< keeps what lies above uParams[1].x
    /// Each tap is four reads along the diagonal, for an output eight uTex0 texels to a pixel.
    bool spread = false;
    /// Both axes in one pass (49 taps): uParams[0].xy steps across and down.
    bool bothAxes = false;
};
/// One direction of a 13-tap gaussian over uTex0.
///   uParams[0] = (uv step x, uv step y, flip output vertically, 0)
///   uParams[1] = (threshold, light part x, gain, light part y): uTex1's part over the frame
///   uParams[2] = (scale x, scale y, offset x, offset y) from the output's uv to uTex0's
///   uParams[3] = (lowest u, v, highest u, v) read of uTex0, to keep to a part of it
std::string Blur(BlurReads reads = {});
/// The soft-shadow blur of a light map in one pass: the 13-tap gaussian along both axes,
/// folded into up to four bilinear reads each way from the centre (and their mirror images).
/// Output pixel (x, y) reads around uTex0's texel (x, y).
///   uParams[0] = read offsets along x, texels    uParams[1] = their weights (0: unused)
///   uParams[2] = read offsets along y, texels    uParams[3] = their weights (0: unused)
const char* LightBlur();
/// A point light into the light map, shadowed by caster polygons read from uTex1.
///   uParams[0] = (light x, light y, inner radius, outer radius)  view units (see stack)
///   uParams[1] = (r, g, b, intensity)
///   uParams[2] = (view width, view height, falloff, shadow intensity)
///   uParams[3] = (first texel, texel count, data texture width, 0)
const char* PointLight();

}  // namespace lumen::PostProcessingShaders
