#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "battle/flow/ViewEvents.h"
#include "content/units/UnitConfig.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
class LayoutElement;
class RectTransform;
}  // namespace grix::engine

namespace grix {

class AvatarElement;
class FilteredUnitView;
class GameConfig;
class MenuSetup;
class MenuSystems;
class ProgressBar2;
class UserProgression;
struct AvatarEntry;
struct UnitCardConfig;
struct UnitTypeConfig;

/// The card of one duel in a list of duels: the player's side, the middle with the duel's number, points, team power,
/// a player or the two fighters of a running duel, the opponent's side, and a won or lost mark. Callers say what it
/// shows with an `Options` value; the card shows the widgets of the parts that are set.
class PvpTournamentMatchElement : public Component {
public:
    GRIX_NESTED_ENUM(CompletedStatus, Won, Lost);

    struct SideOptions {
        std::string info;
        std::vector<UnitConfig> unitConfigs;
        /// Preferred over `unitConfigs` when both are set.
        std::vector<const UnitTypeConfig*> unitTypeConfigs;
        std::string unitsAssetBundleGroup;
        const AvatarEntry* avatar = nullptr;
        std::string displayName;
        bool showSlots = false;
        std::optional<int> teamPower;
        /// The health bar shows only when both are set.
        std::optional<int> currentHealth;
        std::optional<int> maxHealth;

        bool IsSame(const SideOptions& other) const;
    };

    /// Built by the setters in sequence; `Left` picks the left side, any other direction the right.
    class Options {
    public:
        void Reset(Direction side);
        void Info(Direction side, const std::string& info);
        void Units(Direction side, const std::vector<const UnitTypeConfig*>& unitTypeConfigs,
                   const std::string& assetBundleGroup, bool reset);
        void Units(Direction side, const std::vector<UnitConfig>& unitConfigs, const std::string& assetBundleGroup,
                   bool reset);
        void UnitsAndHealth(Direction side, const std::vector<UnitConfig>& unitConfigs,
                            const std::string& assetBundleGroup, int currentHealth, int maxHealth);
        void UnitsAndTeamPower(Direction side, const std::vector<UnitConfig>& unitConfigs,
                               const std::string& assetBundleGroup, int teamPower);
        void Slots(Direction side);
        void PlayerAvatar(Direction side, const AvatarEntry* avatarEntry, const std::string& displayName);

        void Middle_DuelInfo(int currentDuel, int totalDuelCount);
        void Middle_DuelInfoAndRewardPoints(int currentDuel, int totalDuelCount, int rewardPoints);
        void Middle_RewardPoints(int rewardPoints);
        void Middle_TeamPowerAndRewardPoints(int teamPower, int rewardPoints);
        void Middle_Player(const AvatarEntry* avatarEntry, const std::string& displayName);
        void Middle_ActiveEncounter(const AvatarEntry* leftAvatar, const AvatarEntry* rightAvatar);
        void ResetMiddle();

        void Additional_ShowAsCompleted(CompletedStatus status);
        void ResetAdditional();

        /// Unit configurations, asset groups, side avatars and the completion mark are not compared.
        bool IsSame(const Options& other) const;

        SideOptions& SideOf(Direction side) { return side == Direction::Left ? left : right; }

        SideOptions left;
        SideOptions right;
        std::optional<int> middle_currentDuel;
        std::optional<int> middle_totalDuelCount;
        std::optional<int> middle_rewardPoints;
        std::optional<int> middle_teamPower;
        const AvatarEntry* middle_avatar = nullptr;
        std::string middle_displayName;
        const AvatarEntry* middle_leftAvatar = nullptr;
        const AvatarEntry* middle_rightAvatar = nullptr;
        std::optional<CompletedStatus> additional_showAsCompleted;
    };

    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup, MenuSystems& menuSystems, UserProgression& userProgression,
              const GameConfig& gameConfig);
    /// Without `forceUpdate`, options the same as those last shown change nothing.
    void Show(const Options& options, bool forceUpdate);
    /// Cards scrolled out of view stop drawing their units.
    void ChangeRenderingOfContent(bool render);
    /// The units draw over the mask of a scrolled list: each side shows them only while they lie wholly inside the
    /// list's `viewport`.
    void ShowUnitsInside(const engine::RectTransform& viewport);
    static UnitCardConfig GetUnitCardConfig(const std::string& assetBundleGroup);

    static void SetRewardPoints(engine::Label& text, int points);
    static void SetTeamPower(engine::Label& text, int teamPower);
    static void SetDuelInfo(engine::Label& text, int currentDuel, int totalDuels);

    const Options& GetPreviousOptions() const { return previousOptions; }

    OptionalRef<Node> backgroundGroup;
    OptionalRef<Node> completedMatchGroup;
    OptionalRef<Node> completedMatchWonGroup;
    OptionalRef<Node> completedMatchLostGroup;

    OptionalRef<FilteredUnitView> leftUnits;
    OptionalRef<Node> leftEmptySlots;
    OptionalRef<engine::Label> leftBelowUnitsText;
    OptionalRef<ProgressBar2> leftBelowUnitsBar;
    OptionalRef<engine::Label> leftInfoText;
    OptionalRef<AvatarElement> leftAvatar;

    OptionalRef<FilteredUnitView> rightUnits;
    OptionalRef<Node> rightEmptySlots;
    OptionalRef<engine::Label> rightBelowUnitsText;
    OptionalRef<ProgressBar2> rightBelowUnitsBar;
    OptionalRef<engine::Label> rightInfoText;
    OptionalRef<AvatarElement> rightAvatar;

    OptionalRef<AvatarElement> middleAvatar;
    OptionalRef<engine::Label> middleRewardText;
    OptionalRef<engine::Label> middleDuelInfo;
    /// The duel text, then the points.
    OptionalRef<Node> middleDuelInfoAndReward;
    OptionalRef<engine::Label> middleDuelInfoAndRewardDuel;
    OptionalRef<engine::Label> middleDuelInfoAndRewardPoints;
    /// The team power, then the points.
    OptionalRef<Node> middleTeamPowerAndReward;
    OptionalRef<engine::Label> middleTeamPowerAndRewardPower;
    OptionalRef<engine::Label> middleTeamPowerAndRewardPoints;
    OptionalRef<Node> activeDuelRoot;
    OptionalRef<AvatarElement> fightingAvatar1;
    OptionalRef<AvatarElement> fightingAvatar2;

    /// The card's least height with and without the widgets that take two lines; it grows to hold more.
    OptionalRef<engine::LayoutElement> smallLayoutCopy;
    OptionalRef<engine::LayoutElement> largeLayoutCopy;
    OptionalRef<Node> unitsRenderingContainer;

private:
    struct SideWidgets {
        FilteredUnitView* units;
        Node* emptySlots;
        engine::Label* belowUnitsText;
        ProgressBar2* belowUnitsBar;
        engine::Label* infoText;
        AvatarElement* avatar;
    };

    void ShowSide(const SideOptions& side, const SideWidgets& widgets, bool isLeft);
    void ShowMiddle(const Options& options);
    void ShowCompleted(const Options& options);
    void ShowSize();

    Options previousOptions;
    bool shownOnce = false;
};

}  // namespace grix
