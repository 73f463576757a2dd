#pragma once
// Resampling a texture to another size on the engine's renderer.

#include <memory>

namespace varunel {
class Texture;
}

namespace varunel::Expand {

// A new width × height RGBA texture: `tex` drawn alpha-blended over a whole render target of that size,
// cleared to transparent black first, then read back. Null, with an error logged, for a size below 1 × 1.
std::shared_ptr<Texture> ReSetTextureSize(const Texture& tex, int width, int height);

}  // namespace varunel::Expand
