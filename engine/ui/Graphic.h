#pragma once
// The base of everything the UI draws (images, meshes, texts). A graphic fills a MeshBuilder in its local
// space; the render traversal keeps that mesh and calls OnPopulateMesh again only when the graphic was
// marked dirty, or its rectangle size, colour or on-screen pixel density changed since. Each frame the kept
// mesh is placed with the object's current transform and faded by the enclosing fading groups, so moving
// an object costs no rebuild.
//
// Draw order is hierarchy order: parents before children, siblings in order, components in order.
// A graphic on an inactive object, or a disabled one, draws nothing and receives no pointer.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/ColorTarget.h"
#include "engine/ui/MeshBuilder.h"

namespace varunel {

class UiRenderer;

class Graphic : public Behaviour, public ColorTarget {
public:
    // Installs the engine's Canvas (which draws every frame) when the object belongs to an engine.
    Graphic();

    // The tint; its meaning is the graphic's (an image multiplies its sprite by it, a mesh may use it for
    // some parts). Written directly or through SetColor; either way the next frame shows it.
    Color color = Color::White();
    // Whether pointers can hit this graphic (the event system's raycast asks Raycast below).
    bool raycastTarget = true;

    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }

    // Asks for OnPopulateMesh before the next frame is drawn; call it whenever something the mesh is built
    // from changes (other than the rectangle size and the colour, which are noticed).
    void SetDirty() { dirty_ = true; }
    bool dirty() const { return dirty_; }

    // True when a point (design units, world space) hits this graphic for input: it is active and enabled,
    // a raycast target, the point lies in its shape (ContainsPoint) and inside every enclosing RectMask, and
    // no enclosing FadingGroup has blocksRaycasts off.
    bool Raycast(Vector2 worldPoint) const;

    // The mesh as last built (local space); empty before the first frame that drew it.
    const MeshBuilder& mesh() const { return mesh_; }

protected:
    // Fills `mesh` (already cleared) in local space: origin at the pivot, rectTransform().rect() is the area.
    // The default draws nothing.
    virtual void OnPopulateMesh(MeshBuilder& mesh);
    // The shape test for Raycast, in world design units; the default is the object's rectangle.
    virtual bool ContainsPoint(Vector2 worldPoint) const;
    // Screen pixels per local design unit on each axis where this graphic is drawn (the canvas scale times
    // the object's world scale); read it inside OnPopulateMesh to rasterise at the drawn size.
    Vector2 pixelsPerUnit() const { return pixelsPerUnit_; }

private:
    friend class UiRenderer;

    MeshBuilder mesh_;
    Rect builtRect_{};
    Color builtColor_{};
    Vector2 pixelsPerUnit_{1, 1};
    bool dirty_ = true;
};

}  // namespace varunel
