/*
 * Turns a sprite and a rectangle into one tinted quad and picks which rendering of the sprite goes
 * on it. SpriteArea gives the area and PixelSize its size on screen, which the sprite is then
 * asked for. The picture and pixel size of one build are kept for the next, which is how an SVG in
 * the middle of a resize is recognised.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/render/Texture.h"

namespace varunel {

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    // Without this, an SVG set at a new size could be drawn with the previous sprite's picture.
    drawn_ = {};
    SetDirty();
}

void Image::LoadSprite(const std::filesystem::path& file) { SetSprite(Sprite::FromFile(file)); }

void Image::LoadSprite(std::span<const std::byte> bytes, std::string name) {
    SetSprite(Sprite::FromBytes(bytes, std::move(name)));
}

void Image::SetPreserveAspect(bool preserve) {
    preserveAspect_ = preserve;
    SetDirty();
}

void Image::SetNativeSize() {
    if (!sprite_ || !sprite_->valid()) return;
    rectTransform().SetSize(sprite_->nativeSize());
    SetDirty();
}

namespace {

Vector2Int PixelSize(Rect area, Vector2 pixelsPerUnit) {
    return {static_cast<int>(std::lround(std::abs(area.width * pixelsPerUnit.x))),
            static_cast<int>(std::lround(std::abs(area.height * pixelsPerUnit.y)))};
}

}  // namespace

Rect Image::SpriteArea() const {
    Rect area = rectTransform().rect();
    if (preserveAspect_ && sprite_) {
        const Vector2 native = sprite_->nativeSize();
        if (native.x > 0 && native.y > 0 && area.width > 0 && area.height > 0) {
            // The smaller ratio fits both axes: a 200x100 sprite in a 300x300 area gets min(1.5,
            // 3) = 1.5, so 300x150, shifted by 75 in y to centre it.
            const float fit = std::min(area.width / native.x, area.height / native.y);
            const Vector2 size = native * fit;
            area = {area.x + (area.width - size.x) / 2, area.y + (area.height - size.y) / 2, size.x, size.y};
        }
    }
    return area;
}

std::shared_ptr<const Texture> Image::PictureAhead(float canvasScale) {
    if (!sprite_ || !sprite_->valid() || !sprite_->isSvg()) return nullptr;
    // The same density the render traversal gives OnPopulateMesh: the canvas scale times the world scale.
    const Affine2 toWorld = rectTransform().localToWorld();
    // The length of each pair is the scale along one local axis, so rotation does not alter the
    // size asked for.
    const Vector2 ppu{canvasScale * std::sqrt(toWorld.a * toWorld.a + toWorld.b * toWorld.b),
                      canvasScale * std::sqrt(toWorld.c * toWorld.c + toWorld.d * toWorld.d)};
    const Vector2Int pixels = PixelSize(SpriteArea(), ppu);
    if (pixels.x <= 0 || pixels.y <= 0) return nullptr;
    return sprite_->TextureForSize(pixels).texture;
}

void Image::OnPopulateMesh(MeshBuilder& mesh) {
    const Color32 tint = Color32::From(color);
    if (!sprite_) {
        mesh.AddRect(rectTransform().rect(), tint);
        return;
    }
    if (!sprite_->valid()) return;
    const Rect area = SpriteArea();
    const Vector2Int pixels = PixelSize(area, pixelsPerUnit());
    Sprite::Drawable drawable;
    if (sprite_->isSvg() && drawn_.texture && !(pixels == drawnPixels_)) {
        // The size is on the move: a size made before, or the last picture stretched until it settles.
        drawable = sprite_->CachedTextureForSize(pixels);
        if (!drawable.texture) {
            drawable = drawn_;
            SetDirty();  // look again next frame: an unchanged size is then rendered crisp
        }
    } else {
        drawable = sprite_->TextureForSize(pixels);
    }
    // Stored even when the old picture was stretched, so the next build can see that the size has
    // held. With sizes 100, 110, 110 and nothing cached for 110, the second build stretches and
    // the third renders at 110.
    drawnPixels_ = pixels;
    drawn_ = drawable;
    if (!drawable.texture) return;
    // The move empties only the local copy; drawn_ took its own above and must be assigned first.
    mesh.SetTexture(std::move(drawable.texture));
    mesh.AddRect(area, tint, drawable.uv);
}

}  // namespace varunel
