#pragma once
// Rendering a screen's pictures ahead, on the asset worker, while another screen shows: every SVG image
// under a root (inactive objects included) is asked for at the size it would be drawn now, and the worker
// makes those pictures, so the screen's first frame finds them made instead of stalling on them.

namespace varunel {

class AssetLoader;
class Engine;
class GameObject;

// Queues the pictures of `root` and its descendants at the engine's canvas scale; returns how many were
// queued (pictures already made are skipped). Nothing when the backend draws nothing (headless). Main thread.
int PrepareArt(GameObject& root, Engine& engine);
// The same for `canvasScale` screen pixels per design unit, on `loader`, whatever the backend.
int PrepareArt(GameObject& root, float canvasScale, AssetLoader& loader);

}  // namespace varunel
