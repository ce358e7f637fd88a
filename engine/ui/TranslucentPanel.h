#pragma once
// A frosted panel: a rounded rectangle that shows the blurred world behind it, tinted by the
// graphic's colour. The blurred copy comes from the blur source, normally the renderer's
// (the main camera's) blurred world, handed over with SetBlurSource; screens assign it on
// their first frame to every panel that has none. Until a source exists the panel is drawn as
// a tinted semi-transparent rounded rectangle. Fill (bars) works as on Image.
#include "engine/ui/Image.h"

namespace lumen {

class TranslucentPanel : public Image {
public:
    TranslucentPanel();

    /// Samples `texture` (screen-space: uv = window pixel / window size) behind the tint.
    void SetBlurSource(TextureId texture) { blurSource_ = texture; }
    TextureId blurSource() const { return blurSource_; }
    bool HasBlurSource() const { return static_cast<bool>(blurSource_); }

    void Draw(UiDrawContext& ctx, const UiNode& node) override;

private:
    TextureId blurSource_;
};

}  // namespace lumen
