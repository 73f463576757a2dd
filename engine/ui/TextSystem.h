#pragma once
// Per-engine list of live Text graphics, so that in every layout phase (after updates, tasks, tweens and
// animators, before drawing) each text can notice changed fields and ask for a rebuild in the same frame.

#include <vector>

#include "engine/base/Callback.h"
#include "engine/core/Engine.h"

namespace varunel {

class Text;

class TextSystem final : public EngineSystem {
public:
    explicit TextSystem(Engine& engine);
    ~TextSystem() override;
    TextSystem(const TextSystem&) = delete;
    TextSystem& operator=(const TextSystem&) = delete;

    // Called by Text's constructor and destructor.
    void Add(Text& text);
    void Remove(Text& text);

private:
    Engine& engine_;
    std::vector<Text*> texts_;
    Subscription handler_;
};

}  // namespace varunel
