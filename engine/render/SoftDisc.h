#pragma once
// One round sprite as the software disc rasteriser draws it, in window pixels (y up). A pixel
// whose centre lies `o` pixels from the centre is at local distance sqrt(o·Q·o) from the
// disc's middle, and covered by clamp((edge - that distance) × invFade, 0, 1): the same
// measure as the point sprite shader's, so both draw the same disc.
namespace lumen {

struct SoftDisc {
    float cx = 0, cy = 0;     ///< centre, window pixels from the bottom-left corner
    float qxx = 0, qxy = 0, qyy = 0;  ///< distance² = qxx·ox² + qxy·ox·oy + qyy·oy²
    float edge = 0, invFade = 0;
    /// Half the side of a square around the centre that holds the whole disc: pixel centres
    /// farther on either axis are never drawn, and the disc must have no coverage there.
    float halfSquare = 0;
    /// Colour × alpha, and alpha. Never added light: blended over a transparent layer such a
    /// sum could pass white, and the byte target it lands on would have cut it off earlier.
    float premul[4] = {0, 0, 0, 0};
};

}  // namespace lumen
