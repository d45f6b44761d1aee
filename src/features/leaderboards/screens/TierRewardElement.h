#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Label;
}

namespace grix {

class ChestContainer;
class MenuSetup;
class MenuSystems;
class ModalComponent;
class UiComposerComponent;
struct Reward;
struct ScoreRewardTier;
struct Universe;

/// One tier of a reward track: its chest or first item, the points it needs, whether it is reached, and whether the
/// points are PvP or festival points. The info button previews a chest's content.
class TierRewardElement : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(std::shared_ptr<const Reward> reward, int points, bool claimed, const MenuSetup& menuSetup,
              MenuSystems& menuSystems, bool useFestivalIcon, const std::string& assetBundleGroup);
    void SetFestivalIcon(bool active);
    void OnInfoButtonPressed();

    OptionalRef<Node> chestLocator;
    OptionalRef<Node> itemLocator;
    OptionalRef<Node> claimedGroup;
    OptionalRef<engine::Label> pointsText;
    OptionalRef<Node> pvpIcon;
    OptionalRef<Node> festivalIcon;
    OptionalRef<Node> infoButtonRoot;

private:
    MenuSystems* menuSystems = nullptr;
    std::shared_ptr<const Reward> reward;
    OptionalRef<ChestContainer> chestContainer;
};

/// The list of all tiers of a reward track with their running totals, optionally with the player's points and a
/// promotional picture; embedded in a screen or shown alone as the progress reward overview.
class TierRewardListTooltip : public Component, public IMenuView {
public:
    void Describe(Archive& archive) override;

    /// The stand-alone menu's set-up.
    void Init();
    void Init(const std::string& headerTerm, const std::vector<int>& tiers,
              const std::vector<std::shared_ptr<const Reward>>& rewards, int tierPoints, const MenuSetup& menuSetup,
              MenuSystems& menuSystems, bool useFestivalIcon, const std::string& assetBundleGroup);
    void Init(const std::string& headerTerm, const std::vector<ScoreRewardTier>& tiers, int tierPoints,
              const MenuSetup& menuSetup, MenuSystems& menuSystems, bool useFestivalIcon,
              const std::string& assetBundleGroup);
    void ShowPromotionalAsset(const std::string& promotionalAssetId, const Universe& universe,
                              const std::string& assetBundleGroup);
    void Show();
    void Close() override;
    void ShowHeroChallengePoints(int points);
    void ShowFestivalEventPoints(int points);
    bool IsOpen() const override;

    OptionalRef<engine::Label> header;
    Ref<Node> rewardsRoot;
    OptionalRef<Node> heroChallengePoints;
    OptionalRef<engine::Label> heroChallengePointsText;
    OptionalRef<Node> festivalEventPoints;
    OptionalRef<engine::Label> festivalEventPointsText;
    OptionalRef<Node> promotionalAssetRoot;
    Ref<Node> elementBlueprint;
    /// Only where the tooltip stands alone.
    OptionalRef<ModalComponent> modalComponent;

private:
    void Reset(const std::string& headerTerm);
    void AddTier(std::shared_ptr<const Reward> reward, int threshold, int tierPoints, const MenuSetup& menuSetup,
                 MenuSystems& menuSystems, bool useFestivalIcon, const std::string& assetBundleGroup);
};

}  // namespace grix
