/*
 * Fills and shows an overview of rewards by standing, from position bands, season bands or
 * participation tiers. A static Show picks the static or scrollable popup by list size; the
 * matching member then clears the old rows, builds new ones from hidden templates and ends in
 * ShowCommon, which sets the texts and opens the popup. Rows are recorded in scrollTargets in
 * display order, and OnFrame scrolls once to the index ShowCommon left in scrollToTarget. Init has
 * to run first, since building rows uses the pointers it stores.
 */
#include "features/leaderboards/screens/PvpTournamentRewardsPopup.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/catalogue/Chest.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "content/guilds/GuildChallengeConfig.h"
#include "content/items/ChestConfig.h"
#include "content/loot/Reward.h"
#include "content/parser/RewardReaders.h"
#include "content/store/PurchaseContext.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/animation/Ease.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/store/screens/ChestContainer.h"
#include "features/store/screens/PurchasePopup.h"
#include "messages/config/RewardConfigDto.h"
#include "messages/state/PvpStateDto.h"
#include "progress/leaderboards/LeaderboardProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalComponent.h"
#include "ui/widgets/rewards/RewardContainer.h"
#include "ui/widgets/utils/UIUtilsLayout.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"

namespace grix {
namespace {

// Length of the tween in OnFrame that brings the current row into view.
constexpr float kScrollSeconds = 0.25f;

// Empty text hides the whole group and leaves the label's old text in place, so callers pass an
// empty string to mean "no such label". Group and label may each be missing on their own.
void ShowLabel(const OptionalRef<Node>& group, const OptionalRef<engine::Label>& label, const std::string& text) {
    SceneNodeExtensions::SetActiveNullSafe(group.Get(), !text.empty());
    if (label && !text.empty()) {
        label->SetText(text);
    }
}

}  // namespace

// Rows

void PvpTournamentRewardsGroupElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, heroLevelHeader, heroLevel, container);
}

void PositionBasedRewardElement::IconAndText::Describe(Archive& archive) {
    GRIX_FIELDS(archive, container, leaderboardIconContainer, heroLevelIconContainer, participationIconContainer, text);
}

void PositionBasedRewardElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, topLeftIconAndText1, topLeftIconAndText2, chestLevelText, chestNameText, chestContainer,
                currentRewardContent);
    GRIX_METHODS(archive, OnChestButtonPressed);
}

// Sets the row up with the leaderboard icon in the first slot; InitForShowingHeroLevel builds on
// this and swaps the icon afterwards. The callback is kept for OnChestButtonPressed, while the
// reward is only read during the call.
void PositionBasedRewardElement::Init(const MenuSetup& menuSetup, const Reward* reward, const GameConfig& config,
                                      const std::string& topLeftText1, const std::string& topLeftText2,
                                      bool isCurrentReward, std::function<void()> pressed,
                                      const std::string& assetBundleGroup) {
    gameConfig = &config;
    onPressed = std::move(pressed);
    ShowLabel(topLeftIconAndText1.container, topLeftIconAndText1.text, topLeftText1);
    ShowLabel(topLeftIconAndText2.container, topLeftIconAndText2.text, topLeftText2);
    SceneNodeExtensions::SetActiveNullSafe(topLeftIconAndText1.leaderboardIconContainer.Get(), true);
    SceneNodeExtensions::SetActiveNullSafe(topLeftIconAndText1.heroLevelIconContainer.Get(), false);
    SceneNodeExtensions::SetActiveNullSafe(topLeftIconAndText1.participationIconContainer.Get(), false);
    // With no reward the chest part of the row is left as it was.
    if (reward != nullptr) {
        InitReward(menuSetup, reward, assetBundleGroup);
    }
    SceneNodeExtensions::SetActiveNullSafe(currentRewardContent.Get(), isCurrentReward);
}

// Works out the label and hands over to the text overload with an empty second slot. A percentage
// wins over a position, and with neither the label stays empty, which hides the first slot.
void PositionBasedRewardElement::Init(const MenuSetup& menuSetup, const Reward* reward, const GameConfig& config,
                                      std::optional<int> topPercent, std::optional<int> topPositionAbove,
                                      std::optional<int> topPosition, bool isCurrentReward,
                                      std::function<void()> pressed, const std::string& assetBundleGroup) {
    std::string label;
    if (topPercent) {
        StringReplaceParameters parameters;
        parameters.AddParameter("percent", *topPercent);
        label = LocalizationUtil::GetString("term:pvp/pvp_season_result_percent", parameters);
    } else if (topPosition) {
        const int p = *topPosition;
        // Positions count from 0 and topPositionAbove is the last place of the band above, so this
        // band starts one later. With 2 above and 4 here, 2 < 3 gives "4 - 5"; with 3 above and 4
        // here the band is a single place and reads "5".
        if (topPositionAbove && *topPositionAbove < p - 1) {
            label = std::to_string(*topPositionAbove + 2) + " - " + std::to_string(p + 1);
        } else {
            label = std::to_string(p + 1);
        }
    }
    Init(menuSetup, reward, config, label, {}, isCurrentReward, std::move(pressed), assetBundleGroup);
}

// Despite the name, the icon left visible is the participation one; the hero level icon stays
// hidden.
void PositionBasedRewardElement::InitForShowingHeroLevel(const MenuSetup& menuSetup, const Reward* reward,
                                                         const GameConfig& config, const std::string& topLeftText1,
                                                         const std::string& topLeftText2, bool isCurrentReward,
                                                         std::function<void()> pressed,
                                                         const std::string& assetBundleGroup) {
    Init(menuSetup, reward, config, topLeftText1, topLeftText2, isCurrentReward, std::move(pressed), assetBundleGroup);
    // These calls have to follow Init, which switches the leaderboard icon on and the
    // participation icon off.
    SceneNodeExtensions::SetActiveNullSafe(topLeftIconAndText1.leaderboardIconContainer.Get(), false);
    SceneNodeExtensions::SetActiveNullSafe(topLeftIconAndText1.heroLevelIconContainer.Get(), false);
    SceneNodeExtensions::SetActiveNullSafe(topLeftIconAndText1.participationIconContainer.Get(), true);
}

// Shows the reward's chest and its name. A reward without a chest returns before anything is
// touched, so the labels and the chest node keep their earlier content.
void PositionBasedRewardElement::InitReward(const MenuSetup& menuSetup, const Reward* reward,
                                            const std::string& assetBundleGroup) {
    const ChestConfig* chest = reward != nullptr ? reward->GetChest() : nullptr;
    if (chest == nullptr) {
        return;
    }
    if (chestLevelText) {
        chestLevelText->SetText({});
    }
    if (chestNameText) {
        chestNameText->SetText(LocalizationUtil::GetString(chest->displayName));
    }
    if (!chestContainer) {
        return;
    }
    // Clearing first keeps a second call on the same row from stacking one chest on another.
    RenderUtil::DestroyChildren(chestContainer.Get());
    if (auto* container = RenderUtil::InstantiateBlueprint<ChestContainer>(menuSetup.chestContainerBlueprint.Get(),
                                                                           chestContainer.Get())) {
        container->Init(RewardExtension::GetChestVisuals(*reward), assetBundleGroup, {});
        // The chest stays within its row, whatever the size of the container's template.
        UIUtils::FillParent(container->GetNode());
    }
}

void PositionBasedRewardElement::OnChestButtonPressed() {
    if (onPressed) {
        onPressed();
    }
}

// highPosition is the last place of the band above, not the first place of this one. For 1 and 4
// the result is "3 - 5"; for 3 and 4 it is "5". Passing -1 stands for no band above, so -1 and 0
// give "1".
std::string PositionBasedRewardElement::GetPositionRangeString(int highPosition, int lowPosition) {
    if (highPosition + 1 == lowPosition) {
        return std::to_string(lowPosition + 1);
    }
    return std::to_string(highPosition + 2) + " - " + std::to_string(lowPosition + 1);
}

void PvpTrophyElement::LabelGroup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, container, text);
}

void PvpTrophyElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, titleText, titleGroup, trophyContainer, chestRoot, regularTrophyPointsTextColor,
                boostedTrophyPointsTextColor, pointsGroup, positionGroup, heroLevelAndParticipationGroup);
    GRIX_METHODS(archive, OnChestButton);
}

// Gathers the texts, trophy and chest of one season band and passes them to Show. The whole list
// is needed, not just the entry, because a band's first place follows from the entry before it.
void PvpTrophyElement::ShowForPvpLeagueSeason(int index, const std::vector<PvpLeagueSeasonEndPosition>& positions,
                                              bool boosted, std::function<void()> chestButton, const Universe& universe,
                                              const MenuSetup& menuSetup, const GameConfig& gameConfig,
                                              const std::string& assetBundleGroup) {
    if (index < 0 || index >= static_cast<int>(positions.size())) {
        return;
    }
    const PvpLeagueSeasonEndPosition& entry = positions[index];
    // Starting from -1 lets the first band use the same arithmetic as the others. Positions 0, 2
    // and 9 give "1", "2 - 3" and "4 - 10". The list has to be in ascending order for these ranges
    // to make sense.
    const int previous = index > 0 ? positions[index - 1].position : -1;
    const int p = entry.position;
    const std::string position =
        previous + 1 == p ? std::to_string(p + 1) : std::to_string(previous + 2) + " - " + std::to_string(p + 1);

    std::string points;
    std::string title;
    const PvpTrophy* trophy = nullptr;
    const Chest* chest = nullptr;
    // Each part is optional: whatever the entry or the catalogue lacks stays empty or null, and
    // Show then hides that label or trophy, or leaves the chest node empty.
    if (entry.config) {
        points = std::to_string(entry.config->trophyPoints);
        if (!entry.config->titleId.empty()) {
            title = menuSetup.GetPvpTitleName(entry.config->titleId);
        }
        if (universe.pvpConfiguration != nullptr) {
            trophy = universe.pvpConfiguration->GetTrophy(entry.config->trophyVisualId);
        }
        if (entry.config->reward && entry.config->reward->chestReward) {
            if (const ChestConfig* chestConfig = gameConfig.GetChest(entry.config->reward->chestReward->chestId)) {
                chest = chestConfig->asset;
            }
        }
    }
    // Show does not touch this group, so it has to be hidden here for a row that has only
    // positions.
    SceneNodeExtensions::SetActiveNullSafe(heroLevelAndParticipationGroup.Get(), false);
    Show(assetBundleGroup, position, std::move(chestButton), points, boosted, title, trophy, chest);
}

// Puts prepared values on the row. Old trophy and chest children are removed even when the new
// value is null, so a reused row doesn't keep the previous entry's visuals.
void PvpTrophyElement::Show(const std::string& assetBundleGroup, const std::string& position,
                            std::function<void()> chestButton, const std::string& points,
                            bool shouldShowPointsAsBoosted, const std::string& title, const PvpTrophy* trophy,
                            const Chest* chest) {
    onChestButton = std::move(chestButton);
    ShowLabel(positionGroup.container, positionGroup.text, position);
    ShowLabel(pointsGroup.container, pointsGroup.text, points);
    if (pointsGroup.text) {
        pointsGroup.text->SetColor(shouldShowPointsAsBoosted ? boostedTrophyPointsTextColor
                                                             : regularTrophyPointsTextColor);
    }
    ShowLabel(titleGroup, titleText, title);
    if (trophyContainer) {
        trophyContainer->SetActive(trophy != nullptr);
        RenderUtil::DestroyChildren(trophyContainer.Get());
        if (trophy != nullptr) {
            RenderUtil::InstantiateBlueprint(trophy->blueprint.Get(), trophyContainer.Get());
        }
    }
    // Unlike the trophy container, the chest node is not hidden when there is no chest; it is just
    // left without children. The same happens when no blueprint could be loaded.
    if (chestRoot) {
        RenderUtil::DestroyChildren(chestRoot.Get());
        if (chest != nullptr) {
            if (const Node* blueprint = chest->LoadBlueprint(assetBundleGroup)) {
                RenderUtil::InstantiateBlueprint(blueprint, chestRoot.Get());
            }
        }
    }
}

void PvpTrophyElement::OnChestButton() {
    if (onChestButton) {
        onChestButton();
    }
}

// The popup

void PvpTournamentRewardsPopup::DescriptionContainer::Describe(Archive& archive) {
    GRIX_FIELDS(archive, elementsToActivate, descriptionText, detailText);
}

void PvpTournamentRewardsPopup::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, rewardsRoot, rewardElementBlueprint, heroArenaRewardElementBlueprint,
                rewardGroupElementBlueprint, promotionalAssetRoot, headerText, topSubHeaderText,
                staticDescriptionContainer, scrollingDescriptionContainer, scrollRect);
    GRIX_METHODS(archive, OnBackButton);
}

// Keeps plain pointers to the registry, setup, catalogue and config without owning them, so they
// have to outlive the popup. The catalogue may be null: season rows and the promotional asset are
// then skipped.
void PvpTournamentRewardsPopup::Init(MenuSystems& registry, const MenuSetup& setup, const Universe* catalogue,
                                     const GameConfig& config) {
    menuSystems = &registry;
    menuSetup = &setup;
    universe = catalogue;
    gameConfig = &config;
    modal = GetNode().GetComponent<ModalComponent>();
    // The templates serve only as sources for copies and must not show up as rows themselves. That
    // is why AddGroup and the row loops activate each copy after creating it. The first two
    // templates are required, the season one is optional.
    rewardElementBlueprint->SetActive(false);
    rewardGroupElementBlueprint->SetActive(false);
    SceneNodeExtensions::SetActiveNullSafe(heroArenaRewardElementBlueprint.Get(), false);
    // With a modal, its back button takes the same path as the popup's own, so onClose runs either
    // way. Without one, the popup is shown and hidden through its node's active flag.
    if (modal) {
        modal->AddOnModalBackButtonPressedHandler([this] { Back(); });
    }
    GetNode().SetActive(false);
}

// Up to kMaxStaticEntries rows fit the static form: 12 entries stay static, 13 go to the
// scrollable popup. If the chosen popup was not declared, nothing is shown and onClose is not
// called.
void PvpTournamentRewardsPopup::Show(MenuSystems& registry, const PvpTournamentRewardsPopupConfig& config,
                                     const std::vector<LeaderboardRewardConfig>& rewards, int currentRewardIndex,
                                     std::function<void()> onClose) {
    const bool scrollable = rewards.size() > kMaxStaticEntries;
    PvpTournamentRewardsPopup* popup =
        scrollable ? registry.GetPvpTournamentRewardsScrollablePopup() : registry.GetPvpTournamentRewardsPopup();
    if (popup != nullptr) {
        popup->ShowLeaderboardRewards(config, scrollable ? DescriptionType::Scrolling : DescriptionType::Static,
                                      rewards, currentRewardIndex, std::move(onClose));
    }
}

// Chooses as for leaderboard rewards, and also returns the popup that was used, so the caller can
// hold on to it. The result is null when that popup was not declared.
PvpTournamentRewardsPopup* PvpTournamentRewardsPopup::Show(MenuSystems& registry,
                                                           const PvpTournamentRewardsPopupConfig& config,
                                                           const std::vector<PvpLeagueSeasonEndPosition>& rewards,
                                                           int currentRewardIndex, std::function<void()> onClose) {
    const bool scrollable = rewards.size() > kMaxStaticEntries;
    PvpTournamentRewardsPopup* popup =
        scrollable ? registry.GetPvpTournamentRewardsScrollablePopup() : registry.GetPvpTournamentRewardsPopup();
    if (popup != nullptr) {
        popup->ShowArenaSeasonRewards(config, scrollable ? DescriptionType::Scrolling : DescriptionType::Static,
                                      rewards, currentRewardIndex, std::move(onClose));
    }
    return popup;
}

void PvpTournamentRewardsPopup::Show(MenuSystems& registry, const PvpTournamentRewardsPopupConfig& config,
                                     std::vector<ParticipationRewardTierConfig>& tiers, int currentHeroLevel,
                                     int currentParticipation, std::function<void()> onClose) {
    const size_t groups = tiers.size();
    // The row count is estimated as the square of the number of tiers, as if each tier had as many
    // rewards as there are tiers; the actual reward lists are not counted. Three tiers give 9 and
    // stay static, four give 16 and scroll.
    const bool scrollable = groups * groups > kMaxStaticEntries;
    PvpTournamentRewardsPopup* popup =
        scrollable ? registry.GetPvpTournamentRewardsScrollablePopup() : registry.GetPvpTournamentRewardsPopup();
    if (popup != nullptr) {
        popup->ShowParticipationRewards(config, scrollable ? DescriptionType::Scrolling : DescriptionType::Static,
                                        tiers, currentHeroLevel, currentParticipation, std::move(onClose));
    }
}

// Rows and scroll targets go together: the targets refer to the nodes destroyed here, and the new
// ones have to start again from index 0.
void PvpTournamentRewardsPopup::ClearRows() {
    RenderUtil::DestroyChildren(rewardsRoot.Get());
    scrollTargets.clear();
}

// Adds one titled block under rewardsRoot. Leaderboard and season lists use a single block with
// its header hidden, participation lists one per tier. The result can be null, and callers then
// add no rows.
PvpTournamentRewardsGroupElement* PvpTournamentRewardsPopup::AddGroup(bool showHeroLevel) {
    auto* group = RenderUtil::InstantiateBlueprint<PvpTournamentRewardsGroupElement>(rewardGroupElementBlueprint.Get(),
                                                                                     rewardsRoot.Get());
    if (group != nullptr) {
        group->GetNode().SetActive(true);
        SceneNodeExtensions::SetActiveNullSafe(group->heroLevelHeader.Get(), showHeroLevel);
    }
    return group;
}

// Opens the purchase popup on a row's reward. The shared pointer is passed along, so the reward
// doesn't depend on the list it came from. A row without a reward does nothing when pressed.
void PvpTournamentRewardsPopup::OpenPreview(std::shared_ptr<const Reward> reward) {
    if (reward == nullptr || menuSystems == nullptr) {
        return;
    }
    if (PurchasePopup* popup = menuSystems->GetPurchasePopup()) {
        popup->Show(std::move(reward), PurchaseContext::Store, {}, true, {}, false, {}, false);
    }
}

// Builds one row per entry in a single block without a header. An index outside the list, such as
// -1, highlights no row and causes no scroll.
void PvpTournamentRewardsPopup::ShowLeaderboardRewards(const PvpTournamentRewardsPopupConfig& config,
                                                       DescriptionType descriptionType,
                                                       const std::vector<LeaderboardRewardConfig>& rewards,
                                                       int currentRewardIndex, std::function<void()> onClose) {
    ClearRows();
    PvpTournamentRewardsGroupElement* group = AddGroup(false);
    for (size_t i = 0; group != nullptr && i < rewards.size(); ++i) {
        const LeaderboardRewardConfig& entry = rewards[i];
        auto* row = RenderUtil::InstantiateBlueprint<PositionBasedRewardElement>(rewardElementBlueprint.Get(),
                                                                                 group->container.Get());
        if (row == nullptr) {
            continue;
        }
        row->GetNode().SetActive(true);
        // The previous entry's position gives the label its lower bound; the first row has none.
        const std::optional<int> above = i > 0 ? rewards[i - 1].positionAbsolute : std::nullopt;
        // The button's callback holds its own copy of the shared reward, so a press still works
        // after the caller's list is gone. The row itself only gets a raw pointer to read while it
        // is set up.
        row->Init(
            *menuSetup, entry.reward.get(), *gameConfig, entry.positionPercentage, above, entry.positionAbsolute,
            static_cast<int>(i) == currentRewardIndex, [this, reward = entry.reward] { OpenPreview(reward); },
            kAssetBundleGroup);
        // One target per row, in display order, because OnFrame uses the current row's index to
        // look it up here.
        scrollTargets.emplace_back(row->GetNode());
    }
    ShowCommon(config, descriptionType, currentRewardIndex, std::move(onClose));
}

// Builds the season list out of trophy rows. currentRewardIndex serves only as the scroll target
// here; the rows get no highlight flag.
void PvpTournamentRewardsPopup::ShowArenaSeasonRewards(const PvpTournamentRewardsPopupConfig& config,
                                                       DescriptionType descriptionType,
                                                       const std::vector<PvpLeagueSeasonEndPosition>& rewards,
                                                       int currentRewardIndex, std::function<void()> onClose) {
    ClearRows();
    PvpTournamentRewardsGroupElement* group = AddGroup(false);
    // The popup's own season template is preferred, with the common row template as the fallback.
    const Node* blueprint =
        heroArenaRewardElementBlueprint ? heroArenaRewardElementBlueprint.Get() : rewardElementBlueprint.Get();
    // Trophies are looked up in the catalogue, so without one no rows are made; the popup still
    // opens with its texts.
    for (size_t i = 0; group != nullptr && universe != nullptr && i < rewards.size(); ++i) {
        auto* row = RenderUtil::InstantiateBlueprint<PvpTrophyElement>(blueprint, group->container.Get());
        if (row == nullptr) {
            continue;
        }
        row->GetNode().SetActive(true);
        // Season entries carry reward configuration rather than a finished reward, so it is
        // converted here. The callback below then shares ownership of the result. An entry without
        // a config leaves it null, and OpenPreview ignores the press.
        std::shared_ptr<const Reward> reward;
        if (rewards[i].config) {
            reward = GameConfigParser::GetReward(*gameConfig, rewards[i].config->reward,
                                                 "leagueSeasonEndPositions " + std::to_string(i));
        }
        row->ShowForPvpLeagueSeason(
            static_cast<int>(i), rewards, false, [this, reward] { OpenPreview(reward); }, *universe, *menuSetup,
            *gameConfig, kAssetBundleGroup);
        scrollTargets.emplace_back(row->GetNode());
    }
    ShowCommon(config, descriptionType, currentRewardIndex, std::move(onClose));
}

// Builds a block per hero level tier and a row per participation step, and finds the player's own
// row on the way. Both sorts are essential: the level ranges, the percentage ranges and the search
// for the current row all rely on going from highest to lowest.
void PvpTournamentRewardsPopup::ShowParticipationRewards(const PvpTournamentRewardsPopupConfig& config,
                                                         DescriptionType descriptionType,
                                                         std::vector<ParticipationRewardTierConfig>& tiers,
                                                         int currentHeroLevel, int currentParticipation,
                                                         std::function<void()> onClose) {
    ClearRows();
    std::ranges::stable_sort(tiers, [](const ParticipationRewardTierConfig& a, const ParticipationRewardTierConfig& b) {
        return a.minHeroLevel > b.minHeroLevel;
    });

    // Row numbers run on across tiers, matching the order of scrollTargets rather than a place
    // within one tier. The index stays at -1 when the player reaches no row, which means no
    // highlight and no scroll.
    int currentIndex = -1;
    int row = 0;
    int previousMinLevel = -1;
    for (ParticipationRewardTierConfig& tier : tiers) {
        PvpTournamentRewardsGroupElement* group = AddGroup(true);
        if (group == nullptr) {
            continue;
        }
        // A minimum of 0 is shown as level 1, while the comparison with the player's level further
        // down uses the unchanged value.
        const int level = std::max(tier.minHeroLevel, 1);
        // The highest tier is open-ended, and each later one stops just below the tier before it.
        // Minimum levels 30, 20 and 0 read "30+", "20 - 29" and "1 - 19".
        if (group->heroLevel) {
            group->heroLevel->SetText(previousMinLevel < 0
                                          ? std::to_string(level) + "+"
                                          : std::to_string(level) + " - " + std::to_string(previousMinLevel - 1));
        }

        std::ranges::stable_sort(tier.participationRewards,
                                 [](const ParticipationRewardConfig& a, const ParticipationRewardConfig& b) {
                                     return a.percentage > b.percentage;
                                 });
        // Upper end of the next row's range. Steps of 100, 75 and 50 are labelled "100", "75 - 99"
        // and "50 - 74"; if the highest step were 80, it would read "80 - 100".
        int upperBound = 100;
        for (const ParticipationRewardConfig& reward : tier.participationRewards) {
            // The first row whose level and participation the player both meets wins, which is the
            // highest one thanks to the sorting. With tiers 30 and 20, each with steps 100, 75 and
            // 50, a level 25 player at 60 percent skips rows 0 to 4 and gets row 5.
            const bool current =
                currentIndex < 0 && currentHeroLevel >= tier.minHeroLevel && currentParticipation >= reward.percentage;
            if (current) {
                currentIndex = row;
            }
            auto* element = RenderUtil::InstantiateBlueprint<PositionBasedRewardElement>(rewardElementBlueprint.Get(),
                                                                                         group->container.Get());
            if (element != nullptr) {
                element->GetNode().SetActive(true);
                const std::string label = reward.percentage == 100
                                              ? "100"
                                              : std::to_string(reward.percentage) + " - " + std::to_string(upperBound);
                element->InitForShowingHeroLevel(
                    *menuSetup, reward.reward.get(), *gameConfig, label, {}, current,
                    [this, shown = reward.reward] { OpenPreview(shown); }, kAssetBundleGroup);
                scrollTargets.emplace_back(element->GetNode());
            }
            upperBound = reward.percentage - 1;
            ++row;
        }
        // Kept without the raise to 1, since the next tier's upper end is derived from it.
        previousMinLevel = tier.minHeroLevel;
    }
    ShowCommon(config, descriptionType, currentIndex, std::move(onClose));
}

// Last step of the three list builders: stores the close callback, fills in the texts, opens the
// popup and requests the scroll. It has to come after the rows are built, because the requested
// index refers to them.
void PvpTournamentRewardsPopup::ShowCommon(const PvpTournamentRewardsPopupConfig& config,
                                           DescriptionType descriptionType, int currentRewardIndex,
                                           std::function<void()> onClose) {
    onBack = std::move(onClose);
    if (headerText) {
        headerText->SetText(config.header);
    }
    // The label's own node serves as the group, so an empty subheader hides the label itself.
    ShowLabel(topSubHeaderText ? OptionalRef<Node>(topSubHeaderText->GetNode()) : OptionalRef<Node>(), topSubHeaderText,
              config.subheader);

    const bool scrolling = descriptionType == DescriptionType::Scrolling;
    // Both sets are switched on every call, so the form not in use is hidden whatever state the
    // template or an earlier show left it in.
    for (const Ref<Node>& node : scrollingDescriptionContainer.elementsToActivate) {
        SceneNodeExtensions::SetActiveNullSafe(node.Get(), scrolling);
    }
    for (const Ref<Node>& node : staticDescriptionContainer.elementsToActivate) {
        SceneNodeExtensions::SetActiveNullSafe(node.Get(), !scrolling);
    }
    // Only the visible form gets its texts. An empty description is still written, whereas an
    // empty detail hides its label.
    DescriptionContainer& chosen = scrolling ? scrollingDescriptionContainer : staticDescriptionContainer;
    if (chosen.descriptionText) {
        chosen.descriptionText->SetText(config.description);
    }
    if (chosen.detailText) {
        ShowLabel(OptionalRef<Node>(chosen.detailText->GetNode()), chosen.detailText, config.detail);
    }
    if (promotionalAssetRoot && universe != nullptr) {
        UIUtils::SetupPromotionalAsset(scrolling ? config.scrollablePromotionalAssetId : config.promotionalAssetId,
                                       *promotionalAssetRoot, *universe, kAssetBundleGroup);
    }

    if (modal) {
        modal->UnHideModal();
    } else {
        GetNode().SetActive(true);
    }
    // Only a request is stored here; OnFrame does the scrolling once the popup has been opened.
    if (scrollRect) {
        scrollToTarget = currentRewardIndex;
    }
}

// Carries out a pending scroll request. A negative index means there is none, and an index beyond
// the rows is ignored, as with an empty list.
void PvpTournamentRewardsPopup::OnFrame() {
    if (!scrollRect || scrollToTarget < 0 || scrollToTarget >= static_cast<int>(scrollTargets.size())) {
        return;
    }
    const Node* target = scrollTargets[scrollToTarget].Get();
    // Cleared before the work starts so that the tween is launched once per show; otherwise each
    // frame would restart it and the player could not scroll away.
    scrollToTarget = -1;
    if (target == nullptr) {
        return;
    }
    engine::ScrollView& scroll = *scrollRect;
    // Aims to bring the row to the middle of the view, starting from the current scroll position.
    // The ease moves fast at first and slows towards the end.
    const float to = UIUtils::GetNormalizedVerticalScrollValue2(&scroll, target, UIUtils::FocusOn::Middle, 0);
    engine::Tweens::Value(scroll, scroll.VerticalPosition(), to, kScrollSeconds, [view = &scroll](float position) {
        view->SetVerticalPosition(position);
    }).Eased(engine::Ease::ExpoOut);
}

// Closes the popup without running the onClose callback; only Back does that.
void PvpTournamentRewardsPopup::Close() {
    if (modal) {
        modal->CloseModal();
    } else {
        GetNode().SetActive(false);
    }
}

void PvpTournamentRewardsPopup::Back() {
    // The callback is moved into a local first, so it stays alive while it runs even if it shows
    // the popup again and thereby assigns a new onBack. It runs before Close, while the popup is
    // still open.
    if (auto back = std::move(onBack)) {
        back();
    }
    Close();
}

// Follows the same split as opening and closing: the modal decides if there is one, otherwise the
// node's active flag, which Init has set to false.
bool PvpTournamentRewardsPopup::IsOpen() const {
    return modal ? modal->IsOpen(false) : GetNode().IsActive();
}

// The bar's next reward

void PvpTournamentProgressBar::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, progressBar, nextChestHolder);
}

// Shows a reward in the holder at the bar's end, and can be called again whenever the reward
// changes. Without a holder it does nothing.
void PvpTournamentProgressBar::SetReward(const Reward* reward, const MenuSetup& menuSetup,
                                         const std::string& assetBundleGroup) {
    if (!nextChestHolder) {
        return;
    }
    // The container is created and given its setup on the first call only. Later calls reuse it
    // and pass just the new reward, so no second container is added to the holder. If creation
    // failed, the next call tries again.
    if (!tierRewardContainer) {
        tierRewardContainer =
            RenderUtil::InstantiateBlueprint<RewardContainer>(menuSetup.rewardContainer.Get(), nextChestHolder.Get());
        if (tierRewardContainer) {
            tierRewardContainer->Init(menuSetup, 1);
        }
    }
    if (tierRewardContainer) {
        tierRewardContainer->Init(reward, assetBundleGroup);
    }
}

}  // namespace grix
