/*
 * Turns sprite passes and full-screen effects into GL calls and owns the textures, targets,
 * programs and buffers behind them, handed out as plain numbers. DrawSprites has its geometry
 * expanded on the CPU, uploads it, draws masks if needed, then draws the colour batches in order,
 * either through shader variants built on first need or, for large disc batches on software
 * drivers, through a CPU rasteriser. Effects all pass through RunEffect. BeginFrame must come
 * first in a frame, since it sets the size that target 0, the window, stands for. Within a pass
 * current_ remembers the program in use, so code that switches programs there must clear it.
 */
#include "engine/render/gl/GlRenderDevice.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/core/Log.h"
#include "engine/render/SpriteShape.h"
#include "engine/render/gl/GlShaders.h"

namespace lumen {

// Failures are reported through error_, not thrown. The early returns leave vao_ unset, which
// DrawSprites takes as a sign to draw nothing.
GlRenderDevice::GlRenderDevice(GlLoader loader, bool es) : es_(es) {
    if (!loader) {
        error_ = "no GL loader";
        return;
    }
    if (const char* missing = gl_.Load(loader)) {
        error_ = std::string("GL function missing: ") + missing;
        return;
    }
    // Building the plain program is the check that this driver builds our shaders at all.
    // Batches draw with variants of their own and the driver keeps memory for every linked
    // program, so it is let go at once and built again only for a batch that has no variant.
    if (!BuildSpriteProgram(plain_, false)) return;
    gl_.DeleteProgram(plain_.program);
    // Resetting the struct also clears its built flag; otherwise UseSpriteProgram would fall back
    // on a program that has been deleted.
    plain_ = {};
    GLint major = 0, minor = 0;
    gl_.GetIntegerv(GL_MAJOR_VERSION, &major);
    gl_.GetIntegerv(GL_MINOR_VERSION, &minor);
    // Some loaders return an address even for functions the context lacks, so the version decides
    // whether to ask. Elsewhere the pointer stays null and EndFrame skips the call.
    if (es_ || major > 4 || (major == 4 && minor >= 1))
        gl_.ReleaseShaderCompiler = reinterpret_cast<decltype(gl_.ReleaseShaderCompiler)>(loader("glReleaseShaderCompiler"));

    gl_.GenVertexArrays(1, &vao_);
    // Has no attributes. Core profiles refuse to draw without a vertex array bound, so effects and
    // the disc layer, which read no vertex buffer, use this one.
    gl_.GenVertexArrays(1, &emptyVao_);
    gl_.GenBuffers(1, &instanceBuffer_);
    gl_.GenBuffers(1, &indexBuffer_);
    gl_.BindVertexArray(vao_);
    // Each attribute remembers the buffer bound when it is described, so this must come before the
    // attrib calls. Despite its name the buffer receives expanded quad corners, four per sprite.
    gl_.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    auto attrib = [this](unsigned index, int n, GLenum type, bool normalized, size_t stride, size_t offset) {
        gl_.EnableVertexAttribArray(index);
        gl_.VertexAttribPointer(index, n, type, normalized ? GL_TRUE : GL_FALSE, static_cast<GLsizei>(stride),
                                reinterpret_cast<const void*>(offset));
    };
    using Quad = GlSpriteGeometry::QuadVertex;
    attrib(0, 4, GL_FLOAT, false, sizeof(Quad), offsetof(Quad, posLocal));
    // Normalized bytes reach the shader as 0 to 1, so 255 becomes 1.0 and a colour takes 4 bytes
    // instead of 16.
    attrib(1, 4, GL_UNSIGNED_BYTE, true, sizeof(Quad), offsetof(Quad, color));
    attrib(2, 4, GL_FLOAT, false, sizeof(Quad), offsetof(Quad, params));
    attrib(3, 4, GL_FLOAT, false, sizeof(Quad), offsetof(Quad, misc));
    attrib(4, 2, GL_FLOAT, false, sizeof(Quad), offsetof(Quad, half));
    // The index buffer binding is stored in the vertex array, so it has to be made while vao_ is
    // bound. EnsureIndices and DrawQuads depend on it.
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    gl_.BindVertexArray(0);

    gl_.GenVertexArrays(1, &pointVao_);
    gl_.GenBuffers(1, &pointBuffer_);
    gl_.BindVertexArray(pointVao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, pointBuffer_);
    using Point = GlSpriteGeometry::PointVertex;
    attrib(0, 2, GL_FLOAT, false, sizeof(Point), offsetof(Point, center));
    attrib(1, 4, GL_UNSIGNED_BYTE, true, sizeof(Point), offsetof(Point, color));
    attrib(2, 4, GL_FLOAT, false, sizeof(Point), offsetof(Point, params));
    attrib(3, 4, GL_FLOAT, false, sizeof(Point), offsetof(Point, misc));
    attrib(4, 4, GL_FLOAT, false, sizeof(Point), offsetof(Point, toLocal));
    attrib(5, 3, GL_FLOAT, false, sizeof(Point), offsetof(Point, half));
    gl_.BindVertexArray(0);
#ifdef GL_PROGRAM_POINT_SIZE
    // Desktop GL takes the point size from the shader only when asked; ES always does.
    if (!es_) gl_.Enable(GL_PROGRAM_POINT_SIZE);
#endif
    float pointSizes[2] = {0, 0};
#ifdef GL_ALIASED_POINT_SIZE_RANGE
    gl_.GetFloatv(GL_ALIASED_POINT_SIZE_RANGE, pointSizes);
#else  // the core profile's name for it
    gl_.GetFloatv(GL_POINT_SIZE_RANGE, pointSizes);
#endif
    // A driver whose largest point is under 8 pixels is treated as having none: a limit of 64 is
    // kept, a limit of 1 becomes 0. DrawSprites passes the value to the geometry builder.
    maxPointSize_ = pointSizes[1] >= 8.0f ? pointSizes[1] : 0.0f;

    // Software drivers set up and bin every point on the calling thread, which our own disc
    // rasteriser skips; below this many discs a batch is cheaper drawn by the driver.
    const std::string name = RendererName();
    // A threshold of 0 switches the CPU disc path off in ChooseSoftDiscs and Workers. ES contexts
    // are left out even if the name matches.
    if (!es_ && (name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
                 name.find("SwiftShader") != std::string::npos))
        softDiscsFrom_ = 8000;

    const uint8_t white[4] = {255, 255, 255, 255};
    // Bound wherever a batch or effect names no texture, so the sampler reads opaque white.
    white_ = CreateTexture(1, 1, TextureFormat::RGBA8, white);
    // GL holds an error until it is read, so one check at the end covers the set-up calls before
    // it.
    if (GLenum e = gl_.GetError(); e != GL_NO_ERROR) error_ = "GL error during set-up: " + std::to_string(e);
}

// The GL context must still be current here, as these calls act on whichever context is.
GlRenderDevice::~GlRenderDevice() {
    // Nothing is created until every function has loaded. If loading stopped after DeleteProgram,
    // the maps are empty and the ids zero, so the missing functions are not called.
    if (!gl_.DeleteProgram) return;
    // Only the framebuffers are freed here; the targets' colour textures are entries of textures_
    // and go with the loop over that map.
    for (auto& [id, t] : targets_) gl_.DeleteFramebuffers(1, &t.fbo);
    if (mask_.fbo) gl_.DeleteFramebuffers(1, &mask_.fbo);
    for (auto& [id, t] : textures_) gl_.DeleteTextures(1, &t.id);
    // Effects that were never drawn have no program, and GL ignores deleting program 0.
    for (auto& [id, e] : effects_) gl_.DeleteProgram(e.program);
    if (plain_.program) gl_.DeleteProgram(plain_.program);
    for (auto& [features, v] : variants_)
        if (v.program) gl_.DeleteProgram(v.program);
    if (extended_.program) gl_.DeleteProgram(extended_.program);
    if (layerProgram_) gl_.DeleteProgram(layerProgram_);
    if (layerTexture_) gl_.DeleteTextures(1, &layerTexture_);
    if (instanceBuffer_) gl_.DeleteBuffers(1, &instanceBuffer_);
    if (pointBuffer_) gl_.DeleteBuffers(1, &pointBuffer_);
    if (pointVao_) gl_.DeleteVertexArrays(1, &pointVao_);
    if (indexBuffer_) gl_.DeleteBuffers(1, &indexBuffer_);
    if (vao_) gl_.DeleteVertexArrays(1, &vao_);
    if (emptyVao_) gl_.DeleteVertexArrays(1, &emptyVao_);
}

// Gives an empty string when the function was not loaded or the driver returns null, so name
// searches simply find nothing.
std::string GlRenderDevice::RendererName() const {
    if (!gl_.GetString) return {};
    const auto* s = reinterpret_cast<const char*>(gl_.GetString(GL_RENDERER));
    return s ? s : "";
}

// Selects shader code by putting defines in front of the fragment source. With features 0 none of
// the F_ names is defined and the general program results; otherwise each set bit adds its own
// define and the variant holds just those parts.
bool GlRenderDevice::BuildSpriteProgram(SpriteProgram& p, bool extended, uint32_t features, bool points) {
    std::string defines = extended ? "#define LUMEN_EXTENDED 1\n" : "";
    if (points) defines += "#define LUMEN_POINTS 1\n";
    // An exact comparison, not a bit test: Circle together with Outline or Mask does not count as
    // plain discs.
    if (points && features == SpriteFeature::Circle) defines += "#define LUMEN_PLAIN_DISCS 1\n";
    if (features) {
        static const std::pair<uint32_t, const char*> names[] = {
            {SpriteFeature::Box, "F_BOX"},   {SpriteFeature::Circle, "F_CIRCLE"}, {SpriteFeature::Outline, "F_OUTLINE"},
            {SpriteFeature::Ring, "F_RING"}, {SpriteFeature::Arc, "F_ARC"},       {SpriteFeature::Glow, "F_GLOW"},
            {SpriteFeature::Mask, "F_MASK"}, {SpriteFeature::Star, "F_STAR"},     {SpriteFeature::Polygon, "F_POLYGON"},
            {SpriteFeature::Texture, "F_TEXTURE"}};
        defines += "#define LUMEN_FEATURES 1\n";
        for (const auto& [bit, name] : names)
            if (features & bit) defines += std::string("#define ") + name + " 1\n";
        // Starts at 1 because icon 0 is None. The bound equals SpriteIcon::Count, so adding an
        // icon to the enum means raising it here too.
        for (int icon = 1; icon < 16; ++icon)
            if (features & SpriteFeature::Icon(static_cast<uint8_t>(icon))) defines += "#define F_ICON_" + std::to_string(icon) + " 1\n";
    }
    std::string fragment = defines + GlShaders::SpriteFragment();
    p.program = Compile(GlShaders::WithVersion(points ? GlShaders::SpritePointVertex() : GlShaders::SpriteVertex(), es_, false),
                        GlShaders::WithVersion(fragment, es_, true));
    // Set even when compiling failed, so a broken variant is tried once and not again for every
    // batch that wants it.
    p.built = true;
    if (!p.program) return false;
    // Locations are looked up once per program. A uniform the variant does not use gives -1, which
    // GL's uniform calls silently ignore.
    p.toClipLinear = gl_.GetUniformLocation(p.program, "uToClipLinear");
    p.toClipOffset = gl_.GetUniformLocation(p.program, "uToClipOffset");
    p.tex = gl_.GetUniformLocation(p.program, "uTex");
    p.mask = gl_.GetUniformLocation(p.program, "uMask");
    p.maskPass = gl_.GetUniformLocation(p.program, "uMaskPass");
    return true;
}

// Makes the best program for the batch current and sets its uniforms. The choice falls from the
// batch's own variant to the full extended program, for extended batches, and then to the plain
// one, so a variant that fails to compile does not stop the batch.
const GlRenderDevice::SpriteProgram& GlRenderDevice::UseSpriteProgram(const SpriteBatch& batch, const Affine2& toClip,
                                                                      bool maskPass, bool points) {
    // Built on first need, which keeps start-up short. The full extended program is the
    // largest the driver holds, and a batch almost always has its own variant, so it is built
    // only when a batch has none.
    const SpriteProgram* p = nullptr;
    if (batch.features || points) {
        // Features fill the low 32 bits, extended is bit 32 and points bit 33. Features 2 with
        // extended set gives 0x100000002, apart from the same features in the plain shader.
        const uint64_t key = batch.features | (static_cast<uint64_t>(batch.extended) << 32) | (static_cast<uint64_t>(points) << 33);
        // current_ may keep pointing at an entry while later batches add more, so this map must
        // not move its elements when it grows.
        SpriteProgram& v = variants_[key];
        if (!v.built) BuildSpriteProgram(v, batch.extended, batch.features, points);
        if (v.program) p = &v;
    }
    if (!p && batch.extended) {
        if (!extended_.built) BuildSpriteProgram(extended_, true);
        if (extended_.program) p = &extended_;
    }
    if (!p) {
        if (!plain_.built) BuildSpriteProgram(plain_, false);
        p = &plain_;
    }
    if (p == current_) {  // the same program: only the pass's uniforms may have changed
        gl_.Uniform4f(p->toClipLinear, toClip.a, toClip.b, toClip.c, toClip.d);
        gl_.Uniform4f(p->toClipOffset, toClip.tx, toClip.ty, 0.0f, 0.0f);
        gl_.Uniform1i(p->maskPass, maskPass ? 1 : 0);
        return *p;
    }
    current_ = p;
    const SpriteProgram& prog = *p;
    gl_.UseProgram(prog.program);
    gl_.Uniform4f(prog.toClipLinear, toClip.a, toClip.b, toClip.c, toClip.d);
    gl_.Uniform4f(prog.toClipOffset, toClip.tx, toClip.ty, 0.0f, 0.0f);
    // Unit 0 is the batch's texture and unit 1 the mask, as bound in DrawSprites. The program
    // stores these values, which is why the shorter path above leaves them out.
    gl_.Uniform1i(prog.tex, 0);
    gl_.Uniform1i(prog.mask, 1);
    gl_.Uniform1i(prog.maskPass, maskPass ? 1 : 0);
    return prog;
}

// Returns a linked program, or 0 with the driver's message in error_ and the log. The time noted
// here is what EndFrame measures its quiet period from.
unsigned GlRenderDevice::Compile(const std::string& vertex, const std::string& fragment) {
    compiledSinceRelease_ = true;
    lastCompile_ = std::chrono::steady_clock::now();
    auto stage = [this](GLenum type, const std::string& src) -> unsigned {
        unsigned s = gl_.CreateShader(type);
        const char* text = src.c_str();
        gl_.ShaderSource(s, 1, &text, nullptr);
        gl_.CompileShader(s);
        GLint ok = 0;
        gl_.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            // Zero-filled so the text is terminated even if the driver writes nothing; longer
            // messages are cut at 2047 characters.
            char log[2048] = {};
            gl_.GetShaderInfoLog(s, sizeof log, nullptr, log);
            error_ = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
            Log::Error("GL: " + error_);
            gl_.DeleteShader(s);
            return 0;
        }
        return s;
    };
    unsigned vs = stage(GL_VERTEX_SHADER, vertex);
    if (!vs) return 0;
    unsigned fs = stage(GL_FRAGMENT_SHADER, fragment);
    // The vertex shader has already compiled by now and no program owns it yet, so it must be
    // deleted by hand.
    if (!fs) {
        gl_.DeleteShader(vs);
        return 0;
    }
    unsigned p = gl_.CreateProgram();
    gl_.AttachShader(p, vs);
    gl_.AttachShader(p, fs);
    gl_.LinkProgram(p);
    // Attached shaders are only marked for deletion, and GL frees them along with the program.
    // This also covers the failed link below.
    gl_.DeleteShader(vs);
    gl_.DeleteShader(fs);
    GLint ok = 0;
    gl_.GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl_.GetProgramInfoLog(p, sizeof log, nullptr, log);
        error_ = std::string("link: ") + log;
        Log::Error("GL: " + error_);
        gl_.DeleteProgram(p);
        return 0;
    }
    return p;
}

namespace {

// Expands one alpha byte per pixel to four, with colour left at 255: alpha 128 becomes 255, 255,
// 255, 128. Null input gives an empty vector.
std::vector<uint8_t> WhiteWithAlpha(const void* alpha, int width, int height) {
    if (!alpha) return {};
    const auto* a = static_cast<const uint8_t*>(alpha);
    // Widening before multiplying keeps the byte count from overflowing int on large images.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 255);
    for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) rgba[i * 4 + 3] = a[i];
    return rgba;
}

}  // namespace

// Null pixels reserve storage with undefined contents, which is how targets get theirs. The new
// texture stays bound on the active unit.
DeviceTexture GlRenderDevice::CreateTexture(int width, int height, TextureFormat format, const void* pixels) {
    Texture t;
    t.width = width;
    t.height = height;
    t.format = format;
    gl_.GenTextures(1, &t.id);
    gl_.BindTexture(GL_TEXTURE_2D, t.id);
    // Rows arrive tightly packed. With GL's default alignment of 4, an alpha texture 5 pixels wide
    // would be read as 8 bytes per row and come out skewed.
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (format == TextureFormat::Alpha8 && es_) {
        // WebGL has no texture swizzle: alpha-only pixels go up as white RGBA instead.
        const std::vector<uint8_t> rgba = WhiteWithAlpha(pixels, width, height);
        // Null has to be passed on as null, because the expanded vector is empty then and holds
        // nothing to upload.
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                       pixels ? rgba.data() : nullptr);
    } else if (format == TextureFormat::Alpha8) {
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
        // Alpha-only textures read as white with alpha, so text tints by the sprite colour.
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    } else {
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    // No mipmaps are uploaded, and GL's default minifying filter requires them; without this the
    // texture would be incomplete and not sample properly.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Textures, targets and effects draw from one counter, so a handle of one kind does not equal
    // a handle of another.
    DeviceTexture id = nextId_++;
    textures_[id] = t;
    return id;
}

// Replaces a rectangle of an existing texture. The pixels must be in the format the texture was
// created with and tightly packed; an unknown handle or null pixels do nothing.
void GlRenderDevice::UpdateTexture(DeviceTexture tex, int x, int y, int width, int height, const void* pixels) {
    auto it = textures_.find(tex);
    if (it == textures_.end() || !pixels) return;
    gl_.BindTexture(GL_TEXTURE_2D, it->second.id);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    bool alpha = it->second.format == TextureFormat::Alpha8;
    // The storage was created as RGBA on ES, so the update has to be expanded the same way.
    if (alpha && es_) {
        const std::vector<uint8_t> rgba = WhiteWithAlpha(pixels, width, height);
        gl_.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return;
    }
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

// Unknown handles are ignored. A batch that still names the texture afterwards gets GL texture 0
// bound, since the lookup fails.
void GlRenderDevice::DestroyTexture(DeviceTexture tex) {
    auto it = textures_.find(tex);
    if (it == textures_.end()) return;
    gl_.DeleteTextures(1, &it->second.id);
    textures_.erase(it);
}

// Creates or resizes a target. A resize gives the same GL texture new storage, so handles from
// TargetTexture stay valid while the old picture is lost. The target's framebuffer is left bound.
void GlRenderDevice::AllocateTarget(Target& t, int width, int height) {
    if (!t.texture) t.texture = CreateTexture(width, height, TextureFormat::RGBA8, nullptr);
    Texture& tex = textures_[t.texture];
    gl_.BindTexture(GL_TEXTURE_2D, tex.id);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    tex.width = width;
    tex.height = height;
    if (!t.fbo) gl_.GenFramebuffers(1, &t.fbo);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex.id, 0);
    if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("GL: offscreen target is incomplete");
    t.width = width;
    t.height = height;
}

DeviceTarget GlRenderDevice::CreateTarget(int width, int height) {
    Target t;
    // A framebuffer with a zero-sized attachment is incomplete, so a request for 0 by 300 becomes
    // 1 by 300.
    AllocateTarget(t, std::max(width, 1), std::max(height, 1));
    DeviceTarget id = nextId_++;
    targets_[id] = t;
    return id;
}

void GlRenderDevice::ResizeTarget(DeviceTarget target, int width, int height) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    // An unchanged size keeps the storage and what is drawn in it, so this can be called each
    // frame at little cost.
    if (it->second.width == width && it->second.height == height) return;
    AllocateTarget(it->second, std::max(width, 1), std::max(height, 1));
}

DeviceTexture GlRenderDevice::TargetTexture(DeviceTarget target) const {
    auto it = targets_.find(target);
    return it == targets_.end() ? 0 : it->second.texture;
}

void GlRenderDevice::DestroyTarget(DeviceTarget target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    gl_.DeleteFramebuffers(1, &it->second.fbo);
    // The colour texture belongs to the target, so a handle obtained from TargetTexture dies with
    // it.
    DestroyTexture(it->second.texture);
    targets_.erase(it);
}

// One mask serves all passes and is reallocated only when the target size differs from the last
// one used. Passes that alternate between sizes therefore reallocate it each time.
void GlRenderDevice::EnsureMask(int width, int height) {
    if (mask_.fbo && mask_.width == width && mask_.height == height) return;
    if (!mask_.texture) mask_.texture = CreateTexture(width, height, TextureFormat::RGBA8, nullptr);
    Texture& tex = textures_[mask_.texture];
    gl_.BindTexture(GL_TEXTURE_2D, tex.id);
    // CreateTexture supplied the handle and filters; its storage is replaced by a single 8-bit
    // channel, as coverage is all a mask needs.
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    tex.width = width;
    tex.height = height;
    if (!mask_.fbo) gl_.GenFramebuffers(1, &mask_.fbo);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, mask_.fbo);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex.id, 0);
    mask_.width = width;
    mask_.height = height;
}

void GlRenderDevice::BeginFrame(int width, int height) {
    // A region set by SetEffectRegion does not outlast the frame.
    limited_ = false;
    frameWidth_ = width;
    frameHeight_ = height;
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    gl_.Disable(GL_SCISSOR_TEST);
}

// Reports a size without touching GL state, for when the target must not be bound yet. Target 0
// and unknown targets count as the window.
void GlRenderDevice::TargetSize(DeviceTarget target, int& width, int& height) const {
    auto it = target ? targets_.find(target) : targets_.end();
    width = it == targets_.end() ? frameWidth_ : it->second.width;
    height = it == targets_.end() ? frameHeight_ : it->second.height;
}

// Binds a target for drawing or reading and hands back its size, which for the window is the one
// given to BeginFrame.
void GlRenderDevice::BindTarget(DeviceTarget target, int& width, int& height) {
    if (target == 0) {
        gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
        width = frameWidth_;
        height = frameHeight_;
    } else {
        auto it = targets_.find(target);
        if (it == targets_.end()) {
            gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
            width = frameWidth_;
            height = frameHeight_;
            return;
        }
        gl_.BindFramebuffer(GL_FRAMEBUFFER, it->second.fbo);
        width = it->second.width;
        height = it->second.height;
    }
    gl_.Viewport(0, 0, width, height);
}

// Returns the number of draw calls made, clears excluded. Mask batches must lead the list: one
// that follows a colour batch is skipped.
uint32_t GlRenderDevice::DrawSprites(const SpritePass& pass) {
    if (!vao_) return 0;  // set-up failed
    current_ = nullptr;  // effects drawn since may have changed the program
    int w = 0, h = 0;
    auto bindTarget = [&] {
        BindTarget(pass.target, w, h);
        if (!pass.clear) return;
        const Color& c = pass.clearColor;
        // Blending here works on premultiplied colour, so the clear colour is premultiplied too:
        // white at alpha 0.5 clears to 0.5 in all four channels.
        gl_.ClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
        gl_.Clear(GL_COLOR_BUFFER_BIT);
    };
    // With a mask the target is bound and cleared only after the mask is drawn: a software
    // rasteriser runs every change of target as a job of its own, and a clear before the
    // mask would be one.
    const bool maskFirst = pass.usesMask && pass.batchCount > 0;
    if (maskFirst) {
        // The geometry needs the target's size before the target is bound, so it is only looked up
        // here.
        TargetSize(pass.target, w, h);
    } else {
        bindTarget();
    }
    // An empty pass has still bound and, if asked, cleared its target above.
    if (pass.batchCount == 0) return 0;

    // Every corner (or point) expanded on the CPU, drawn from plain vertex buffers: software
    // rasterisers pay per instance and per varying, so plain vertices with few, packed
    // attributes are far cheaper there than instancing, and no worse on GPUs.
    geometry_.Build(pass, w, h, maxPointSize_, ChooseSoftDiscs(pass));
    const auto& quadVertices = geometry_.Quads();
    const auto& pointVertices = geometry_.Points();
    // Parallel to the pass's batches: runs[i] says where batch i ended up in the vertex data.
    const auto& runs = geometry_.Runs();
    gl_.BindVertexArray(vao_);
    Upload(instanceBuffer_, instanceCapacity_, quadVertices.data(), quadVertices.size() * sizeof(quadVertices[0]));
    // Quads have four corners each, so this makes sure there are indices for the whole pass before
    // the first draw.
    EnsureIndices(quadVertices.size() / 4);
    if (!pointVertices.empty())
        Upload(pointBuffer_, pointCapacity_, pointVertices.data(), pointVertices.size() * sizeof(pointVertices[0]));
    gl_.Enable(GL_BLEND);

    auto bind = [this](unsigned unit, DeviceTexture tex) {
        // No texture means white_, while a handle that is no longer known binds GL texture 0.
        auto it = textures_.find(tex ? tex : white_);
        gl_.ActiveTexture(GL_TEXTURE0 + unit);
        gl_.BindTexture(GL_TEXTURE_2D, it == textures_.end() ? 0 : it->second.id);
    };

    uint32_t calls = 0;
    size_t i = 0;
    if (maskFirst) {
        EnsureMask(w, h);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, mask_.fbo);
        gl_.Viewport(0, 0, w, h);
        gl_.ClearColor(0, 0, 0, 0);
        gl_.Clear(GL_COLOR_BUFFER_BIT);
        // Keeps the larger coverage where masks overlap, so they form a union: 0.3 under 0.8
        // leaves 0.8, not a sum. GL ignores the blend factors in this mode.
        gl_.BlendEquation(GL_MAX);
        gl_.BlendFunc(GL_ONE, GL_ONE);
        bind(1, white_);  // never sample the mask while drawing it
        for (; i < pass.batchCount && pass.batches[i].kind == BatchKind::Mask; ++i) {
            UseSpriteProgram(pass.batches[i], pass.toClip, true);
            bind(0, pass.batches[i].texture);
            DrawQuads(runs[i].first, runs[i].count);  // masks are always quads
            ++calls;
        }
        // The mask is complete, so the real target can now be bound, cleared if asked, and its
        // viewport set. Only then may the mask be sampled from unit 1.
        bindTarget();
        bind(1, mask_.texture);
    }
    for (; i < pass.batchCount && pass.batches[i].kind == BatchKind::Mask; ++i) {}  // masks without mask users
    gl_.BlendEquation(GL_FUNC_ADD);
    // Source plus destination times one minus source alpha. Half-transparent red, stored as (0.5,
    // 0, 0, 0.5), over white gives (1, 0.5, 0.5). It must be set again after the mask's blending.
    gl_.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (; i < pass.batchCount; ++i) {
        const SpriteBatch& b = pass.batches[i];
        if (b.kind != BatchKind::Color) continue;
        const GlSpriteGeometry::Run& run = runs[i];
        // The meaning of first and count depends on the run: instances of the pass for discs,
        // vertices for points, and quads otherwise.
        if (run.discs) {
            DrawSoftDiscs(pass, run.first, run.count, w, h);
            ++calls;
            continue;
        }
        UseSpriteProgram(b, pass.toClip, false, run.points);
        bind(0, b.texture);
        if (run.points) {
            gl_.BindVertexArray(pointVao_);
            gl_.DrawArrays(GL_POINTS, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
            // Quad batches may follow, and DrawQuads expects vao_ with its index buffer.
            gl_.BindVertexArray(vao_);
        } else {
            DrawQuads(run.first, run.count);
        }
        ++calls;
    }
    gl_.BindVertexArray(0);
    // CreateTexture and UpdateTexture bind to whichever unit is active, so unit 0 is restored for
    // them.
    gl_.ActiveTexture(GL_TEXTURE0);
    return calls;
}

// Starts the threads on first need, so devices that never rasterise discs themselves do not pay
// for them. Null while the disc path is off.
WorkerPool* GlRenderDevice::Workers() {
    if (softDiscsFrom_ == 0) return nullptr;
    if (!workers_) workers_ = std::make_unique<WorkerPool>(WorkerPool::WorkersForThisMachine());
    return workers_.get();
}

// Decides which batches the CPU rasteriser takes. The result is either empty, meaning none, or has
// one flag per batch, and it stays valid only until the next call.
const std::vector<bool>& GlRenderDevice::ChooseSoftDiscs(const SpritePass& pass) {
    softBatches_.clear();
    if (softDiscsFrom_ == 0) return softBatches_;
    for (size_t bi = 0; bi < pass.batchCount; ++bi) {
        const SpriteBatch& b = pass.batches[bi];
        if (b.count < softDiscsFrom_ || b.first >= pass.instanceCount || !GlSpriteGeometry::DrawsAsSoftDiscs(pass, b))
            continue;
        Workers();
        // The count is cut to the instances the pass really has, then split by rounding up: 10000
        // discs make (10000 + 4095) / 4096 = 3 pieces, the last holding 1808.
        const size_t count = std::min<size_t>(b.count, pass.instanceCount - b.first), perPiece = 4096;
        std::atomic<bool> adds{false};
        // The pieces use this function's locals by reference and the flag is read right after, so
        // Run must not return before they have all finished.
        workers_->Run((count + perPiece - 1) / perPiece, [&](size_t piece, int) {
            const SpriteInstance* in = pass.instances + b.first + piece * perPiece;
            const size_t n = std::min(perPiece, count - piece * perPiece);
            // The flag only tells other pieces to stop early and guards no other data, so relaxed
            // ordering is enough.
            for (size_t i = 0; i < n && !adds.load(std::memory_order_relaxed); ++i)
                if (GlSpriteGeometry::AddsLight(in[i])) adds.store(true, std::memory_order_relaxed);
        });
        // A single disc that adds light sends the whole batch to the driver.
        if (adds.load()) continue;
        if (!layerProgram_) {
            layerProgram_ = Compile(GlShaders::WithVersion(GlShaders::SoftDiscLayerVertex(), es_, false),
                                    GlShaders::WithVersion(GlShaders::SoftDiscLayerFragment(), es_, true));
            if (!layerProgram_) {  // the driver draws every batch from now on
                softDiscsFrom_ = 0;
                softBatches_.clear();
                return softBatches_;
            }
            layerRows_ = gl_.GetUniformLocation(layerProgram_, "uRows");
            layerSampler_ = gl_.GetUniformLocation(layerProgram_, "uLayer");
        }
        // Sized only once a batch qualifies, so the result stays empty when none does. Flags set
        // for earlier batches are kept.
        softBatches_.resize(pass.batchCount, false);
        softBatches_[bi] = true;
    }
    return softBatches_;
}

// Rasterises the discs on the worker threads into a layer in memory, uploads it and lays it over
// the target with the blending DrawSprites has set. ChooseSoftDiscs must have run first, as it
// creates the workers and the layer program used here.
void GlRenderDevice::DrawSoftDiscs(const SpritePass& pass, uint32_t first, uint32_t count, int width, int height) {
    if (!softDiscs_) softDiscs_ = std::make_unique<SoftDiscRaster>();
    const SoftDiscRaster::Rows rows = softDiscs_->Draw(
        width, height, count,
        [&](size_t from, size_t n, SoftDisc* out) {
            for (size_t k = 0; k < n; ++k)
                GlSpriteGeometry::DescribeDisc(pass, pass.instances[first + from + k], width, height, out[k]);
        },
        *workers_);
    softDiscsDrawn_ += count;
    // No disc reached the target, so the upload and the draw can be skipped.
    if (rows.Empty()) return;
    gl_.ActiveTexture(GL_TEXTURE0);
    if (!layerTexture_) gl_.GenTextures(1, &layerTexture_);
    gl_.BindTexture(GL_TEXTURE_2D, layerTexture_);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Storage is remade only when the target size changes. Nearest filtering suits it because the
    // layer has one texel per target pixel.
    if (width != layerWidth_ || height != layerHeight_) {
        layerWidth_ = width;
        layerHeight_ = height;
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    // Only the rows the discs reach go up and get laid over.
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.firstRow, width, rows.endRow - rows.firstRow, GL_RGBA, GL_UNSIGNED_BYTE,
                      softDiscs_->Layer() + static_cast<size_t>(rows.firstRow) * width * 4);
    gl_.UseProgram(layerProgram_);
    // The program changed behind UseSpriteProgram's back; without this the next batch could take
    // its shortcut and draw with the layer program.
    current_ = nullptr;
    gl_.Uniform1i(layerSampler_, 0);
    // Turns rows into clip space, where the target runs from -1 to 1: at height 1000, rows 250 to
    // 750 become -0.5 to 0.5.
    gl_.Uniform2f(layerRows_, rows.firstRow * 2.0f / height - 1.0f, rows.endRow * 2.0f / height - 1.0f);
    gl_.BindVertexArray(emptyVao_);
    gl_.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // The batch loop in DrawSprites goes on with vao_ bound.
    gl_.BindVertexArray(vao_);
}

// Fills a buffer from the start, leaving it bound. Capacity at least doubles when it must grow, so
// a slowly rising load rarely reallocates: from 1000 bytes, a request for 1200 gives 2000 and one
// for 3000 gives 3000.
void GlRenderDevice::Upload(unsigned buffer, size_t& capacity, const void* data, size_t bytes) {
    gl_.BindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
    // Orphaning the buffer avoids waiting on the previous frame.
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    if (bytes) gl_.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// The index pattern is the same for each quad whatever is drawn, so the buffer is rewritten only
// to grow.
void GlRenderDevice::EnsureIndices(size_t quads) {
    if (quads <= indexQuads_) return;
    size_t want = std::max(quads, indexQuads_ * 2);
    std::vector<uint32_t> idx(want * 6);
    for (size_t q = 0; q < want; ++q) {
        uint32_t v = static_cast<uint32_t>(q * 4);
        uint32_t* o = &idx[q * 6];
        // Two triangles share the edge between corners 1 and 2. Quad 1 starts at vertex 4 and
        // gives 4, 5, 6 and 6, 5, 7.
        o[0] = v; o[1] = v + 1; o[2] = v + 2;
        o[3] = v + 2; o[4] = v + 1; o[5] = v + 3;
    }
    // The index buffer is reached through the vertex array, so with another one bound the upload
    // would miss indexBuffer_.
    gl_.BindVertexArray(vao_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
    indexQuads_ = want;
}

// Counts in quads and converts to indices: starting at quad 10 means byte offset 10 × 6 × 4 = 240.
// Needs vao_ bound and EnsureIndices called for at least first + count quads.
void GlRenderDevice::DrawQuads(uint32_t first, uint32_t count) {
    gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<size_t>(first) * 6 * sizeof(uint32_t)));
}

EffectId GlRenderDevice::CreateEffect(const std::string& fragmentBody) {
    // Every program costs the driver memory for as long as it lives, so an effect is compiled
    // only when first drawn (many never are in a given level), and the same body asked for
    // twice is one program.
    if (auto it = effectsByBody_.find(fragmentBody); it != effectsByBody_.end()) return it->second;
    // Equal bodies share this id, and with it one program and one set of uniform locations.
    EffectId id = nextId_++;
    effects_[id].body = fragmentBody;
    effectsByBody_[fragmentBody] = id;
    return id;
}

void GlRenderDevice::BuildEffect(Effect& e) {
    // Marked before compiling, so a body that fails is not compiled again on each draw; RunEffect
    // then skips it.
    e.built = true;
    e.program = Compile(GlShaders::WithVersion(GlShaders::FullscreenVertex(), es_, false),
                        GlShaders::WithVersion(GlShaders::EffectFragment(e.body), es_, true));
    if (!e.program) return;
    for (int i = 0; i < 4; ++i) e.tex[i] = gl_.GetUniformLocation(e.program, ("uTex" + std::to_string(i)).c_str());
    e.params = gl_.GetUniformLocation(e.program, "uParams");
    e.texel = gl_.GetUniformLocation(e.program, "uTexel");
}

void GlRenderDevice::DrawEffect(EffectId effect, DeviceTarget target, const DeviceTexture* textures, int textureCount,
                                const float* params, int paramVec4Count, bool blend) {
    RunEffect(effect, target, textures, textureCount, params, paramVec4Count, blend ? EffectBlend::Over : EffectBlend::Replace);
}

// Limits effects, not sprites, to a rectangle until null is passed or the next frame begins. The
// rectangle is copied, so the caller's may go away.
void GlRenderDevice::SetEffectRegion(const PixelRect* region) {
    limited_ = region != nullptr;
    if (region) region_ = *region;
}

void GlRenderDevice::MultiplyEffect(EffectId effect, DeviceTarget target, const DeviceTexture* textures, int textureCount,
                                    const float* params, int paramVec4Count) {
    RunEffect(effect, target, textures, textureCount, params, paramVec4Count, EffectBlend::Multiply);
}

// Draws one effect over the target, building its program on first use. An unknown effect or one
// that failed to compile leaves the target untouched.
void GlRenderDevice::RunEffect(EffectId effect, DeviceTarget target, const DeviceTexture* textures, int textureCount,
                               const float* params, int paramVec4Count, EffectBlend blend) {
    auto it = effects_.find(effect);
    if (it == effects_.end()) return;
    Effect& e = it->second;
    if (!e.built) BuildEffect(e);
    if (!e.program) return;
    int w = 0, h = 0;
    BindTarget(target, w, h);
    // current_ needs no update here because DrawSprites clears it at the start of every pass.
    gl_.UseProgram(e.program);
    textureCount = std::clamp(textureCount, 0, 4);
    // All four units are set, with white filling the unused ones, so an effect cannot sample a
    // texture left over from an earlier draw.
    for (int i = 0; i < 4; ++i) {
        DeviceTexture t = i < textureCount ? textures[i] : white_;
        auto tex = textures_.find(t ? t : white_);
        gl_.ActiveTexture(GL_TEXTURE0 + i);
        gl_.BindTexture(GL_TEXTURE_2D, tex == textures_.end() ? 0 : tex->second.id);
        if (e.tex[i] >= 0) gl_.Uniform1i(e.tex[i], i);
    }
    if (e.texel >= 0) {
        // The texel size is that of the first texture, or of the target when there is none. A 1920
        // by 1080 texture gives (1/1920, 1/1080), the step to a neighbouring pixel.
        auto tex = textureCount > 0 ? textures_.find(textures[0]) : textures_.end();
        float tw = tex != textures_.end() ? static_cast<float>(tex->second.width) : static_cast<float>(w);
        float th = tex != textures_.end() ? static_cast<float>(tex->second.height) : static_cast<float>(h);
        gl_.Uniform2f(e.texel, 1.0f / std::max(tw, 1.0f), 1.0f / std::max(th, 1.0f));
    }
    float zeros[16] = {};
    // Uniforms keep their values between draws, so all four vectors are zeroed first. An effect
    // given one vector then reads zeros in the other three, not the previous call's numbers.
    if (e.params >= 0) gl_.Uniform4fv(e.params, 4, zeros);
    if (e.params >= 0 && params && paramVec4Count > 0) gl_.Uniform4fv(e.params, std::min(paramVec4Count, 4), params);
    if (blend == EffectBlend::Over) {
        gl_.Enable(GL_BLEND);
        gl_.BlendEquation(GL_FUNC_ADD);
        gl_.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else if (blend == EffectBlend::Multiply) {
        gl_.Enable(GL_BLEND);
        gl_.BlendEquation(GL_FUNC_ADD);
        // Multiplies the target's colour by the effect's, so 0.8 under 0.5 becomes 0.4, and leaves
        // the target's alpha as it was.
        gl_.BlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
    } else {
        gl_.Disable(GL_BLEND);
    }
    if (limited_) {
        gl_.Enable(GL_SCISSOR_TEST);
        // GL rejects a negative scissor size, so such a region becomes empty and nothing is drawn.
        gl_.Scissor(region_.x, region_.y, std::max(region_.width, 0), std::max(region_.height, 0));
    }
    gl_.BindVertexArray(emptyVao_);
    gl_.DrawArrays(GL_TRIANGLES, 0, 3);
    gl_.BindVertexArray(0);
    // Switched off again because a scissor also restricts clears and sprite draws, which should
    // cover the full target.
    if (limited_) gl_.Disable(GL_SCISSOR_TEST);
    gl_.ActiveTexture(GL_TEXTURE0);
}

// Copies a target into tightly packed RGBA rows, top row first. It makes the CPU wait for the
// drawing issued so far, and returns false for an empty target or a GL error.
bool GlRenderDevice::ReadPixels(DeviceTarget target, std::vector<uint8_t>& rgba, int& width, int& height) {
    BindTarget(target, width, height);
    if (width <= 0 || height <= 0) return false;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (gl_.GetError() != GL_NO_ERROR) return false;
    // GL rows start at the bottom; images start at the top.
    std::vector<uint8_t> row(static_cast<size_t>(width) * 4);
    // Swaps rows from the outside in, and the middle one of an odd height stays put: with 5 rows,
    // 0 trades with 4 and 1 with 3.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = &rgba[static_cast<size_t>(y) * width * 4];
        uint8_t* b = &rgba[static_cast<size_t>(height - 1 - y) * width * 4];
        std::memcpy(row.data(), a, row.size());
        std::memcpy(a, b, row.size());
        std::memcpy(b, row.data(), row.size());
    }
    if (target == 0)  // the window is opaque whatever alpha the blending left behind
        for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

void GlRenderDevice::EndFrame() {
    // Hands the queued commands to the driver without waiting for them to finish.
    gl_.Flush();
    // The driver's compiler holds several megabytes of built-in functions from the first
    // compile on. Programs are built in bursts as new kinds of sprites and effects appear, so
    // once half a second has passed without one, hand that memory back; a later build sets it
    // up again in a few milliseconds.
    if (compiledSinceRelease_ && gl_.ReleaseShaderCompiler &&
        std::chrono::steady_clock::now() - lastCompile_ >= std::chrono::milliseconds(500)) {
        // Only a hint to GL: programs already linked keep working, and Compile sets the flag again
        // when it next runs.
        gl_.ReleaseShaderCompiler();
        compiledSinceRelease_ = false;
#ifdef __GLIBC__
        malloc_trim(0);  // what it held sits amid live blocks: free() alone keeps those pages
#endif
    }
}

}  // namespace lumen
