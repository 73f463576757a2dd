#pragma once
// What a behaviour implements to hear trigger contacts of the colliders on its own object. Physics2D calls
// these on every active and enabled behaviour of the object that implements them, with the other collider:
// Enter in the first frame two colliders touch, Stay in each later frame they still do, Exit in the first
// frame they no longer do (also when one of them is disabled, deactivated or destroyed; a listener on the
// collider that went away hears nothing if its own object is inactive or gone).

namespace varunel {

class Collider2D;

class TriggerListener2D {
public:
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerStay2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }

protected:
    ~TriggerListener2D() = default;
};

}  // namespace varunel
