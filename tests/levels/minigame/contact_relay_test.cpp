/*
 * Tries all sixteen pairings of four collider shapes, each in an engine of its own so that no
 * contact carries over. A Basket with a ContactRelay stays still while a trigger Item is moved
 * down through it, and the relay's handler notes the name of each collider it hears. A pairing
 * passes when exactly one "Item" was noted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics2d/ShapeColliders2D.h"
#include "levels/minigame/ContactRelay.h"

namespace varunel {
namespace {

// The numbers follow the order of the names array in the test; whatever is not 0, 1 or 2 becomes
// the edge.
Collider2D& AddShape(GameObject& o, int kind) {
    switch (kind) {
        case 0: return o.AddComponent<BoxCollider2D>();
        case 1: return o.AddComponent<CircleCollider2D>();
        case 2: return o.AddComponent<CapsuleCollider2D>();
        default: {
            auto& edge = o.AddComponent<EdgeCollider2D>();
            edge.points = {{-60, -20}, {0, 20}, {60, -20}};
            return edge;
        }
    }
}

// A trigger of each shape falls onto a relay-carrying shape of each kind: the relay hears the other
// collider once, when the contact begins, and not again while it lasts or when it ends.
TEST(ContactRelay, EveryPairOfShapesReachesTheRelayOnceWhenTheContactBegins) {
    const char* names[] = {"box", "circle", "capsule", "edge"};
    for (int catcher = 0; catcher < 4; ++catcher) {
        for (int falling = 0; falling < 4; ++falling) {
            SCOPED_TRACE(std::string(names[falling]) + " onto " + names[catcher]);
            Engine engine;
            GameObject& basket = engine.world().CreateObject("Basket");
            basket.rectTransform().SetPosition({500, 300});
            AddShape(basket, catcher);
            auto& relay = basket.AddComponent<ContactRelay>();
            std::vector<std::string> heard;
            Subscription s = relay.onContact += [&](Collider2D& other) { heard.push_back(other.name()); };

            GameObject& item = engine.world().CreateObject("Item");
            item.rectTransform().SetPosition({500, 600});
            AddShape(item, falling).isTrigger = true;
            // Sixty steps of 10 take the item from y = 600 down to 0, past the basket at 300, so
            // the contact begins, lasts and ends inside this loop.
            for (int i = 0; i < 60; ++i) {
                item.rectTransform().SetPosition(item.rectTransform().position() + Vector2{0, -10});
                engine.Step(1.0 / 60);
            }
            EXPECT_EQ(heard, std::vector<std::string>{"Item"});
        }
    }
}

}  // namespace
}  // namespace varunel
