#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Animator;
}

namespace grix {

class Board;
class Effects;

/// On the hero model behind a back line: its animator, effects and attack locators, and the shield effects that
/// follow its side's shield.
class HeroView : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const Board* board);
    void TriggerAnimation(std::string_view trigger);
    void PlayEffect(std::string_view name);

    OptionalRef<engine::Animator> animator;
    OptionalRef<Effects> effects;
    /// Hero skills start from these.
    std::vector<Ref<Node>> attackLocators;

private:
    void OnFrame() override;

    const Board* board = nullptr;
    int previousShield = 0;
};

}  // namespace grix
