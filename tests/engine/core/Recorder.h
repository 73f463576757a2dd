#pragma once
// Test helper: a behaviour that writes "<object>.<Call>" into a shared list for every lifecycle call, with
// optional hooks to act from inside a call.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace varunel::testing {

using CallLog = std::vector<std::string>;

class Recorder : public Behaviour {
public:
    explicit Recorder(CallLog& log, bool recordFrames = true) : log_(log), recordFrames_(recordFrames) {}

    std::function<void()> onAwake, onEnable, onUpdate, onDisable, onDestroy;

protected:
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override {
        if (recordFrames_) Note("Start", nullptr);
    }
    void Update() override {
        if (recordFrames_) Note("Update", onUpdate);
        else if (onUpdate) onUpdate();
    }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

private:
    void Note(const char* what, const std::function<void()>& hook) {
        log_.push_back(name() + "." + what);
        if (hook) hook();
    }

    CallLog& log_;
    bool recordFrames_;
};

}  // namespace varunel::testing
