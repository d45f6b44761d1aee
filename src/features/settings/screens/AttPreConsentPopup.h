#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

class GameConfig;
class HeroGearManager;
class MenuUnitView;
class UserProgressionData;

/// Tells the player, before the platform's own tracking-permission prompt, why the game asks: a creature and the
/// hero stand beside the text. Only the platforms with such a prompt show it; the loader shows it over the loading
/// screen and waits until it hides.
class AttPreConsentPopup : public engine::Component {
public:
    /// The bundle group that the creature and the hero figure load into, let go of when the popup hides.
    static constexpr std::string_view assetBundleGroup = "AttPreConsentPopup";

    void Describe(Archive& archive) override;

    /// Hides until shown. `heroGearManager` may be null.
    void Init(const GameConfig& config, HeroGearManager* gearManager, const UserProgressionData& progressionData);
    /// Each callback may be empty; the one of the player's answer runs once.
    void Show(std::function<void()> accept, std::function<void()> decline, const std::string& bodyText,
              const std::string& headerText);

    void OnAcceptButton();
    void OnDeclineButton();

    Ref<engine::Label> text;
    Ref<engine::Label> header;
    Ref<MenuUnitView> unit;
    OptionalRef<Node> zozazRoot;
    /// The creature that stands beside the text.
    std::string creatureId;

protected:
    void OnFrame() override;

private:
    void Answered(std::function<void()> answer);
    void DrawFiguresOverThePanel();
    void RemoveHero();

    const GameConfig* gameConfig = nullptr;
    HeroGearManager* heroGearManager = nullptr;
    const UserProgressionData* userProgressionData = nullptr;
    std::function<void()> onAccept;
    std::function<void()> onDecline;
    /// The hero figure under `zozazRoot`, while shown.
    OptionalRef<Node> hero;
};

}  // namespace grix
