#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "core/engine/IntervalScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "messages/state/GuildBossDtos.h"
#include "messages/state/LeaderboardDtos.h"

namespace grix::engine {
class Label;
class ScrollView;
}  // namespace grix::engine

namespace grix {

class GameConfig;
class GuildBossLeaderboardElement;
class GuildBossSeasonLeaderboardProgression;
class MenuSetup;
class MenuSystems;
class UserProgression;
struct Reward;

/// One season of the guild boss leaderboard: its header and time, the podium and the rows of the top guilds, the
/// guilds around the player's guild below a spacer, and for the running season the reward the guild's place earns.
class GuildLeaderboardList : public Component {
public:
    void Describe(Archive& archive) override;

    void SetupCurrentSeason(const GuildSeasonLeaderboardDto* leaderboard, const std::optional<GuildSeasonDto>& season,
                            bool topFiveLayout, MenuSystems& menuSystems, const MenuSetup& menuSetup,
                            UserProgression& userProgression, std::function<void()> onGuildStateUpdated,
                            const std::string& assetBundleGroup);
    void SetupPreviousSeason(const std::vector<GuildSeasonLeaderboardGuildDto>& entries, int seasonNumber,
                             bool topFiveLayout, bool endingSeason, MenuSystems& menuSystems,
                             const MenuSetup& menuSetup, UserProgression& userProgression,
                             std::function<void()> onGuildStateUpdated);
    void AddEntry(const GuildSeasonLeaderboardGuildDto& entry);
    void AddSurroundingGuilds(const std::vector<GuildSeasonLeaderboardGuildDto>& entries);
    void AddSeparator();
    void SetupDate(const std::optional<GuildSeasonDto>& season);
    void SetTime(std::optional<DateTime> end);
    void AddSeasonRewardsPanel();
    /// `chest` is a reward that holds a chest, or none; `high` is the place above the band (-1 for none), `low` its
    /// last place (none for a place past every band).
    void SetupSeasonalRewardsPanel(const Reward* chest, bool eligible, const std::string& notEligibleText, int high,
                                   std::optional<int> low);
    void OnSeasonRewardsButton();
    void ViewGuild(const std::string& guildId);
    void UpdateTimeTexts();
    GuildBossLeaderboardElement* GetMyGuildObject() const { return myGuildObject.Get(); }
    const std::vector<Ref<GuildBossLeaderboardElement>>& Elements() const { return elements; }

    OptionalRef<Node> elementBlueprint;
    OptionalRef<Node> firstElementBlueprint;
    OptionalRef<Node> secondElementBlueprint;
    OptionalRef<Node> topFiveElementBlueprint;
    OptionalRef<Node> spacerBlueprint;
    OptionalRef<engine::Label> seasonHeader;
    OptionalRef<engine::Label> seasonEndsIn;
    OptionalRef<Node> hourGlass;
    OptionalRef<Node> firstElementRoot;
    OptionalRef<Node> secondAndThirdElementRoot;
    OptionalRef<Node> firstToThirdElementRoot;
    OptionalRef<Node> fourthAndFifthElementRoot;
    OptionalRef<Node> elementsRoot;
    OptionalRef<Node> seasonRewardsPanel;
    OptionalRef<Node> chestLocator;
    OptionalRef<Node> chestGroup;
    OptionalRef<engine::Label> seasonRewardText;

protected:
    void OnFrame() override;

private:
    void Keep(MenuSystems& menuSystems, const MenuSetup& menuSetup, UserProgression& userProgression,
              std::function<void()> onGuildStateUpdated);
    void ClearRows();
    GuildBossSeasonLeaderboardProgression& Leaderboards() const;

    std::vector<Ref<GuildBossLeaderboardElement>> elements;
    bool topFiveLayout = false;
    bool isCurrentSeason = false;
    bool isEndingSeason = false;
    std::optional<GuildSeasonDto> seasonDateInfo;
    Ref<GuildBossLeaderboardElement> myGuildObject;
    std::string assetBundleGroup;
    std::function<void()> onGuildStateUpdated;
    IntervalScheduler scheduler{1};
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    UserProgression* userProgression = nullptr;
};

/// The guild screen's leaderboard tab: the running season of the guild boss at the bottom, the final standings of
/// earlier seasons above it, scrolled to the running season, with the guild's place and a way to its row.
class GuildLeaderboardMenu : public Component {
public:
    static constexpr std::string_view assetBundleGroup = "GuildLeaderboardMenu";

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, MenuSystems& menuSystems, const MenuSetup& menuSetup,
              const GameConfig& gameConfig, std::function<void()> onGuildStateUpdated);
    void Show();
    void Hide();
    void OnMenuRelease();

    void UpdateLeaderboard(bool scrollToPosition);
    /// Only while the menu is active in the scene; keeps the scroll position.
    void UpdateLeaderboard();
    void Populate() { UpdateLeaderboard(true); }
    void GetLeaderboard();
    void FocusOnCurrentList();
    void FocusOnMyPosition();
    void ReleaseData();
    void TestAllocations() { DestroyLists(); }

    bool HasLeaderboard() const { return hasLeaderboard; }
    GuildLeaderboardList* ListToFocusOn() const { return listToFocusOn.Get(); }
    std::vector<GuildLeaderboardList*> Lists() const;

    OptionalRef<Node> menuRoot;
    OptionalRef<Node> loadingBlocker;
    Ref<Node> listsRoot;
    OptionalRef<Node> scrollArea;
    Ref<engine::ScrollView> scroller;
    OptionalRef<engine::Label> playerPositionText;
    Ref<Node> listBlueprint;
    OptionalRef<Node> comingSoonGroup;
    OptionalRef<Node> yourPositionGroup;

protected:
    void OnFrame() override;
    void OnEnable() override;

private:
    void DestroyLists();
    GuildLeaderboardList* AddList(bool atStart);
    void SetPositionText(int position);
    engine::Routine FocusRoutine();

    Ref<GuildLeaderboardList> listToFocusOn;
    bool hasLeaderboard = false;
    /// A board answered while the tab did not show, whose rows are built as it shows again.
    bool answerUnshown = false;
    bool subscribed = false;
    std::function<void()> onGuildStateUpdated;
    GuildBossSeasonLeaderboardProgression* leaderboardProgression = nullptr;
    UserProgression* userProgression = nullptr;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const GameConfig* gameConfig = nullptr;
};

}  // namespace grix
