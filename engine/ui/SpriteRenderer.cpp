/*
 * Works out a sprite's local rectangle from its size, pivot and pixels per unit, and uses that
 * same rectangle for drawing and hit testing. Size and pivot follow the current sprite until they
 * are set explicitly; the setters mark the mesh dirty.
 */
#include "engine/ui/SpriteRenderer.h"

#include <cmath>

#include "engine/core/RectTransform.h"

namespace varunel {

SpriteRenderer::SpriteRenderer() { raycastTarget = false; }

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    SetDirty();
}

Vector2 SpriteRenderer::size() const {
    if (sizeSet_) return size_;
    return sprite_ && sprite_->valid() ? sprite_->nativeSize() / pixelsPerUnit_ : Vector2{};
}

void SpriteRenderer::SetSize(Vector2 size) {
    size_ = size;
    sizeSet_ = true;
    SetDirty();
}

Vector2 SpriteRenderer::pivot() const {
    if (pivotSet_) return pivot_;
    return sprite_ && sprite_->valid() ? sprite_->nativeSize() * 0.5f : Vector2{};
}

void SpriteRenderer::SetPivot(Vector2 pivot) {
    pivot_ = pivot;
    pivotSet_ = true;
    SetDirty();
}

void SpriteRenderer::SetPixelsPerUnit(float ppu) {
    // Both size() and LocalBounds() divide by this, so zero and negative values leave the old one
    // in place.
    if (ppu <= 0) return;
    pixelsPerUnit_ = ppu;
    SetDirty();
}

Rect SpriteRenderer::LocalBounds() const {
    const Vector2 p = pivot(), s = size();
    // A 64 by 32 sprite at 2 pixels per unit is 32 by 16 units; its centre pivot (32, 16) puts the
    // corner at (-16, -8).
    return {-p.x / pixelsPerUnit_, -p.y / pixelsPerUnit_, s.x, s.y};
}

void SpriteRenderer::OnPopulateMesh(MeshBuilder& mesh) {
    if (!sprite_ || !sprite_->valid()) return;
    const Rect area = LocalBounds();
    const Vector2 density = Graphic::pixelsPerUnit();
    const Vector2Int pixels{static_cast<int>(std::lround(std::abs(area.width * density.x))),
                            static_cast<int>(std::lround(std::abs(area.height * density.y)))};
    Sprite::Drawable drawable = sprite_->TextureForSize(pixels);
    if (!drawable.texture) return;
    mesh.SetTexture(std::move(drawable.texture));
    mesh.AddRect(area, Color32::From(color), drawable.uv);
}

bool SpriteRenderer::ContainsPoint(Vector2 worldPoint) const {
    const Rect area = LocalBounds();
    const Vector2 local = rectTransform().localToWorld().Inverse().TransformPoint(worldPoint);
    // Left and bottom edges count as inside, right and top do not, so a point on the border
    // between two touching sprites hits one.
    return local.x >= area.x && local.y >= area.y && local.x < area.x + area.width && local.y < area.y + area.height;
}

}  // namespace varunel
