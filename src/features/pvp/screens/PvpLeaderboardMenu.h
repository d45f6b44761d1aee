#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/items/ItemAmountConfig.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "messages/config/PvpConfigDto.h"
#include "progress/buffs/SimpleBuffEffect.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Label;
class ScrollView;
}  // namespace grix::engine

namespace grix {

class GameConfig;
class MenuSetup;
class MenuSystems;
class ModalComponent;
class PvpLeaderboardElement;
class PvpLeaderboardLeagueElement;
class Settings;
class UserProgression;
class UserProgressionData;
struct PvpLeaderboard;
struct PvpEncounterProgressionData;
struct PvpLeaderboardPlayer;
struct PvpLeagueDto;
struct PvpOpponentProgressionData;
struct Reward;

/// The arena's leaderboard panel: every league as a card, the top league first. The player's league lists its group
/// (the top rows, then the rows around the player) with dividers where promotion and demotion start and rows that
/// show from which place each position buff and daily reward is in force; the top league lists its best players and
/// the leagues above the player's show the creature to be found there. Above the list: the player's place with its
/// league move, the three best trophy holders and the way to the hall of fame. Panel 1 of the arena hub, made with it.
class PvpLeaderboardMenu : public Component, public IMenuRelease {
public:
    /// What is in force from a place on: the position buff and the daily reward, each carried over from the level
    /// before when only the other changes.
    struct BuffRewardLevel {
        /// 0-based.
        int position = 0;
        std::optional<PvpPositionBuffConfigDto> buff;
        std::optional<std::vector<ItemAmountConfig>> dailyReward;
    };

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, MenuSystems& menuSystems, const MenuSetup& menuSetup,
              const GameConfig& gameConfig, Settings* settings, const std::string& assetBundleGroup);
    void OnMenuRelease() override;
    /// The hub's modal, whose covering hides the list and which holds the reward overview as a sub-modal.
    void SetOwnerModal(ModalComponent* modal) { ownerModal = modal; }

    void SetVisible(bool visible);
    void Setup();
    void RefreshLeaderboards();
    void ScrollToYourPosition();
    void OnYourPositionButton() { ScrollToYourPosition(); }
    void OnTrophiesAndTitlesButton();
    /// The season-end rewards of a league, by final place.
    void ShowRewards(int leagueIndex);

    /// Rebuilds the column of leagues from a page of the player's league.
    void UpdateLeaderboard(const PvpLeaderboard& leaderboard);
    void BuildBuffRewardLevels(const PvpLeagueDto* league);
    const std::vector<BuffRewardLevel>& BuffRewardLevels() const { return buffRewardLevels; }

    /// The least amount of each item of the reward, variants included; none without items.
    static std::optional<std::vector<ItemAmountConfig>> GetPositionReward(const Reward* reward);
    /// What the new buff adds over the old one; empty without a new buff.
    static void GetBuffRewardLevelChange(const BuffConfig* newBuff, const BuffConfig* oldBuff,
                                         SimpleBuffEffect& buffChange);

    bool HasData() const { return hasData; }
    const std::vector<PvpLeaderboardElement*>& PlayerRows() const { return pvpElements; }
    PvpLeaderboardElement* YourElement() const { return yourElement; }

    Ref<Node> menuRoot;
    Ref<Node> enemiesRoot;
    OptionalRef<Node> loadingBlocker;
    OptionalRef<Node> scrollArea;
    OptionalRef<engine::ScrollView> scroller;
    Ref<Node> pvpElementBlueprint;
    Ref<Node> pvpSpacerElementBlueprint;
    Ref<engine::Label> playerRankingText;
    OptionalRef<Node> leagueUpIndicator;
    OptionalRef<Node> leagueStayIndicator;
    OptionalRef<Node> leagueDownIndicator;
    Ref<Node> leagueElementBlueprint;
    Ref<Node> buffElementBlueprint;
    Ref<Node> leagueUpDividerBlueprint;
    Ref<Node> leagueDownDividerBlueprint;
    OptionalRef<Node> top3Root;
    OptionalRef<Node> top3EntryBlueprint;
    OptionalRef<Node> yourPositionGroup;
    /// Where the dividers stand on the developers' made-up leaderboard.
    int debugLeagueUpLimit = 3;
    int debugLeagueDownLimit = 12;

protected:
    void OnFrame() override;

private:
    void GetLeaderboard();
    void UpdateTop3();
    void OnGetLeaderboard();
    void OnGetTrophyLeaderboard();
    void OnGetPvpData(bool success, const std::vector<PvpEncounterProgressionData>* encounters,
                      const std::string* encounterSetId);
    /// Asks for the page again when the player's league is no longer the one that the column was drawn with.
    void AskAgainIfTheLeagueMoved();
    void UpdateTopLeague(PvpLeaderboardLeagueElement& card, const PvpLeaderboard& leaderboard);
    void UpdateCurrentLeague(PvpLeaderboardLeagueElement& card, const PvpLeagueDto& league,
                             const PvpLeaderboard& leaderboard);
    void InitDiscoverableCreature(int leagueIndex, Node& container) const;
    PvpLeaderboardElement* AddPlayerRow(Node& root, const PvpLeaderboardPlayer& player,
                                        const PvpOpponentProgressionData* data);
    void RefreshLeagueIndicator(const PvpLeaderboard& leaderboard, const PvpLeagueDto& league);
    void AddDividers(Node& root, const std::vector<int64_t>& positions, std::vector<int>& indices) const;
    void AddPositionBuffsAndRewards(const std::vector<int64_t>& positions, const std::vector<int>& indices,
                                    Node& container) const;
    /// The level starts after the previous shown place and at the latest at this one.
    static bool IsPositionBuffInWindow(const BuffRewardLevel& level, int64_t previousPosition, int64_t position);
    bool AddPositionBuffOrReward(const BuffRewardLevel& current, const BuffRewardLevel* next, int childIndex,
                                 Node& root) const;
    Node* AddDivider(const Node& blueprint, Node& root, int childIndex, const std::string& term, int limit) const;
    static const PvpOpponentProgressionData* GetOpponentData(const PvpLeaderboard& leaderboard,
                                                             const std::string& userId);
    bool UsesFakeLeaderboard() const;
    bool IsCovered() const;

    UserProgression* userProgression = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const GameConfig* gameConfig = nullptr;
    Settings* settings = nullptr;
    ModalComponent* ownerModal = nullptr;
    std::string assetBundleGroup;
    std::vector<PvpLeaderboardElement*> pvpElements;
    bool hasData = false;
    /// The player's league when the column was last drawn.
    int shownLeagueIndex = -1;
    PvpLeaderboardElement* yourElement = nullptr;
    std::vector<BuffRewardLevel> buffRewardLevels;
};

}  // namespace grix
