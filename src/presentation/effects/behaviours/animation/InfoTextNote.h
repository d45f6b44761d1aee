#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace grix {

/// A note for whoever edits the template; it switches itself off when the game runs.
class InfoTextNote : public Component {
public:
    std::string TextInfo = "Text here... /n Press Lock when finish.";
    bool isReady = true;

    void Describe(Archive& archive) override;

    void SwitchToggle() { isReady = !isReady; }

private:
    void OnStart() override;
};

}  // namespace grix
