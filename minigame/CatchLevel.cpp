/*
 * Runs the catching round: a timer drops numbers from the pool, and each ends in Recycle, either
 * below the floor or through the basket's contact. The drops_ list ties each falling object to its
 * value, and Catch compares that value with the current sum. A right catch raises the round and
 * speed before the next question; a wrong one goes to Hit, which may end the level.
 */
#include "minigame/CatchLevel.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/KinematicBody2D.h"
#include "engine/scene/Instantiate.h"
#include "levels/minigame/ContactRelay.h"
#include "services/ExpandRandom.h"
#include "services/GameHost.h"
#include "services/pool/PoolManager.h"

namespace varunel {

GameObject* CatchLevel::AnswerTemplate() {
    GameHost* host = GameHost::Current();
    if (host == nullptr || answerPrefab.empty()) return nullptr;
    GameObject& manager = host->GetHostObject();
    GameObject* holder = manager.Find("Templates");
    if (holder == nullptr) {
        holder = &manager.CreateChild("Templates");
        // An inactive holder keeps the template itself out of play while copies of it fall.
        holder->SetActive(false);
    }
    const std::string name = "Answer";
    if (GameObject* made = holder->Find(name)) return made;
    GameObject* made = Instantiate(answerPrefab.path, holder);
    // The name is what the next call searches for; without it each call would instantiate another
    // template.
    if (made != nullptr) made->SetName(name);
    return made;
}

void CatchLevel::Init(LevelItem& li) {
    // The base goes first because it creates sceneObject and fills messageText, both used below.
    LevelObject::Init(li);
    if (Text* label = messageLabel.Get()) label->text = messageText;
    GameObject* world = sceneObject.Get();
    if (world == nullptr) {
        Log::Error("CatchLevel: the level has no world to drop numbers into");
        return;
    }
    dropParent_ = world->Find("Drops");
    if (dropParent_.Empty()) dropParent_ = world;
    if (GameObject* basket = world->Find("Basket")) {
        // The subscription is kept in contact_ because the handler captures this level.
        if (auto* relay = basket->GetComponent<ContactRelay>()) contact_ = relay->onContact += [this](Collider2D& c) { Catch(c); };
    }
    if (contact_.Active() == false) Log::Error("CatchLevel: the world has no Basket with a ContactRelay");
    NextQuestion();
}

void CatchLevel::NextQuestion() {
    // Numbers already falling keep their values and are judged against the new sum.
    question_ = SumQuestion::Draw(round_);
    if (Text* text = questionText.Get()) text->text = question_.text;
    sinceRight_ = 0;
}

void CatchLevel::OnUpdate() {
    LevelObject::OnUpdate();
    // Checked again because the base countdown may have just ended the level.
    if (!start || done) return;
    untilDrop_ -= Time::deltaTime();
    if (untilDrop_ <= 0) {
        // Adding the interval instead of assigning it carries the overshoot on: at -0.04 with an
        // interval of 0.7, the next drop is due in 0.66 seconds.
        untilDrop_ += dropInterval;
        DropOne();
    }
    // Walks backwards because entries are erased on the way; those still to be visited keep their
    // indices.
    for (std::size_t i = drops_.size(); i-- > 0;) {
        GameObject* drop = drops_[i].object.Get();
        if (drop == nullptr) {
            drops_.erase(drops_.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (drop->rectTransform().position().y < floorY) {
            Recycle(i);
        }
    }
}

void CatchLevel::DropOne() {
    GameHost* host = GameHost::Current();
    PoolManager* pool = host != nullptr ? host->GetPoolManager() : nullptr;
    GameObject* parent = dropParent_.Get();
    if (pool == nullptr || parent == nullptr) return;
    GameObject* drop = pool->Get(AnswerTemplate());
    if (drop == nullptr) return;
    // Every third drop without the answer carries it, so a sum never waits long.
    const bool right = sinceRight_ >= 2 || Expand::GetProbability(rightShare, false) || question_.wrong.empty();
    // With sinceRight_ at 2 the answer is forced, so at most two wrong values come in a row within
    // one sum.
    const int value = right ? question_.answer : Expand::GetRandom(question_.wrong, false);
    sinceRight_ = right ? 0 : sinceRight_ + 1;
    drop->SetParent(parent);
    drop->SetActive(true);
    drop->rectTransform().SetPosition({Expand::GetRandom(minX, maxX, false), spawnY});
    if (GameObject* label = drop->Find("Label")) {
        if (Text* text = label->GetComponent<Text>()) text->text = std::to_string(value);
    }
    // Speed is fixed at the drop, so a later rise in fallSpeed does not touch numbers already
    // falling.
    if (auto* body = drop->GetComponent<KinematicBody2D>()) body->velocity = {0, -fallSpeed};
    drops_.push_back({drop, value});
}

void CatchLevel::Recycle(std::size_t index) {
    GameObject* drop = drops_[index].object.Get();
    // The entry goes first, so it is removed even when the object is gone or there is no pool to
    // return it to.
    drops_.erase(drops_.begin() + static_cast<std::ptrdiff_t>(index));
    GameHost* host = GameHost::Current();
    if (drop == nullptr || host == nullptr || host->GetPoolManager() == nullptr) return;
    // The object is returned under the same template that DropOne passes to Get.
    host->GetPoolManager()->Recycle(AnswerTemplate(), drop);
}

void CatchLevel::Catch(Collider2D& other) {
    if (done) return;
    const auto found = std::find_if(drops_.begin(), drops_.end(),
                                    [&](const Drop& d) { return d.object.Get() == &other.gameObject(); });
    // Ignores contacts with objects that are not listed drops, including a number already
    // recycled.
    if (found == drops_.end()) return;
    // Copied out first, since Recycle erases the entry and invalidates the iterator.
    const int value = found->value;
    Recycle(static_cast<std::size_t>(found - drops_.begin()));
    if (value == question_.answer) {
        // Raised before NextQuestion, which draws from round_. Speed climbs with it: 360, 378, 396
        // by default.
        ++round_;
        fallSpeed += speedUp;
        AddScore(1);
        NextQuestion();
    } else {
        Hit(1);
    }
}

}  // namespace varunel
