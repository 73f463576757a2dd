#include "engine/ui/GraphicRegistration.h"

#include <map>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SpriteRenderer.h"

namespace varunel {

// A sprite is written as its asset path; copies (Instantiate) share the decoded sprite.
template <>
struct FieldKind<std::shared_ptr<Sprite>> : PlainFieldKind<std::shared_ptr<Sprite>> {
    static void Read(const Json& j, std::shared_ptr<Sprite>& out, ReadContext& ctx) {
        AssetPath path;
        FieldKind<AssetPath>::Read(j, path, ctx);
        if (path.empty()) {
            out.reset();
            return;
        }
        const std::filesystem::path file = (ctx.assetsRoot() / path.path).lexically_normal();
        // Sprites named by scene files stay decoded (with their rendered sizes) for the whole run, so a scene
        // reload draws its art from memory instead of decoding and rasterising every picture again.
        static std::map<std::string, std::shared_ptr<Sprite>> loaded;
        std::shared_ptr<Sprite>& slot = loaded[file.string()];
        if (!slot) slot = Sprite::FromFile(file);
        out = slot;
    }
};

void RegisterGraphicComponents() {
    RegisterGraphic<Image>("Image")
        .Property("sprite", &Image::sprite, &Image::SetSprite)
        .Property("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect);
    RegisterGraphic<MeshGraphic>("MeshGraphic");
    RegisterGraphic<SpriteRenderer>("SpriteRenderer")
        .Property("sprite", &SpriteRenderer::sprite, &SpriteRenderer::SetSprite)
        .Property("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit, &SpriteRenderer::SetPixelsPerUnit)
        .Property("size", &SpriteRenderer::size, &SpriteRenderer::SetSize)
        .Property("pivot", &SpriteRenderer::pivot, &SpriteRenderer::SetPivot);
    ComponentRegistry::Register<FadingGroup>("FadingGroup")
        .Field("alpha", &FadingGroup::alpha)
        .Field("interactable", &FadingGroup::interactable)
        .Field("blocksRaycasts", &FadingGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &FadingGroup::ignoreParentGroups);
    ComponentRegistry::Register<RectMask>("RectMask");
}

}  // namespace varunel
