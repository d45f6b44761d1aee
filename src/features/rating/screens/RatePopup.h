#pragma once

#include <memory>
#include <string_view>

#include "content/catalogue/Universe.h"
#include "engine/scene/Ref.h"
#include "progress/ftue/FtueStep.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Button;
class Label;
}  // namespace grix::engine

namespace grix {

class ActiveBuildSettings;
class GameConfig;
class GameServices;
class MenuSystems;
class UserProgression;
class UserProgressionData;
struct Product;

/// Once per player, after a designed trigger location: the prompt to rate the game in the store, or, built from a
/// second template, the diamond give-away that hands out a free product and offers the store. One answer closes it.
class RatePopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view uiTrackingId = "RatePopup";

    void Describe(Archive& archive) override;

    void Init(MenuSystems& registry, GameServices* gameServices, UserProgression& userProgression,
              const GameConfig& gameConfig, const ActiveBuildSettings* activeBuildSettings);

    /// The last unused trigger of the list on the location just played, or none.
    static const Universe::RateMeTrigger* IsAtTriggerPoint(const std::vector<Universe::RateMeTrigger>& triggers,
                                                           const UserProgressionData& userProgressionData,
                                                           const GameConfig& gameConfig);
    /// The review request is wanted (after the gold hand-out, and not yet shown) and there is a trigger.
    static bool ShouldShowRatePopup(const UserProgression& userProgression, const Universe::RateMeTrigger* trigger);
    static bool ShouldShowDiamondGiveAway(const UserProgression& userProgression, const MenuSystems& menuSystems,
                                          const Universe::RateMeTrigger* trigger);

    void ShowRatePopup(const Universe::RateMeTrigger& trigger);
    void ShowDiamondGiveAwayPopup(const Universe::RateMeTrigger& trigger);

    void OnGoodButton();
    void OnBadButton();
    void OnGoToDailyDealsButton();
    void OnCloseButton();

    /// The back key answers no.
    void OnModalBackButtonPressed(bool& consume) override;
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }

    Ref<Node> rateRewardLocator;
    Ref<Node> dismissRewardLocator;
    Ref<engine::Button> rateButton;
    Ref<engine::Button> dismissButton;
    OptionalRef<engine::Label> descriptionText;
    OptionalRef<engine::Label> rewardText1;
    OptionalRef<engine::Label> rewardText2;

protected:
    void OnFrame() override;

private:
    void Show();
    /// False, doing nothing, once the showing has its answer.
    bool Answer(std::string_view popupAction, int result, float hideSeconds, const Ref<Node>& from);
    void GiveReward(const Ref<Node>& from);
    void GoToStoreMain();

    MenuSystems* menuSystems = nullptr;
    GameServices* gameServices = nullptr;
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    const ActiveBuildSettings* activeBuildSettings = nullptr;
    float hideIn = 0;
    /// One answer per showing.
    bool answered = false;
    std::shared_ptr<const Product> product;
    FtueStep stepToCompleteOnHide = FtueStep::RateRequestShown;
    const Universe::RateMeTrigger* triggerAtHide = nullptr;
};

}  // namespace grix
