#pragma once
// A picture: a sprite (a texture region or an SVG drawn at its on-screen pixel size) stretched over the
// object's rectangle and multiplied by `color`. While an SVG's drawn size keeps changing (a scale tween, a
// pop) the picture made last is drawn stretched, and a crisp one is made once the size has held for a
// frame, so an animation does not render the document again every frame. Without a sprite it is a plain rectangle in `color` (panels,
// bars, backgrounds); with a sprite that failed to load it draws nothing (the load logged the error).

#include <filesystem>
#include <memory>
#include <span>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace varunel {

class Image : public Graphic {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // Shortcuts for Sprite::FromFile / FromBytes; a failure logs one error naming the file.
    void LoadSprite(const std::filesystem::path& file);
    void LoadSprite(std::span<const std::byte> bytes, std::string name);

    // Keeps the sprite's proportions inside the rectangle (centred) instead of stretching it.
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve);

    // Sizes the rectangle to the sprite's native size (pixels one to one, an SVG's own size). Does nothing
    // without a valid sprite.
    void SetNativeSize();

    // The SVG picture this image would draw now at `canvasScale` screen pixels per design unit (its
    // sprite's deferred texture for that size), so a screen about to show can be rendered ahead; null for
    // raster sprites, without a valid sprite, or at zero size.
    std::shared_ptr<const Texture> PictureAhead(float canvasScale);

protected:
    void OnPopulateMesh(MeshBuilder& mesh) override;

private:
    // The rectangle the sprite covers (the object's, or fitted inside it with preserveAspect).
    Rect SpriteArea() const;

    std::shared_ptr<Sprite> sprite_;
    bool preserveAspect_ = false;
    // What the mesh was last built with: the pixel size asked for and the picture drawn for it.
    Vector2Int drawnPixels_{};
    Sprite::Drawable drawn_;
};

}  // namespace varunel
