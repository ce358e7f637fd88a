/*
 * Builds the GLSL bodies of full-screen passes as text, to be placed after a prologue that
 * declares what they read. Blur is put together at run time from switches, while the others return
 * fixed strings. No C++ state is shared: a pass is steered through uParams, whose slots mean
 * something different in each body. For lighting, PointLight adds one light to a map, LightBlur
 * softens the map, and Blur can multiply a picture by it while sampling.
 */
#include "engine/render/gl/PostProcessingShaders.h"

namespace lumen::PostProcessingShaders {

const char* Fill() { return "void main() { fragColor = uParams[0]; }"; }

const char* Copy() { return "void main() { fragColor = texture(uTex0, vUv); }"; }

// Under premultiplied blending (one, one minus source alpha) the zero alpha leaves the target's
// colour in full, so the texture is purely added.
const char* Add() { return "void main() { fragColor = vec4(texture(uTex0, vUv).rgb, 0.0); }"; }

// The tap constants come from pairs: taps 1 and 2 weigh 0.9460 and 0.8007, together 1.7467, and
// their weighted mean position is 1.4584. This holds only with linear filtering and a step of one
// texel. The divisor 7.2981 is the centre's 1 plus twice the three pair weights.
std::string Blur(BlurReads reads) {
    // Each form reads only what it needs: a software rasteriser runs both sides of a branch,
    // so a switched-off read in a shared shader would still cost every tap.
    std::string defines;
    // lightEnd stops half a texel inside the part: for half of a 256-texel map, at 0.5 - 0.5/256 =
    // 0.498.
    if (reads.light) defines += "#define BLUR_LIGHT 1\n";
    if (reads.glow) defines += "#define BLUR_GLOW 1\n";
    // Scales the whole texel, so hue survives: with threshold 0.6, (0.8, 0.4, 0.2) is multiplied
    // by 0.2/0.8 and gives (0.2, 0.1, 0.05).
    if (reads.threshold) defines += "#define BLUR_THRESHOLD 1\n";
    if (reads.spread) defines += "#define BLUR_SPREAD 1\n";
    // Without this switch uParams[0].xy is one direction, so a single-axis pass needs one of the
    // two at zero or it blurs diagonally.
    if (reads.bothAxes) defines += "#define BLUR_BOTH_AXES 1\n";
    // The defines must stand before the body that tests them. The flip comes before scale and
    // offset, so it mirrors within the mapped part.
    return defines + R"(
vec3 glow = vec3(0.0);
vec2 lightPart, lightEnd;
vec4 Read(vec2 uv, vec3 light) {
    vec4 c = texture(uTex0, clamp(uv, uParams[3].xy, uParams[3].zw));
#ifdef BLUR_LIGHT
    c.rgb *= light;  // a light map not yet applied
#endif
#ifdef BLUR_GLOW
    c.rgb = min(c.rgb + glow, 1.0);  // a glow not yet added
#endif
#ifdef BLUR_THRESHOLD
    float bright = max(c.r, max(c.g, c.b));
    c *= max(bright - uParams[1].x, 0.0) / max(bright, 1e-4);
#endif
    return c;
}
vec4 Tap(vec2 uv) {
#ifdef BLUR_LIGHT
    vec3 light = texture(uTex1, min(uv * lightPart, lightEnd)).rgb;
#else
    vec3 light = vec3(1.0);
#endif
#ifdef BLUR_SPREAD
    // Four reads along the diagonal, one and three texels to either side: an output pixel
    // eight texels wide and high still sees each of its rows and columns. The light map is
    // far coarser than they are apart: one read of it serves them all.
    return (Read(uv - 3.0 * uTexel, light) + Read(uv - uTexel, light) + Read(uv + uTexel, light) +
            Read(uv + 3.0 * uTexel, light)) * 0.25;
#else
    return Read(uv, light);
#endif
}
// A gaussian over taps -6..6 (weights exp(-i*i/18)), read as seven: each pair of
// neighbouring taps is one linear-filtered read between them, weighted as the two.
vec4 Line(vec2 uv, vec2 step) {
    vec4 sum = Tap(uv);
    sum += (Tap(uv + step * 1.4584) + Tap(uv - step * 1.4584)) * 1.7467;
    sum += (Tap(uv + step * 3.4040) + Tap(uv - step * 3.4040)) * 1.0176;
    sum += (Tap(uv + step * 5.3518) + Tap(uv - step * 5.3518)) * 0.3847;
    return sum / 7.2981;
}
void main() {
    vec2 uv = vUv;
    if (uParams[0].z > 0.5) uv.y = 1.0 - uv.y;
    uv = uv * uParams[2].xy + uParams[2].zw;
#ifdef BLUR_LIGHT
    // The map may share its target: bilinear reads stay within its part.
    lightPart = uParams[1].yw;
    lightEnd = lightPart - 0.5 / vec2(textureSize(uTex1, 0));
#endif
#ifdef BLUR_GLOW
    // The glow is far wider than the blur: where the taps land it is as at the centre.
    glow = texture(uTex2, uv).rgb;
#endif
#ifdef BLUR_BOTH_AXES
    // Rows of taps across, weighted down the column as the taps of one row are.
    vec2 across = vec2(uParams[0].x, 0.0), down = vec2(0.0, uParams[0].y);
    vec4 sum = Line(uv, across);
    sum += (Line(uv + down * 1.4584, across) + Line(uv - down * 1.4584, across)) * 1.7467;
    sum += (Line(uv + down * 3.4040, across) + Line(uv - down * 3.4040, across)) * 1.0176;
    sum += (Line(uv + down * 5.3518, across) + Line(uv - down * 5.3518, across)) * 0.3847;
    vec4 c = sum / 7.2981 * uParams[1].z;
#else
    vec4 c = Line(uv, uParams[0].xy) * uParams[1].z;
#endif
    fragColor = c;
}
)";
}

// Nothing is normalised here: brightness is kept only if four times the product of the two weight
// sums is 1, for example 0.5 each way. A read at offset 0 coincides with its mirror image and
// counts twice, so its weight must be halved. The first zero weight ends its loop, so used weights
// must be packed to the front.
const char* LightBlur() {
    return R"(
void main() {
    // The map may be the corner of a larger target: the lights' map matches it texel for texel.
    vec2 uv = gl_FragCoord.xy * uTexel;
    vec4 sum = vec4(0.0);
    for (int j = 0; j < 4; ++j) {
        float wy = uParams[3][j];
        if (wy <= 0.0) break;
        float dy = uParams[2][j] * uTexel.y;
        for (int i = 0; i < 4; ++i) {
            float wx = uParams[1][i];
            if (wx <= 0.0) break;
            vec2 d = vec2(uParams[0][i] * uTexel.x, dy);
            vec2 e = vec2(d.x, -d.y);
            sum += (texture(uTex0, uv + d) + texture(uTex0, uv - d) + texture(uTex0, uv + e) +
                    texture(uTex0, uv - e)) * (wx * wy);
        }
    }
    fragColor = sum;
}
)";
}

// A caster takes n + 3 texels: header (n, self-shadow flag), circle centre, circle radius, then n
// outline points. Coordinates are 16-bit over three view sizes, so casters may lie off screen:
// 21845 decodes to 0 and 43690 to the full view size. A wrong n would misplace every later caster.
const char* PointLight() {
    // Falloff 0 to 1 gives exponents 1 to 4: halfway between the radii the level is 0.5 or 0.0625.
    // Crosses takes u from 0 up to but excluding 1, so a corner shared by two edges is not counted
    // twice. The first caster that blocks ends the search, so shadows do not add up.
    return R"(
vec2 Point(int i, int width) {
    vec4 t = texelFetch(uTex1, ivec2(i % width, i / width), 0) * 255.0;
    vec2 v = (floor(t.rb + 0.5) * 256.0 + floor(t.ga + 0.5)) / 65535.0;
    return (v * 3.0 - 1.0) * uParams[2].xy;
}
int Header(int i, int width, out bool selfShadows) {
    vec4 t = texelFetch(uTex1, ivec2(i % width, i / width), 0) * 255.0;
    selfShadows = t.b > 127.0;
    return int(floor(t.r + 0.5)) * 256 + int(floor(t.g + 0.5));
}
float Bound(int i, int width) {
    vec4 t = texelFetch(uTex1, ivec2(i % width, i / width), 0) * 255.0;
    float q = floor(t.r + 0.5) * 256.0 + floor(t.g + 0.5);
    return q >= 65535.0 ? 1e9 : q / 65535.0 * 3.0 * uParams[2].x;  // the top value: no bound
}
float SegmentDistance(vec2 c, vec2 a, vec2 b) {
    vec2 ab = b - a;
    float h = clamp(dot(c - a, ab) / max(dot(ab, ab), 1e-12), 0.0, 1.0);
    return length(c - a - ab * h);
}
bool Crosses(vec2 p, vec2 q, vec2 a, vec2 b) {
    vec2 r = q - p;
    vec2 s = b - a;
    float d = r.x * s.y - r.y * s.x;
    if (abs(d) < 1e-9) return false;
    vec2 ap = a - p;
    float t = (ap.x * s.y - ap.y * s.x) / d;
    float u = (ap.x * r.y - ap.y * r.x) / d;
    return t > 0.0 && t < 1.0 && u >= 0.0 && u < 1.0;
}
void main() {
    vec2 p = vUv * uParams[2].xy;
    vec2 light = uParams[0].xy;
    float d = distance(p, light);
    float inner = uParams[0].z, outer = uParams[0].w;
    if (d >= outer) { fragColor = vec4(0.0); return; }
    float t = clamp((d - inner) / max(outer - inner, 1e-4), 0.0, 1.0);
    float level = pow(1.0 - t, 1.0 + 3.0 * uParams[2].z);
    int width = int(uParams[3].z);
    int i = int(uParams[3].x);
    int end = i + int(uParams[3].y);
    float shadow = 0.0;
    for (int guard = 0; guard < 1024 && i < end; ++guard) {
        bool selfShadows;
        int n = Header(i, width, selfShadows);
        // A ray that keeps clear of the caster's bounding circle crosses none of its outline:
        // its edges are not looked at (as a loop bound, so that whole blocks of pixels skip).
        bool near = SegmentDistance(Point(i + 1, width), p, light) <= Bound(i + 2, width);
        int edges = near ? n : 0;
        int crossings = 0;
        vec2 first = Point(i + 3, width);
        vec2 prev = first;
        for (int k = 1; k <= edges; ++k) {
            vec2 cur = k < n ? Point(i + 3 + k, width) : first;
            if (Crosses(p, light, prev, cur)) crossings++;
            prev = cur;
        }
        // A pixel inside the polygon crosses its outline once on the way to the light.
        if (crossings >= (selfShadows ? 1 : 2)) { shadow = 1.0; break; }
        i += n + 3;
    }
    float lit = level * (1.0 - shadow * uParams[2].w);
    fragColor = vec4(uParams[1].rgb * uParams[1].a * lit, 0.0);
}
)";
}

}  // namespace lumen::PostProcessingShaders
