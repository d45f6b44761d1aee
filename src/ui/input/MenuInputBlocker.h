#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "ui/input/Touchable.h"

namespace grix {

/// Switches a full-screen touch catcher on while its screen must not take input.
class MenuInputBlocker : public Component {
public:
    void Describe(Archive& archive) override;

    void BlockInput() { blockInput = true; }
    void SetShouldBlockingInput(bool value) { blockInput = value; }
    /// Unblocks at once and, with a delay, once more when it has passed, so that a block set meanwhile ends then.
    void AllowInput(float delay = 0);
    /// The owning screen calls this each frame.
    void Update(float deltaTime);
    void SetStatusFunction(std::function<bool()> func) { getBlockInputStatus = std::move(func); }
    void ClearStatusFunction() { getBlockInputStatus = nullptr; }
    bool IsBlockingInput() const { return blockInput; }

protected:
    void OnCreate() override { blockInput = false; }
    void OnFrame() override;

private:
    Ref<Touchable> blocker;
    bool blockInput = false;
    std::function<bool()> getBlockInputStatus;
    float unblockIn = 0;
};

}  // namespace grix
