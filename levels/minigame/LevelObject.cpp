/*
 * Carries a level from placement to its end. Init parents the UI, instantiates the world, binds
 * the display and then starts play; after that OnUpdate, AddScore, AddTime and Hit change the
 * state and pass each change to the display. Running out of time or lives leads to OnDone, which
 * sets the flag that stops the countdown.
 */
#include "levels/minigame/LevelObject.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Instantiate.h"
#include "levels/LevelItem.h"
#include "levels/minigame/CommonGameUI.h"
#include "services/GameHost.h"
#include "services/lang/MutilangManager.h"

namespace varunel {

void LevelObject::Reset() { gameUI = gameObject().GetComponentInChildren<CommonGameUI>(true); }

void LevelObject::Init(LevelItem& li) {
    levelItem = &li;
    GameHost* host = GameHost::Current();
    if (host == nullptr) Log::Error("LevelObject: no game is running to place the level in");
    gameObject().SetParent(host != nullptr ? host->GetUiSpace() : nullptr);
    if (!sceneAsset.path.empty()) {
        if (GameObject* world = Instantiate(sceneAsset.path, host != nullptr ? host->GetSceneSpace() : nullptr)) {
            world->rectTransform().SetLocalPosition({0, 0, 0});
            sceneObject = world;
        }
    }
    RectTransform& rect = rectTransform();
    rect.localScale = {1, 1, 1};
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    rect.SetLocalPosition({0, 0, 0});
    rect.anchoredPosition = {0, 0};
    messageText = MutilangManager::GetMuti("levelMessageSort_" + li.config.levelName);
    if (gameUI.Empty()) Reset();
    if (CommonGameUI* ui = gameUI.Get()) ui->Init(*this);
    else Log::Error("LevelObject \"" + gameObject().path() + "\": no CommonGameUI to show the level");
    // Starting comes last because GameStart refreshes the lives on a display that must already be
    // bound to this level.
    GameStart();
}

void LevelObject::GameStart() {
    time = timeLimit;
    life = static_cast<float>(lifeMax);
    start = true;
    if (CommonGameUI* ui = gameUI.Get()) ui->RefreshLife(0);
}

void LevelObject::Update() { OnUpdate(); }

void LevelObject::OnUpdate() {
    if (!start || done || timeLimit <= 0) return;
    time -= Time::deltaTime();
    if (CommonGameUI* ui = gameUI.Get()) ui->RefreshTime();
    // The test is strict, so a level at exactly 0 ends on the next frame that takes time off.
    if (time < 0) OnDone();
}

void LevelObject::AddScore(int count) {
    score += count;
    if (CommonGameUI* ui = gameUI.Get()) ui->AddScore(count);
}

void LevelObject::AddTime(int count) {
    time += static_cast<float>(count);
    if (CommonGameUI* ui = gameUI.Get()) ui->AddTime(count);
    // A penalty does not end the level here: with 3 seconds left, AddTime(-5) leaves 0, and the
    // next countdown step ends it.
    if (time < 0) time = 0;
}

void LevelObject::Hit(int damage) {
    // The inner max keeps the upper bound from falling below 0, as clamp needs ordered bounds.
    // With lifeMax 3 and one life left, a damage of -5 gives 6, cut to 3.
    life = std::clamp(life - static_cast<float>(damage), 0.0f, static_cast<float>(std::max(lifeMax, 0)));
    if (life <= 0) OnDone();
    if (CommonGameUI* ui = gameUI.Get()) ui->RefreshLife(damage);
}

void LevelObject::OnDone() {
    // A level ends once: a hit or the close button after the end must not record a second result.
    if (done) return;
    // Set before the panel opens, so a call that comes back here meanwhile returns at once.
    done = true;
    if (CommonGameUI* ui = gameUI.Get()) ui->ShowEndPanel();
    Time::SetTimeScale(0);
}

// The world is parented in the scene space, not under this object, so it has to be destroyed
// separately.
void LevelObject::OnDestroy() { Destroy(sceneObject); }

}  // namespace varunel
