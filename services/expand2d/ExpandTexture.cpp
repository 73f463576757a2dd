/*
 * Resizes a texture by stretching it over a temporary render target that lives only for the call,
 * then reading that back.
 */
#include "services/expand2d/ExpandTexture.h"

#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

namespace varunel::Expand {

std::shared_ptr<Texture> ReSetTextureSize(const Texture& tex, int width, int height) {
    RenderTarget target(width, height);
    if (!target.valid()) return nullptr;
    target.DrawStretched(tex);
    return target.ReadPixels();
}

}  // namespace varunel::Expand
