#pragma once
// The catching game: a sum stands at the top, numbers fall, and the player moves a basket under them.
// Catching the sum's answer scores a point and brings the next, slightly harder sum; catching a wrong
// number costs a life. Falling numbers come from the game's object pool and go back to it when caught or
// when they fall past the basket. Thirty seconds and three lives as authored in its prefab.

#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/core/Handle.h"
#include "engine/scene/AssetPath.h"
#include "engine/ui/Text.h"
#include "levels/minigame/LevelObject.h"
#include "minigame/SumQuestion.h"

namespace varunel {

class Collider2D;

class CatchLevel : public LevelObject {
public:
    // ---- authored
    AssetPath answerPrefab;  // one falling number: a collider, a kinematic body and a "Label" text
    Handle<Text> questionText;
    Handle<Text> messageLabel;  // shows the level's instruction line
    float dropInterval = 0.7f;  // seconds of game time between drops
    float fallSpeed = 360;      // design units a second, a little more after each right answer
    float speedUp = 18;
    int rightShare = 40;        // percent of drops that carry the answer
    float spawnY = 1480;        // world heights where numbers appear and where the missed ones go
    float floorY = 120;
    float minX = 110, maxX = 970;

    void Init(LevelItem& li) override;
    void OnUpdate() override;

    // The basket's contact: the number caught.
    void Catch(Collider2D& other);

    // ---- queries, for tests
    const SumQuestion& question() const { return question_; }
    // The falling numbers now: their objects and values.
    struct Drop {
        Handle<GameObject> object;
        int value = 0;
    };
    const std::vector<Drop>& drops() const { return drops_; }
    // The one template all plays share (kept under the game manager, so the pool's stack lasts).
    GameObject* AnswerTemplate();

private:
    void NextQuestion();
    void DropOne();
    void Recycle(std::size_t index);

    SumQuestion question_;
    int round_ = 0;
    float untilDrop_ = 0;
    int sinceRight_ = 0;
    std::vector<Drop> drops_;
    Handle<GameObject> dropParent_;
    Subscription contact_;
};

}  // namespace varunel
