/*
 * Builds the tab with the guild boss season leaderboards: a list for the running season, if there
 * is one, and one for each earlier season, all in one scroll view. GuildLeaderboardMenu listens
 * for answers between Show and Hide and also checks in OnFrame; each update destroys the lists and
 * builds them again from the stored boards. GuildLeaderboardList chooses a row's look and parent
 * by how many rows it already has, so entries must be added in rank order after ClearRows.
 * hasLeaderboard and answerUnshown tell OnFrame when to rebuild, and listToFocusOn is where
 * scrolling goes. Clicking a row opens that guild in GuildInfoSlideUp.
 */
#include "features/guild/screens/GuildLeaderboardMenu.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/catalogue/Chest.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "content/items/ChestConfig.h"
#include "content/loot/Reward.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/layout/Layout.h"
#include "features/guild/screens/GuildInfoSlideUp.h"
#include "features/guildboss/logic/GuildBossProgression.h"
#include "features/guildboss/logic/GuildBossSeasonLeaderboardProgression.h"
#include "features/guildboss/screens/GuildBossRaidElements.h"
#include "features/leaderboards/screens/PvpTournamentRewardsPopup.h"
#include "features/store/screens/ChestContainer.h"
#include "progress/UserProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/leaderboards/LeaderboardProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {
namespace {

// Accepts null so that optional nodes can be passed straight in, and touches the node only on a
// change, which matters because OnFrame calls this several times a frame.
void ShowIf(Node* node, bool shown) {
    if (node != nullptr && node->IsActive() != shown) {
        node->SetActive(shown);
    }
}

// Positions count from zero and a negative one means unranked: 0 reads as place 1, -1 gives the
// unranked text.
std::string PositionText(int position) {
    return position < 0 ? LocalizationUtil::GetString("term:pvp/pvp_current_position_unranked")
                        : LocalizationUtil::GetString2("term:pvp/pvp_current_position")
                              .Replace("position", position + 1)
                              .ToString();
}

}  // namespace

// One season

void GuildLeaderboardList::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, elementBlueprint, firstElementBlueprint, secondElementBlueprint, topFiveElementBlueprint,
                spacerBlueprint, seasonHeader, seasonEndsIn, hourGlass, firstElementRoot, secondAndThirdElementRoot,
                firstToThirdElementRoot, fourthAndFifthElementRoot, elementsRoot, seasonRewardsPanel, chestLocator,
                chestGroup, seasonRewardText);
    GRIX_METHODS(archive, OnSeasonRewardsButton);
}

void GuildLeaderboardList::Keep(MenuSystems& registry, const MenuSetup& setup, UserProgression& progression,
                                std::function<void()> onUpdated) {
    // Plain addresses, not owned: registry, setup and progression must outlive the list.
    menuSystems = &registry;
    menuSetup = &setup;
    userProgression = &progression;
    onGuildStateUpdated = std::move(onUpdated);
}

// Works only after Keep, since it goes through userProgression without a test.
GuildBossSeasonLeaderboardProgression& GuildLeaderboardList::Leaderboards() const {
    return userProgression->guildBossProgression->leaderboardProgression;
}

void GuildLeaderboardList::ClearRows() {
    for (Node* root : {firstElementRoot.Get(), secondAndThirdElementRoot.Get(), firstToThirdElementRoot.Get(),
                       fourthAndFifthElementRoot.Get(), elementsRoot.Get()}) {
        RenderUtil::DestroyChildren(root);
    }
    // The size of elements decides where AddEntry puts the next row, so it has to be emptied along
    // with the nodes; otherwise the next leader would land among the lower ranks.
    elements.clear();
    // Points at one of the rows just destroyed.
    myGuildObject = nullptr;
}

void GuildLeaderboardList::SetupCurrentSeason(const GuildSeasonLeaderboardDto* leaderboard,
                                              const std::optional<GuildSeasonDto>& season, bool topFive,
                                              MenuSystems& registry, const MenuSetup& setup,
                                              UserProgression& progression, std::function<void()> onUpdated,
                                              const std::string& group) {
    Keep(registry, setup, progression, std::move(onUpdated));
    topFiveLayout = topFive;
    // Stored before AddSeasonRewardsPanel runs, because the chest built there is given this group.
    assetBundleGroup = group;
    seasonDateInfo = season;
    isCurrentSeason = true;
    isEndingSeason = false;
    ClearRows();
    // Without a board the list gets neither date nor rows, but the rewards panel below is still
    // filled.
    if (leaderboard != nullptr) {
        SetupDate(season);
        for (const GuildSeasonLeaderboardGuildDto& entry : leaderboard->top) {
            AddEntry(entry);
        }
        // An unranked guild (-1) is not below the top list.
        if (leaderboard->guildPosition >= static_cast<int>(leaderboard->top.size())) {
            // Positions count from zero, so with 50 guilds in the top list 49 is its last row and
            // 50 is the first guild outside it, which needs the extra rows.
            AddSurroundingGuilds(leaderboard->local);
        }
    }
    ShowIf(seasonRewardsPanel.Get(), true);
    AddSeasonRewardsPanel();
}

// Shows a finished season. Only the one marked as endingSeason keeps a time label, which
// UpdateTimeTexts fills with the wait for the next season.
void GuildLeaderboardList::SetupPreviousSeason(const std::vector<GuildSeasonLeaderboardGuildDto>& entries,
                                               int seasonNumber, bool topFive, bool endingSeason, MenuSystems& registry,
                                               const MenuSetup& setup, UserProgression& progression,
                                               std::function<void()> onUpdated) {
    Keep(registry, setup, progression, std::move(onUpdated));
    topFiveLayout = topFive;
    isCurrentSeason = false;
    isEndingSeason = endingSeason;
    ClearRows();
    if (!entries.empty()) {
        if (seasonHeader) {
            // The season number counts from zero too, so season 6 is titled 7.
            seasonHeader->SetText(LocalizationUtil::GetString2("term:guild_boss/guild_boss_leaderboard_season")
                                      .Replace("season_num", seasonNumber + 1)
                                      .ToString());
        }
        // Hidden for each finished season at first; UpdateTimeTexts brings it back for the ending
        // one.
        ShowIf(hourGlass.Get(), false);
        if (seasonEndsIn) {
            ShowIf(&seasonEndsIn->GetNode(), endingSeason);
        }
        for (const GuildSeasonLeaderboardGuildDto& entry : entries) {
            AddEntry(entry);
        }
    }
    ShowIf(seasonRewardsPanel.Get(), false);
}

// Places a row by the count of rows so far, not by entry.position. In the normal layout row 0 goes
// to the first root, rows 1 and 2 to the second, and the rest to elementsRoot. In the top five
// layout rows 0 to 2 share one root and later ones go to the other.
void GuildLeaderboardList::AddEntry(const GuildSeasonLeaderboardGuildDto& entry) {
    const size_t placed = elements.size();
    // The two layouts use different roots, so the ones not in use are hidden. Repeating this for
    // each row costs little, as ShowIf acts only on a change.
    ShowIf(firstElementRoot.Get(), !topFiveLayout);
    ShowIf(secondAndThirdElementRoot.Get(), !topFiveLayout);
    ShowIf(firstToThirdElementRoot.Get(), topFiveLayout);
    ShowIf(fourthAndFifthElementRoot.Get(), topFiveLayout);

    const Node* blueprint = elementBlueprint.Get();
    Node* parent = elementsRoot.Get();
    if (topFiveLayout) {
        blueprint = topFiveElementBlueprint.Get();
        parent = placed <= 2 ? firstToThirdElementRoot.Get() : fourthAndFifthElementRoot.Get();
    } else if (placed == 0) {
        blueprint = firstElementBlueprint.Get();
        parent = firstElementRoot.Get();
    } else if (placed <= 2) {
        blueprint = secondElementBlueprint.Get();
        parent = secondAndThirdElementRoot.Get();
    }
    // Blueprint and parent fall back separately: a list without a special blueprint still puts the
    // plain row under the special root, and the other way round.
    auto* row = RenderUtil::InstantiateBlueprint<GuildBossLeaderboardElement>(
        blueprint != nullptr ? blueprint : elementBlueprint.Get(), parent != nullptr ? parent : elementsRoot.Get());
    // A row that could not be made is not counted, so the next entry takes its place in the
    // layout.
    if (row == nullptr) {
        return;
    }

    // Another player's text, shown as it stands.
    if (row->guildNameText) {
        row->guildNameText->SetTextAsTyped(entry.guildName);
    }
    if (row->positionText) {
        row->positionText->SetText(fmt::format("{}", entry.position + 1));
    }
    if (row->bossScoreText) {
        row->bossScoreText->SetText(fmt::format("{}", entry.bossDamageDealtOnLastSet));
    }
    if (row->crystalScoreText) {
        row->crystalScoreText->SetText(fmt::format("{}", entry.crystalDamageDealtOnLastSet));
    }
    const std::string dungeon =
        LocalizationUtil::GetString(menuSetup->GetGuildBossTierVisuals(entry.tierReachedVisualsId).name);
    if (row->guildProgressText) {
        // loopIndex counts finished runs through the dungeons from zero. With loopIndex 2 and
        // setReached 3 the text names run 3 and boss 4; with loopIndex 0 the first-run text is
        // used and no run number is filled in.
        auto text = LocalizationUtil::GetString2(entry.loopIndex > 0
                                                     ? "term:guild_boss/guild_boss_leaderboard_progress"
                                                     : "term:guild_boss/guild_boss_leaderboard_progress_first_run");
        text.Replace("boss_num", entry.setReached + 1)
            .Replace("total_boss_num", entry.numSetsOnTierReached)
            .Replace("dungeon_name", dungeon);
        if (entry.loopIndex > 0) {
            text.Replace("run_num", entry.loopIndex + 1);
        }
        row->guildProgressText->SetText(text.ToString());
    }
    if (Node* locator = row->guildIconLocator.Get()) {
        // Emptied first so that the new icon does not stack on what the locator already holds.
        RenderUtil::DestroyChildren(locator);
        const AvatarEntry& icon = menuSetup->GetGuildIcon(entry.guildIcon);
        // A blueprint takes precedence over a sprite; an icon with neither leaves the locator
        // empty.
        if (const Node* blueprint = icon.blueprint.Get()) {
            RenderUtil::InstantiateBlueprint(blueprint, locator);
        } else if (const engine::Sprite* sprite = icon.sprite.Get()) {
            locator->GetOrAddComponent<engine::UiImage>().SetSprite(sprite);
        }
    }
    row->SetDungeon(entry.tierReached);
    // Only the first three rows are given a position, and it is their place in this list.
    if (placed <= 2) {
        row->SetPosition(static_cast<int>(placed));
    }
    const bool isYou = entry.guildId == userProgression->userProgressionData.guild.guildId;
    row->SetIsYou(isYou);
    if (isYou) {
        // Should the player's guild have more than one row in the list, the last one added is the
        // one kept for scrolling.
        myGuildObject = row;
    }
    elements.emplace_back(row);
    // The id is copied into the handler because entry is a reference into the board, which may
    // have been replaced by the time of the click.
    row->SetOnClicked(Bind(this, [this, guildId = entry.guildId] { ViewGuild(guildId); }));
}

void GuildLeaderboardList::AddSurroundingGuilds(const std::vector<GuildSeasonLeaderboardGuildDto>& entries) {
    // Returns before the separator, which would otherwise stand at the end with nothing beneath
    // it.
    if (entries.empty()) {
        return;
    }
    AddSeparator();
    for (const GuildSeasonLeaderboardGuildDto& entry : entries) {
        AddEntry(entry);
    }
}

// The spacer is not recorded in elements, so it does not shift the placement of the rows after it.
void GuildLeaderboardList::AddSeparator() {
    if (spacerBlueprint && elementsRoot) {
        RenderUtil::InstantiateBlueprint(spacerBlueprint.Get(), elementsRoot.Get());
    }
}

void GuildLeaderboardList::SetupDate(const std::optional<GuildSeasonDto>& season) {
    const std::string number = season ? fmt::format("{}", season->season + 1) : "?";
    if (seasonHeader) {
        seasonHeader->SetText(LocalizationUtil::GetString2("term:guild_boss/guild_boss_leaderboard_season")
                                  .Replace("season_num", number)
                                  .ToString());
    }
    std::optional<DateTime> end;
    // seasonEndsOn is only tested for being present; the time itself comes from
    // GetCurrentSeasonEndDate.
    if (season && !season->seasonEndsOn.empty()) {
        end = Leaderboards().GetCurrentSeasonEndDate();
    }
    SetTime(end);
}

// Covers three cases: no end hides label and hourglass, a past end shows how long ago it was
// without the hourglass, and a coming end shows both with the time left.
void GuildLeaderboardList::SetTime(std::optional<DateTime> end) {
    if (!end) {
        ShowIf(hourGlass.Get(), false);
        if (seasonEndsIn) {
            ShowIf(&seasonEndsIn->GetNode(), false);
        }
        return;
    }
    const DateTime now = TimeManager::ServerTimeUtc();
    if (seasonEndsIn) {
        ShowIf(&seasonEndsIn->GetNode(), true);
    }
    // The comparison is strict, so at the exact moment of the end the season still counts as
    // running, with zero time left.
    if (*end < now) {
        ShowIf(hourGlass.Get(), false);
        if (seasonEndsIn) {
            seasonEndsIn->SetText(LocalizationUtil::GetString2("term:guild_boss/guild_boss_season_ended")
                                      .Replace("time", TimeStringUtil::GetPrimaryTimeLeft(now - *end))
                                      .ToString());
        }
        return;
    }
    ShowIf(hourGlass.Get(), true);
    if (seasonEndsIn) {
        seasonEndsIn->SetText(LocalizationUtil::GetString2("term:guild_boss/guild_boss_season_ends_in")
                                  .Replace("time", TimeStringUtil::GetPrimaryTimeLeftLong(*end - now))
                                  .ToString());
    }
}

void GuildLeaderboardList::AddSeasonRewardsPanel() {
    // Done before any return, so a repeated setup neither stacks chests nor keeps one from an
    // earlier call.
    RenderUtil::DestroyChildren(chestLocator.Get());
    const std::vector<GuildBossSeasonRewardConfig>& rewards = Leaderboards().GetGuildBossSeasonRewards();
    if (rewards.size() < 3) {
        return;
    }
    // Yields null for a tier whose reward is missing or holds no chest, which hides the chest
    // group later on. The pointer stays owned by the tier.
    const auto chestOf = [](const GuildBossSeasonRewardConfig& tier) -> const Reward* {
        return tier.reward != nullptr && tier.reward->GetChest() != nullptr ? tier.reward.get() : nullptr;
    };
    if (!userProgression->userProgressionData.guild.IsInGuild()) {
        // A player without a guild sees the first tier's chest beside the text saying so; the
        // position arguments are not read in this case.
        SetupSeasonalRewardsPanel(chestOf(rewards.front()), false,
                                  LocalizationUtil::GetString("term:ui/player_not_in_a_guild"), -1, std::nullopt);
        return;
    }
    const int index = userProgression->guildBossProgression->GetCurrentGuildBossSeasonRewardIndex();
    // An index outside the tiers means that the guild's position earns nothing. The last tier's
    // position then gives the limit: 99 becomes \"> 100\".
    if (index < 0 || index >= static_cast<int>(rewards.size())) {
        SetupSeasonalRewardsPanel(nullptr, true, "", rewards.back().position, std::nullopt);
        return;
    }
    const auto at = static_cast<size_t>(index);
    // Each tier stores only its last position, so its range starts after the previous tier's. With
    // tiers ending at 0, 2 and 9, index 2 passes 2 and 9, and index 0 passes -1 and 0.
    SetupSeasonalRewardsPanel(chestOf(rewards[at]), true, "", index > 0 ? rewards[at - 1].position : -1,
                              rewards[at].position);
}

// high is the last position of the tier above, and low that of the tier itself; an empty low
// stands for no reward. Both count from zero.
void GuildLeaderboardList::SetupSeasonalRewardsPanel(const Reward* chest, bool eligible,
                                                     const std::string& notEligibleText, int high,
                                                     std::optional<int> low) {
    ShowIf(chestGroup.Get(), chest != nullptr);
    if (chest != nullptr && chestLocator) {
        if (auto* container = RenderUtil::InstantiateBlueprint<ChestContainer>(menuSetup->chestContainerBlueprint.Get(),
                                                                               chestLocator.Get())) {
            container->Init(RewardExtension::GetChestVisuals(*chest), assetBundleGroup, {});
            UIUtils::FillParent(container->GetNode());
        }
    }
    if (!seasonRewardText) {
        return;
    }
    // Tested before low, because the caller for players without a guild passes an empty low too
    // and would otherwise get the no-reward text.
    if (!eligible) {
        seasonRewardText->SetText(notEligibleText);
    } else if (!low) {
        seasonRewardText->SetText(LocalizationUtil::GetString2("term:guild_boss/guild_boss_current_reward_no_reward")
                                      .Replace("position_range", fmt::format("> {}", high + 1))
                                      .ToString());
    } else {
        seasonRewardText->SetText(
            LocalizationUtil::GetString2("term:guild_boss/guild_boss_current_reward")
                .Replace("position_range", PositionBasedRewardElement::GetPositionRangeString(high, *low))
                .Replace("chest_name",
                         chest != nullptr ? LocalizationUtil::GetString(chest->GetChest()->displayName) : "")
                .ToString());
    }
}

// Recasts the season tiers in the popup's own type, carrying over position and reward, and passes
// the current tier's index along.
void GuildLeaderboardList::OnSeasonRewardsButton() {
    std::vector<LeaderboardRewardConfig> tiers;
    for (const GuildBossSeasonRewardConfig& tier : Leaderboards().GetGuildBossSeasonRewards()) {
        tiers.push_back(LeaderboardRewardConfig{.positionAbsolute = tier.position, .reward = tier.reward});
    }
    PvpTournamentRewardsPopup::Show(
        *menuSystems,
        PvpTournamentRewardsPopupConfig{
            .promotionalAssetId = "guildboss_leaderboardrewardoverview",
            .scrollablePromotionalAssetId = "guildboss_leaderboardrewardoverview_scrollable",
            .header = LocalizationUtil::GetString("term:guild_boss/guild_boss_season_reward"),
            .description = LocalizationUtil::GetString("term:guild_boss/guild_boss_season_reward_description")},
        tiers, userProgression->guildBossProgression->GetCurrentGuildBossSeasonRewardIndex(), [] {});
}

void GuildLeaderboardList::ViewGuild(const std::string& guildId) {
    if (GuildInfoSlideUp* slideUp = menuSystems->GetGuildInfoSlideUp()) {
        // The callback goes with the id, so a successful join from the slide-up reports back to
        // the owner of this tab.
        slideUp->Show(guildId, onGuildStateUpdated);
    }
}

// Refreshes only what moves with the clock: the running season's end, or the wait for the next
// season on the list that just ended. Older seasons return early.
void GuildLeaderboardList::UpdateTimeTexts() {
    if (isCurrentSeason) {
        std::optional<DateTime> end;
        if (seasonDateInfo && !seasonDateInfo->seasonEndsOn.empty()) {
            end = Leaderboards().GetCurrentSeasonEndDate();
        }
        SetTime(end);
        return;
    }
    if (!isEndingSeason) {
        return;
    }
    const TimeSpan untilNext =
        userProgression->userProgressionData.guild.GetTimeUntilNextSeasonStarts(TimeManager::ServerTimeUtc());
    // Once the next season's start has passed the value is negative, and the last text is left
    // standing instead of showing a negative time.
    if (untilNext >= TimeSpan() && seasonEndsIn) {
        seasonEndsIn->SetText(LocalizationUtil::GetString2("term:guild_boss/guild_boss_next_season")
                                  .Replace("time", TimeStringUtil::GetPrimaryTimeLeft(untilNext))
                                  .ToString());
    }
    ShowIf(hourGlass.Get(), true);
}

void GuildLeaderboardList::OnFrame() {
    // The null test covers frames before Keep has run; the scheduler spaces out the refreshes, so
    // the texts are not rebuilt each frame.
    if (userProgression != nullptr && scheduler.IsScheduled(engine::Time::Delta())) {
        UpdateTimeTexts();
    }
}

// The tab

void GuildLeaderboardMenu::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, menuRoot, loadingBlocker, listsRoot, scrollArea, scroller, playerPositionText, listBlueprint,
                comingSoonGroup, yourPositionGroup);
    GRIX_METHODS(archive, FocusOnMyPosition);
}

void GuildLeaderboardMenu::Init(UserProgression& progression, MenuSystems& registry, const MenuSetup& setup,
                                const GameConfig& config, std::function<void()> onUpdated) {
    userProgression = &progression;
    menuSystems = &registry;
    menuSetup = &setup;
    gameConfig = &config;
    onGuildStateUpdated = std::move(onUpdated);
    // Points into the progression given here, which must therefore outlive the menu. Other methods
    // read a null as Init not having run.
    leaderboardProgression = &progression.guildBossProgression->leaderboardProgression;
}

void GuildLeaderboardMenu::Show() {
    // The flag makes repeated calls harmless: a second subscription would rebuild the lists twice
    // for each answer.
    if (leaderboardProgression != nullptr && !subscribed) {
        leaderboardProgression->onGetLeaderboard.Subscribe(this, [this] { UpdateLeaderboard(); });
        subscribed = true;
    }
}

// Undoes Show and drops the built lists. It does not need a Show before it, so OnMenuRelease can
// call it at any time.
void GuildLeaderboardMenu::Hide() {
    if (leaderboardProgression != nullptr) {
        leaderboardProgression->onGetLeaderboard.Unsubscribe(this);
    }
    subscribed = false;
    DestroyLists();
    // Built again from the last answer as the tab next shows.
    hasLeaderboard = false;
    // Comes after DestroyLists, since the chests in the lists were set up with this asset group.
    GrixAssets::UnloadAssetBundleGroup(std::string(assetBundleGroup));
}

void GuildLeaderboardMenu::OnMenuRelease() {
    Hide();
}

std::vector<GuildLeaderboardList*> GuildLeaderboardMenu::Lists() const {
    return listsRoot->GetComponentsInChildren<GuildLeaderboardList>(true);
}

void GuildLeaderboardMenu::DestroyLists() {
    // Cleared first because it refers to one of the lists about to be destroyed.
    listToFocusOn = nullptr;
    RenderUtil::DestroyChildren(listsRoot.Get(), true);
}

GuildLeaderboardList* GuildLeaderboardMenu::AddList(bool atStart) {
    // Index 0 puts the list ahead of its siblings, and -1 appends it.
    return RenderUtil::InstantiateBlueprint<GuildLeaderboardList>(listBlueprint.Get(), listsRoot.Get(),
                                                                  atStart ? 0 : -1);
}

void GuildLeaderboardMenu::SetPositionText(int position) {
    if (playerPositionText) {
        playerPositionText->SetText(PositionText(position));
    }
}

void GuildLeaderboardMenu::UpdateLeaderboard() {
    if (!GetNode().IsActiveInHierarchy()) {
        // The rows follow as the tab shows again, which the screen may bring back without building it anew.
        answerUnshown = true;
        return;
    }
    // The first boards to arrive are scrolled to as a tab that opens with them would be.
    UpdateLeaderboard(!hasLeaderboard);
}

// Rebuilds everything from the stored boards instead of patching rows. Unless asked to scroll, it
// leaves the view where the player had it.
void GuildLeaderboardMenu::UpdateLeaderboard(bool scrollToPosition) {
    if (leaderboardProgression == nullptr) {
        return;
    }
    answerUnshown = false;
    // Read before the lists go, because removing the content can move the scroll position; it is
    // put back after the rebuild.
    const float scrolled = scroller->VerticalPosition();
    DestroyLists();
    const std::vector<GuildSeasonLeaderboardDto>& leaderboards = leaderboardProgression->GetLeaderboards();
    if (leaderboards.empty()) {
        // Keeps the loading blocker up and makes OnFrame try again on the next frame.
        hasLeaderboard = false;
        return;
    }
    const std::optional<GuildSeasonDto>& season = leaderboardProgression->GetCurrentSeasonDateInfo();
    const GuildSeasonLeaderboardDto& leaderboard = leaderboards.front();
    GuildBossProgression& guildBoss = *userProgression->guildBossProgression;
    const bool active = guildBoss.HasActiveSeason(TimeManager::ServerTimeUtc());
    const auto update = Bind(this, [this] {
        if (onGuildStateUpdated) {
            onGuildStateUpdated();
        }
    });

    int position = leaderboard.guildPosition;
    if (active) {
        hasLeaderboard = true;
        SetPositionText(leaderboard.guildPosition);
        if (GuildLeaderboardList* list = AddList(false)) {
            // The top five layout is used only when the board lists exactly five guilds; four or
            // six get the normal one.
            list->SetupCurrentSeason(&leaderboard, season, leaderboard.top.size() == 5, *menuSystems, *menuSetup,
                                     *userProgression, update, std::string(assetBundleGroup));
            listToFocusOn = list;
        }
    } else {
        // With no season running, the position comes from the progression, which also covers the
        // season that has ended. The test on the previous winners below uses this value.
        position = guildBoss.GetCurrentOrEndedLeaderboardPosition();
        SetPositionText(position);
    }

    const int currentSeason = season ? season->season : 0;
    const bool inGuild = userProgression->userProgressionData.guild.IsInGuild();
    for (size_t i = 0; i < leaderboard.previousWinners.size(); ++i) {
        hasLeaderboard = true;
        const std::vector<GuildSeasonLeaderboardGuildDto>& winners = leaderboard.previousWinners[i];
        // Each earlier season goes in ahead of those already there, so the lists read from oldest
        // to newest: with season 5 running, 3 stands above 4 and 4 above 5.
        GuildLeaderboardList* list = AddList(true);
        if (list == nullptr) {
            continue;
        }
        // previousWinners starts with the latest season: if the current one is 7, entry 0 is
        // season 6 and entry 1 is season 5. Only entry 0 can be the ending season, and only for a
        // player in a guild while no season runs.
        list->SetupPreviousSeason(winners, currentSeason - 1 - static_cast<int>(i), false, i == 0 && inGuild && !active,
                                  *menuSystems, *menuSetup, *userProgression, update);
        // A guild ranked right after the listed winners has rows of its own to show too.
        if (!active && i == 0 && static_cast<int>(winners.size()) <= position) {
            // With three winners listed, position 2 already has a row and position 3 is the first
            // without one. These rows must follow the winners, as their layout depends on the
            // count.
            list->AddSurroundingGuilds(leaderboard.local);
        }
        // Set only if no earlier list claimed it, so the running season comes first and the latest
        // finished one stands in for it.
        if (!listToFocusOn) {
            listToFocusOn = list;
        }
    }
    // Restored before focusing, so that the animated scroll sets out from where the player was.
    scroller->SetVerticalPosition(scrolled);
    if (scrollToPosition) {
        FocusOnCurrentList();
    }
}

void GuildLeaderboardMenu::GetLeaderboard() {
    // Called each frame, so the test keeps a second request from starting while one is still out.
    if (leaderboardProgression != nullptr && !leaderboardProgression->IsWaitingForLeaderboard()) {
        leaderboardProgression->RequestLeaderboards(false);
    }
}

// A tab that becomes active again with its lists intact scrolls to the focused one; without lists
// nothing happens.
void GuildLeaderboardMenu::OnEnable() {
    FocusOnCurrentList();
}

void GuildLeaderboardMenu::OnFrame() {
    if (leaderboardProgression == nullptr) {
        return;
    }
    // Catches two cases: nothing built yet, perhaps with boards already stored from before, and an
    // answer that came while the tab was hidden. Only the first scrolls to the focused list.
    if (!hasLeaderboard || answerUnshown) {
        UpdateLeaderboard(!hasLeaderboard);
    }
    GetLeaderboard();
    // Content and loading blocker are opposites of one flag, so exactly one of the two sides is
    // visible.
    ShowIf(scrollArea.Get(), hasLeaderboard);
    ShowIf(yourPositionGroup.Get(), hasLeaderboard);
    ShowIf(loadingBlocker.Get(), !hasLeaderboard);
    ShowIf(comingSoonGroup.Get(), false);
    if (menuRoot) {
        ShowIf(menuRoot.Get(), !menuSystems->modalManager.IsModalCovered());
    }
}

void GuildLeaderboardMenu::FocusOnCurrentList() {
    if (listToFocusOn && GetNode().IsActiveInHierarchy()) {
        StartRoutine(FocusRoutine());
    }
}

engine::Routine GuildLeaderboardMenu::FocusRoutine() {
    // The list is looked up after the wait, not before, since an answer in the meantime may have
    // replaced all the lists.
    co_await engine::Wait::Seconds(0.25f);
    GuildLeaderboardList* list = listToFocusOn.Get();
    if (list == nullptr) {
        co_return;
    }
    // The target is computed from node positions, which are up to date for newly added rows only
    // once the layout has been rebuilt.
    engine::Layout::RebuildNow(scroller->GetNode());
    const float target =
        UIUtils::GetNormalizedVerticalScrollValue2(scroller.Get(), &list->GetNode(), UIUtils::FocusOn::TopLeft, 0);
    engine::ScrollView& view = *scroller;
    engine::Tweens::Value(view, view.VerticalPosition(), target, 1.0f, [scroll = &view](float value) {
        scroll->SetVerticalPosition(value);
    }).Eased(engine::Ease::ExpoOut);
}

// Looks for the player's row only in the focused list and does nothing if the guild has no row
// there.
void GuildLeaderboardMenu::FocusOnMyPosition() {
    GuildLeaderboardList* list = listToFocusOn.Get();
    GuildBossLeaderboardElement* mine = list != nullptr ? list->GetMyGuildObject() : nullptr;
    if (mine == nullptr || !GetNode().IsActiveInHierarchy()) {
        return;
    }
    engine::Layout::RebuildNow(scroller->GetNode());
    // Aims for the middle of the view so that neighbours above and below the row can be seen;
    // FocusRoutine instead lines up a list's top.
    const float target =
        UIUtils::GetNormalizedVerticalScrollValue2(scroller.Get(), &mine->GetNode(), UIUtils::FocusOn::Middle, 0);
    engine::ScrollView& view = *scroller;
    engine::Tweens::Value(view, view.VerticalPosition(), target, 0.5f, [scroll = &view](float value) {
        scroll->SetVerticalPosition(value);
    }).Eased(engine::Ease::ExpoOut);
}

void GuildLeaderboardMenu::ReleaseData() {
    DestroyLists();
}

}  // namespace grix
