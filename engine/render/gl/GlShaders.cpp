/*
 * Supplies the GLSL text for sprites, the software disc layer and fullscreen effects. A program is
 * made from a vertex text and a fragment text whose out and in variables must agree in name and
 * type, so a change to one side has to be made on the other as well. The version line is kept out
 * of the texts and added by WithVersion, which lets one source serve desktop GL and GLES. The
 * sprite fragment text is cut down by preprocessor macros, while effect texts are assembled around
 * a body given by the caller. Nothing here holds state or calls GL.
 */
#include "engine/render/gl/GlShaders.h"

namespace lumen {

// Turns a version-less stage source into one a compiler accepts. Macros that select a shader
// variant must already stand at the front of `body`: they cannot go before the version line, and
// SpriteFragment tests them in its first lines. `fragment` matters only for GLES; desktop sources
// get the version line alone.
std::string GlShaders::WithVersion(const std::string& body, bool es, bool fragment) {
    // GLSL allows nothing but blanks and comments ahead of #version, so this line has to lead the
    // text. Its closing newline also matters, because a #define at the start of `body` must begin
    // on a line of its own.
    std::string head = es ? "#version 300 es\n" : "#version 330 core\n";
    // GLES fragment shaders have no default float precision and fail to compile without one.
    // sampler2D defaults to lowp there, which is too coarse for textures holding more than 8 bits
    // per channel, hence mediump. Other sampler types get no default here, so a shader using one
    // must state its precision itself.
    if (es) head += fragment ? "precision highp float;\nprecision mediump sampler2D;\n" : "precision highp float;\n";
    return head + body;
}

// Projects the corner with x' = a*x + c*y + tx and y' = b*x + d*y + ty, since mat2 takes its
// arguments by columns. The local position is interpolated across the quad, and multiplying its y
// by aMisc.w flips it for mirrored sprites. Colour, params and misc are flat, so they come from
// one vertex of each triangle: the corners of a sprite must carry equal values or its two halves
// would differ. Pairs with SpriteFragment built without LUMEN_POINTS. Here aMisc.w is a sign,
// whereas SpritePointVertex reads a size from it.
const char* GlShaders::SpriteVertex() {
    // Corners arrive expanded on the CPU (see GlSpriteGeometry); the GPU only projects them.
    return R"(
layout(location = 0) in vec4 aPosLocal;  // pass-space position, local position
layout(location = 1) in vec4 aColor;     // unorm8 × 4, straight alpha
layout(location = 2) in vec4 aParams;    // per-shape values
layout(location = 3) in vec4 aMisc;      // shape + 16 × icon, flags, softness, local y sign
layout(location = 4) in vec2 aHalf;      // half size, local units

uniform vec4 uToClipLinear;  // a b c d
uniform vec4 uToClipOffset;  // tx ty

out vec4 vLocalHalf;
flat out vec4 vColor;
flat out vec4 vParams;
flat out vec4 vMisc;

void main() {
    mat2 proj = mat2(uToClipLinear.xy, uToClipLinear.zw);
    gl_Position = vec4(proj * aPosLocal.xy + uToClipOffset.xy, 0.0, 1.0);
    vLocalHalf = vec4(aPosLocal.z, aPosLocal.w * aMisc.w, aHalf);
    vColor = aColor;
    vParams = aParams;
    vMisc = aMisc;
}
)";
}

const char* GlShaders::SpritePointVertex() {
    // One point per round sprite (see GlSpriteGeometry); the fragment shader finds the local
    // position of each pixel from its place in the point.
    return R"(
layout(location = 0) in vec2 aCenter;   // pass-space position
layout(location = 1) in vec4 aColor;    // unorm8 × 4, straight alpha
layout(location = 2) in vec4 aParams;   // per-shape values
layout(location = 3) in vec4 aMisc;     // shape + 16 × icon, flags, softness, point size in pixels
layout(location = 4) in vec4 aToLocal;  // window pixels → local units, by columns
layout(location = 5) in vec3 aHalf;     // half size, local units per pixel

uniform vec4 uToClipLinear;  // a b c d
uniform vec4 uToClipOffset;  // tx ty

flat out vec4 vColor;
flat out vec4 vParams;
flat out vec4 vMisc;
flat out vec4 vToLocal;
flat out vec3 vHalf;
// For plain discs, everything the fragment shader needs worked out once per sprite:
flat out vec4 vPremul;        // colour × alpha, with alpha 0 for additive sprites
flat out vec4 vPointToLocal;  // gl_PointCoord → local units, a 2×2 matrix by columns
flat out vec4 vEdge;          // local position at gl_PointCoord (0, 0), where the edge fades out, 1 / fade width

void main() {
    mat2 proj = mat2(uToClipLinear.xy, uToClipLinear.zw);
    gl_Position = vec4(proj * aCenter + uToClipOffset.xy, 0.0, 1.0);
    gl_PointSize = aMisc.w;
    vColor = aColor;
    vParams = aParams;
    vMisc = aMisc;
    vToLocal = aToLocal;
    vHalf = aHalf;

    float size = aMisc.w;
    mat2 toLocal = mat2(aToLocal.xy, aToLocal.zw);
    mat2 fromPointCoord = toLocal * mat2(size, 0.0, 0.0, -size);  // gl_PointCoord runs down
    float fade = max(aHalf.z, 1e-6) + aMisc.z;                      // one pixel plus the softness
    bool additive = (int(aMisc.y + 0.5) & 1) != 0;
    vPremul = vec4(aColor.rgb * aColor.a, additive ? 0.0 : aColor.a);
    vPointToLocal = vec4(fromPointCoord[0], fromPointCoord[1]);
    vEdge = vec4(toLocal * vec2(-0.5 * size, 0.5 * size), min(aHalf.x, aHalf.y) + 0.5 * fade, 1.0 / fade);
}
)";
}

// Variants are chosen by macros placed before this text. LUMEN_EXTENDED admits stars, polygons,
// icons and textures, and F_STAR and the like do nothing without it; F_ARC likewise needs F_RING.
// LUMEN_PLAIN_DISCS swaps in the short main, whose inputs only SpritePointVertex writes. The
// features must cover the shapes in the batch: one whose branch is left out keeps d = 0 and fills
// its whole quad at half coverage, and an icon left out becomes a plain disc. A mask pass returns
// raw coverage before colour, mask test or discard.
const char* GlShaders::SpriteFragment() {
    // Distances are negative inside, and coverage is 0.5 on the edge, reaching 1 half a pixel
    // further in when softness is 0. Shape and icon share one float: 88 means icon 5, shape 8,
    // while for textured shapes the icon slot is a corner radius, so 6 means 1.5 units. Arc angles
    // wrap through mod: with start 350 and span 40, a pixel at 10 degrees gives rel = 20 and is
    // inside. Glow reads softness as its exponent, 2 when unset, so halfway out it has coverage
    // 0.25. If mask flags 2 and 4 are both set, 2 wins.
    return R"(
// A program built for some batches only defines the F_ features of their shapes; the full
// program has them all.
#ifndef LUMEN_FEATURES
#define F_BOX 1
#define F_CIRCLE 1
#define F_OUTLINE 1
#define F_RING 1
#define F_ARC 1
#define F_GLOW 1
#define F_MASK 1
#define F_STAR 1
#define F_POLYGON 1
#define F_TEXTURE 1
#define F_ICON_1 1
#define F_ICON_2 1
#define F_ICON_3 1
#define F_ICON_4 1
#define F_ICON_5 1
#define F_ICON_6 1
#define F_ICON_7 1
#define F_ICON_8 1
#define F_ICON_9 1
#define F_ICON_10 1
#define F_ICON_11 1
#define F_ICON_12 1
#define F_ICON_13 1
#define F_ICON_14 1
#define F_ICON_15 1
#endif

#ifdef LUMEN_POINTS
flat in vec4 vToLocal;
flat in vec3 vHalf;  // half size, local units per pixel
#else
in vec4 vLocalHalf;
#endif
flat in vec4 vColor;
flat in vec4 vParams;  // see GlSpriteGeometry: depends on the shape
flat in vec4 vMisc;    // shape + 16 × icon, flags, softness

uniform sampler2D uTex;
uniform sampler2D uMask;
uniform int uMaskPass;

out vec4 fragColor;

const float PI = 3.14159265;

float sdBox(vec2 p, vec2 b) {
    vec2 d = abs(p) - b;
    return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}
float sdRoundBox(vec2 p, vec2 b, float r) {
    r = min(r, min(b.x, b.y));
    return sdBox(p, b - vec2(r)) - r;
}
float sdSegment(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / max(dot(ba, ba), 1e-8), 0.0, 1.0);
    return length(pa - ba * h);
}
// Regular polygon with circumradius r, n sides, a vertex at +y.
float sdPolygon(vec2 p, float r, float n) {
    float sector = 2.0 * PI / n;
    float a = atan(p.x, p.y);  // 0 at +y
    float k = floor(a / sector + 0.5);
    float rel = a - k * sector;
    vec2 q = length(p) * vec2(sin(abs(rel)), cos(rel));
    vec2 v0 = r * vec2(0.0, 1.0);
    vec2 v1 = r * vec2(sin(sector * 0.5 * 2.0), cos(sector));
    // distance to the edge v0 → v1 of this hs-sector (mirror symmetric)
    float d = sdSegment(q, v0, v1);
    vec2 e = v1 - v0;
    float s = e.x * (q.y - v0.y) - e.y * (q.x - v0.x);
    return s > 0.0 ? d : -d;
}
// Star with n points, outer radius r, inner radius r * inner, a point at +y.
float sdStar(vec2 p, float r, float n, float inner) {
    float sector = 2.0 * PI / n;
    float a = atan(p.x, p.y);
    float k = floor(a / sector + 0.5);
    float rel = abs(a - k * sector);
    vec2 q = length(p) * vec2(sin(rel), cos(rel));
    vec2 v0 = vec2(0.0, r);
    vec2 v1 = r * inner * vec2(sin(sector * 0.5), cos(sector * 0.5));
    float d = sdSegment(q, v0, v1);
    vec2 e = v1 - v0;
    float s = e.x * (q.y - v0.y) - e.y * (q.x - v0.x);
    return s > 0.0 ? d : -d;
}
float sdRing(vec2 p, float r, float t) { return abs(length(p) - (r - t * 0.5)) - t * 0.5; }
float sdTriangleRight(vec2 p, float r) {
    // equilateral triangle pointing to +x
    return sdPolygon(vec2(-p.y, p.x), r, 3.0);
}
float opUnion(float a, float b) { return min(a, b); }
float opSub(float a, float b) { return max(a, -b); }

// Icons in the unit disc (u in -1..1); distances in the same units.
float sdArrow(vec2 u, vec2 from, vec2 to, float w) {
    vec2 dir = normalize(to - from);
    vec2 n = vec2(-dir.y, dir.x);
    float shaft = sdSegment(u, from, to - dir * 0.2) - w;
    vec2 q = u - to;
    vec2 local = vec2(dot(q, dir), dot(q, n));
    float head = sdTriangleRight(local + vec2(0.18, 0.0), 0.3);
    return min(shaft, head);
}
float iconDistance(int icon, vec2 u) {
#ifndef LUMEN_EXTENDED
    return length(u) - 1.0;
#else
#ifdef F_ICON_1
    if (icon == 1) {  // Shield
        float lens = max(length(u - vec2(0.55, 0.3)) - 1.2, length(u - vec2(-0.55, 0.3)) - 1.2);
        float body = max(lens, u.y - 0.72);
        float inner = max(max(length(u - vec2(0.55, 0.3)) - 1.0, length(u - vec2(-0.55, 0.3)) - 1.0), u.y - 0.55);
        return min(opSub(body, inner), max(inner + 0.12, -u.x));
    }
#endif
#ifdef F_ICON_2
    if (icon == 2) {  // Bomb
        float body = length(u - vec2(-0.12, -0.15)) - 0.6;
        float cap = sdRoundBox(u - vec2(0.3, 0.42), vec2(0.14, 0.1), 0.04);
        float fuse = sdSegment(u, vec2(0.36, 0.5), vec2(0.58, 0.74)) - 0.05;
        float spark = sdStar(u - vec2(0.68, 0.84), 0.18, 6.0, 0.4);
        return min(min(body, cap), min(fuse, spark));
    }
#endif
#ifdef F_ICON_3
    if (icon == 3) {  // Clone
        return min(sdRing(u - vec2(-0.3, 0.0), 0.55, 0.14), length(u - vec2(0.3, 0.0)) - 0.55);
    }
#endif
#ifdef F_ICON_4
    if (icon == 4) {  // Slow_Time: clock
        float face = sdRing(u, 0.9, 0.14);
        float hands = min(sdSegment(u, vec2(0.0), vec2(0.0, 0.55)), sdSegment(u, vec2(0.0), vec2(0.4, 0.0))) - 0.08;
        return min(face, hands);
    }
#endif
#ifdef F_ICON_5
    if (icon == 5) {  // Slow_Enemy: snowflake
        float d = 1e9;
        for (int i = 0; i < 3; ++i) {
            float a = float(i) * PI / 3.0;
            vec2 dir = vec2(cos(a), sin(a));
            d = min(d, sdSegment(u, -dir * 0.85, dir * 0.85) - 0.08);
            for (int s = -1; s <= 1; s += 2) {
                vec2 tip = dir * 0.55 * float(s);
                vec2 side = vec2(-dir.y, dir.x) * 0.22;
                d = min(d, sdSegment(u, tip, tip + dir * 0.22 * float(s) + side) - 0.06);
                d = min(d, sdSegment(u, tip, tip + dir * 0.22 * float(s) - side) - 0.06);
            }
        }
        return d;
    }
#endif
#ifdef F_ICON_6
    if (icon == 6) {  // Inverse_Movement: opposite arrows
        return min(sdArrow(u, vec2(-0.75, 0.32), vec2(0.8, 0.32), 0.08), sdArrow(u, vec2(0.75, -0.32), vec2(-0.8, -0.32), 0.08));
    }
#endif
#ifdef F_ICON_7
    if (icon == 7) {  // Clear_Enemies: a cross in a ring
        float ring = sdRing(u, 0.9, 0.14);
        float x = min(sdSegment(u, vec2(-0.4, -0.4), vec2(0.4, 0.4)), sdSegment(u, vec2(-0.4, 0.4), vec2(0.4, -0.4))) - 0.1;
        return min(ring, x);
    }
#endif
#ifdef F_ICON_8
    if (icon == 8) {  // Token: a gem in a coin
        return min(sdRing(u, 0.9, 0.14), sdPolygon(u, 0.45, 4.0));
    }
#endif
#ifdef F_ICON_9
    if (icon == 9) {  // Bounty: star
        return sdStar(u - vec2(0.0, -0.06), 0.95, 5.0, 0.45);
    }
#endif
#ifdef F_ICON_10
    if (icon == 10) {  // Hand pointing up
        float palm = sdRoundBox(u - vec2(0.05, -0.42), vec2(0.4, 0.36), 0.18);
        float finger = sdSegment(u, vec2(-0.2, -0.2), vec2(-0.2, 0.78)) - 0.14;
        float knuckles = sdSegment(u, vec2(0.05, -0.08), vec2(0.38, -0.08)) - 0.13;
        float thumb = sdSegment(u, vec2(0.4, -0.4), vec2(0.68, -0.05)) - 0.11;
        return min(min(palm, finger), min(knuckles, thumb));
    }
#endif
#ifdef F_ICON_11
    if (icon == 11) {  // Pause
        return min(sdRoundBox(u - vec2(-0.32, 0.0), vec2(0.17, 0.62), 0.06), sdRoundBox(u - vec2(0.32, 0.0), vec2(0.17, 0.62), 0.06));
    }
#endif
#ifdef F_ICON_12
    if (icon == 12) {  // Play
        return sdTriangleRight(u - vec2(0.1, 0.0), 0.75) - 0.04;
    }
#endif
#ifdef F_ICON_13
    if (icon == 13) {  // Close
        return min(sdSegment(u, vec2(-0.6, -0.6), vec2(0.6, 0.6)), sdSegment(u, vec2(-0.6, 0.6), vec2(0.6, -0.6))) - 0.12;
    }
#endif
#ifdef F_ICON_14
    if (icon == 14) {  // Check
        return min(sdSegment(u, vec2(-0.65, 0.0), vec2(-0.2, -0.45)), sdSegment(u, vec2(-0.2, -0.45), vec2(0.7, 0.5))) - 0.12;
    }
#endif
#ifdef F_ICON_15
    if (icon == 15) {  // Lock
        float body = sdRoundBox(u - vec2(0.0, -0.3), vec2(0.6, 0.45), 0.1);
        float shackle = max(sdRing(u - vec2(0.0, 0.2), 0.45, 0.13), -(u.y - 0.15));
        return min(body, shackle);
    }
#endif
    return length(u) - 1.0;
#endif
}

#ifdef LUMEN_PLAIN_DISCS
// Plain discs drawn as points, the most common sprites by far: a software rasteriser runs
// this for every pixel, so it does no more than the disc needs.
flat in vec4 vPremul;
flat in vec4 vPointToLocal;
flat in vec4 vEdge;
void main() {
    vec2 p = mat2(vPointToLocal.xy, vPointToLocal.zw) * gl_PointCoord + vEdge.xy;
    fragColor = vPremul * clamp((vEdge.z - length(p)) * vEdge.w, 0.0, 1.0);
}
#else
void main() {
    int kind = int(vMisc.x + 0.5);
    int shape = kind - (kind / 16) * 16;
    int icon = kind / 16;
    int flags = int(vMisc.y + 0.5);
    float softness = vMisc.z;
#ifdef LUMEN_POINTS
    // Window pixels from the point's centre (y up), turned into local units.
    vec2 offset = (vec2(gl_PointCoord.x, 1.0 - gl_PointCoord.y) - 0.5) * vMisc.w;
    vec2 p = mat2(vToLocal.xy, vToLocal.zw) * offset;
    vec2 hs = vHalf.xy;
    float px = max(vHalf.z, 1e-6);  // the same over the whole point, so worked out once
#else
    vec2 p = vLocalHalf.xy;
    vec2 hs = vLocalHalf.zw;
    float px = max(length(fwidth(p)) * 0.7071, 1e-6);  // local units per pixel
#endif
    float radius = min(hs.x, hs.y);
    vec4 color = vColor;
    float coverage = 1.0;
    bool useDistance = true;
    float d = 0.0;

#if defined(F_BOX) || defined(F_CIRCLE)
    if (shape <= 2) {  // Rect, RoundedRect, Circle: (cornerRadius, thickness)
#if defined(F_BOX) && defined(F_CIRCLE)
        d = shape == 2 ? length(p) - radius : sdRoundBox(p, hs, shape == 1 ? vParams.x : 0.0);
#elif defined(F_CIRCLE)
        d = length(p) - radius;
#else
        d = sdRoundBox(p, hs, shape == 1 ? vParams.x : 0.0);
#endif
#ifdef F_OUTLINE
        float thickness = vParams.y;
        if (thickness > 0.0) d = abs(d + thickness * 0.5) - thickness * 0.5;
#endif
    }
#endif
#ifdef F_RING
    if (shape == 3 || shape == 4) {  // Ring, ArcRing: (thickness, start, span)
        float t = vParams.x > 0.0 ? min(vParams.x, radius) : radius * 0.15;
        d = sdRing(p, radius, t);
#ifdef F_ARC
        if (shape == 4) {
            float span = vParams.z;
            if (span <= 0.0) {
                d = 1e6;
            } else if (span < 360.0) {
                float a = degrees(atan(p.y, p.x));
                float rel = mod(a - vParams.y, 360.0);
                float dAng = rel <= span ? -min(rel, span - rel) : min(rel - span, 360.0 - rel);
                d = max(d, radians(dAng) * length(p));
            }
        }
#endif
    }
#endif
#ifdef F_GLOW
    if (shape == 7) {
        float power = softness > 0.0 ? softness : 2.0;
        coverage = pow(clamp(1.0 - length(p) / radius, 0.0, 1.0), power);
        useDistance = false;
        softness = 0.0;
    }
#endif
#ifdef LUMEN_EXTENDED
    // Software rasterisers run every branch of a shader, so the heavier shapes live only in
    // this second program and cost the plain sprites nothing.
#ifdef F_STAR
    if (shape == 5) {  // Star: (cornerRadius, points, innerRatio)
        d = sdStar(p, radius - vParams.x, vParams.y, clamp(vParams.z, 0.05, 1.0)) - vParams.x;
    }
#endif
#ifdef F_POLYGON
    if (shape == 6) {  // Polygon: (cornerRadius, sides)
        d = sdPolygon(p, radius - vParams.x, vParams.y) - vParams.x;
    }
#endif
    if (shape == 8) {
        d = iconDistance(icon, p / radius) * radius;
    }
#ifdef F_TEXTURE
    if (shape >= 9) {  // Textured, Glyph: uv rectangle
        vec2 q = p / max(hs * 2.0, vec2(1e-6)) + 0.5;  // 0..1, y up
        vec2 uv = vParams.xy + vec2(q.x, 1.0 - q.y) * vParams.zw;
        vec4 texel = texture(uTex, uv);
        if (shape == 10) {
            float w = max(fwidth(texel.a) * 0.75, 1e-4) + softness;
            coverage = smoothstep(0.5 - w, 0.5 + w, texel.a);
        } else {
            color *= texel;
        }
        // The quad's own edge still bounds the texture, rounded by the corner radius the
        // device packs into the icon slot (quarter units), so a blurred panel keeps its shape.
        coverage *= clamp(0.5 - sdRoundBox(p, hs, float(icon) * 0.25) / px, 0.0, 1.0);
        useDistance = false;
    }
#endif
#endif
    if (useDistance) coverage = clamp(0.5 - d / (px + softness), 0.0, 1.0);

    if (uMaskPass == 1) {
        fragColor = vec4(coverage);
        return;
    }
#ifdef F_MASK
    if ((flags & 6) != 0) {
        float m = texelFetch(uMask, ivec2(gl_FragCoord.xy), 0).r;
        coverage *= (flags & 2) != 0 ? m : 1.0 - m;
    }
#endif
    float a = color.a * coverage;
    if (a <= 0.0) discard;
    fragColor = vec4(color.rgb * a, (flags & 1) != 0 ? 0.0 : a);
}
#endif
)";
}

// Makes one oversized triangle from gl_VertexID, so the draw needs three vertices starting at 0
// and no attributes, though a core context still wants a vertex array bound. The corners are (-1,
// -1), (3, -1) and (-1, 3), with vUv (0, 0), (2, 0) and (0, 2); after clipping, the visible part
// runs from 0 to 1. One triangle has no diagonal seam where pixels would be shaded twice in part.
const char* GlShaders::FullscreenVertex() {
    return R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";
}

// Builds a full-width band from four vertices without attributes. Bit 0 of gl_VertexID picks left
// or right and bit 1 picks uRows.x or uRows.y, which is triangle strip order; a fan would cross
// over itself. Limiting the rows spares pixels the layer did not touch.
const char* GlShaders::SoftDiscLayerVertex() {
    // A row edge r in a target of height h maps to 2 * r / h - 1. For h = 200, uRows of (-0.5,
    // 0.25) covers rows 50 to 124.
    return R"(
uniform vec2 uRows;  // clip-space y of the first row's bottom and the last row's top
void main() {
    gl_Position = vec4((gl_VertexID & 1) != 0 ? 1.0 : -1.0, (gl_VertexID & 2) != 0 ? uRows.y : uRows.x, 0.0, 1.0);
}
)";
}

// Copies the layer texel with the same coordinates as the window pixel, unfiltered. The layer must
// therefore share the target's origin, with row 0 at the bottom, and reach at least as far as the
// band drawn, since texelFetch outside a texture is undefined. The colour goes out unchanged, so
// the blend state must suit the alpha form the layer is stored in.
const char* GlShaders::SoftDiscLayerFragment() {
    return R"(
uniform sampler2D uLayer;
out vec4 fragColor;
void main() {
    fragColor = texelFetch(uLayer, ivec2(gl_FragCoord.xy), 0);
}
)";
}

// Wraps an effect body in the declarations it may use. The body must define main and write
// fragColor, and must not redeclare these names or carry its own #version. It has four samplers
// and four vec4 parameters at most; raising either limit also means changing the device code that
// looks up and sets them.
std::string GlShaders::EffectFragment(const std::string& body) {
    // The declarations come first because GLSL needs a name declared before its use. vUv is the
    // output of FullscreenVertex. Uniforms the body ignores may be dropped by the linker and then
    // report location -1, which glUniform calls silently skip. The final newline ends a body whose
    // last line is a comment or directive.
    return std::string(R"(
in vec2 vUv;
uniform sampler2D uTex0;
uniform sampler2D uTex1;
uniform sampler2D uTex2;
uniform sampler2D uTex3;
uniform vec4 uParams[4];
uniform vec2 uTexel;
out vec4 fragColor;
)") + body + "\n";
}

}  // namespace lumen
