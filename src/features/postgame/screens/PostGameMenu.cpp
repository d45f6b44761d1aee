/*
 * Runs the sheet shown after a battle: it picks the result block that fits the battle's kind,
 * waits for the loot, claims it and leaves through one of the callbacks it was given. The public
 * entry points lead into Show, which clears the last battle's state and starts InitView; that
 * fills the page and, where there is loot to walk through, starts the two loot routines. The
 * server's answer to the battle comes by a separate event, before or after the page is filled, and
 * is kept until the sheet has closed. Init must run before the first Show.
 */
#include "features/postgame/screens/PostGameMenu.h"

#include "base/Archive.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/ViewEvents.h"
#include "battle/modes/EncounterEndData.h"
#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/Util.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/ui/canvas/Label.h"
#include "features/crusade/screens/PostGameCrusadeContent.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/encounters/screens/EncounterView.h"
#include "features/guildboss/screens/GuildBossTierColor.h"
#include "features/guildboss/screens/PostGameGuildBossContent.h"
#include "features/guildchallenge/screens/GuildChallengeClaimChestPopup.h"
#include "features/guildchallenge/screens/PostGameGuildChallengeContent.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/liveevents/screens/PostGameBossArenaContent.h"
#include "features/liveevents/screens/PostGameTreasureCavesEventContent.h"
#include "features/liveevents/screens/treasurehunt/PostGameTreasureHuntContent.h"
#include "features/postgame/screens/DelayedRewardPopup.h"
#include "features/postgame/screens/PostGameHeroSpellWidget.h"
#include "features/postgame/screens/PostGameMenuSetup.h"
#include "features/postgame/screens/PostGameSharedContent.h"
#include "features/postgame/screens/RewardItemHolder.h"
#include "features/pregame/logic/CrestUtils.h"
#include "features/pregame/screens/PreGameMenuBountyContent.h"
#include "features/pregame/screens/PrePostGameMenuCrests.h"
#include "features/pvp/screens/PostGamePvpContent.h"
#include "features/pvp/screens/PostGamePvpTournamentContent.h"
#include "features/pvp/screens/PvpLeagueStyle.h"
#include "features/treasurecaves/screens/PostGameTreasureCavesContent.h"
#include "features/units/screens/UnitCardExhaustOverlay.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "platform/tracking/FtueTrackingService.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/CompleteEncounterResponse.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildChallengeEncounter.h"
#include "progress/pvp/PvpMatch.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "services/FtueTracking.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/ModalManager.h"
#include "ui/framework/PopupsController.h"
#include "ui/widgets/UIUtils.h"
#include "ui/widgets/popups/SwipeToClose.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/UIUtilsRoutines.h"

namespace grix {

namespace {

using engine::Wait;

// A missing encounter or location counts as Campaign, so a caller may pass null. It also means
// that a result other than Campaign proves both the encounter and its location exist.
LocationType TypeOf(const Encounter* encounter) {
    return encounter != nullptr && encounter->location != nullptr ? encounter->location->type : LocationType::Campaign;
}

void SetAllActive(const std::vector<Ref<Node>>& nodes, bool active) {
    for (const Ref<Node>& node : nodes) {
        node->SetActive(active);
    }
}

/// What a battle's kind changes on the page.
struct BattleKind {
    bool pvp = false;
    bool pvpTournament = false;
    bool treasureEvent = false;
    bool treasureCaves = false;
    bool bossArena = false;
    bool guildChallenge = false;
    bool keepsEnemyHp = false;
    bool bounty = false;
    bool crusade = false;

    // The flags don't exclude one another. The duel and the tournament need both their own data
    // and the matching location type, the treasure modes go by location type alone, and boss
    // arena, guild challenge and bounty by their data alone. An encounter with a bounty and
    // persistedEnemyHp sets both bounty and keepsEnemyHp.
    explicit BattleKind(const GameEndData& gameEndData) {
        const Encounter* encounter = gameEndData.gameRoundValues.encounter.get();
        const BattleConfig* battleConfig = gameEndData.gameRoundValues.battleConfig.get();
        const LocationType type = TypeOf(encounter);
        pvp = encounter != nullptr && encounter->pvp != nullptr && type == LocationType::Pvp;
        pvpTournament =
            encounter != nullptr && encounter->heroChallenge != nullptr && type == LocationType::PvpTournament;
        treasureEvent = type == LocationType::TreasureHuntEvent;
        treasureCaves = type == LocationType::TreasureCaves;
        bossArena = encounter != nullptr && encounter->bossArenaEncounter != nullptr;
        guildChallenge = encounter != nullptr && encounter->guildChallenge != nullptr;
        // True for a guild boss whatever persistedEnemyHp says, and for an encounter of another
        // type that has that flag.
        keepsEnemyHp = type == LocationType::GuildBoss || (encounter != nullptr && encounter->persistedEnemyHp);
        bounty = encounter != nullptr && encounter->bounty != nullptr;
        // The crusade is told by the battle's config, so it is recognised even when the round has
        // no encounter.
        crusade = battleConfig != nullptr && battleConfig->gameMode == GameMode::Crusade;
    }

    /// The kinds whose page shows the mode's own result in place of the reward group.
    bool HasOwnResult() const {
        // The bounty flag is left out on purpose of the page: a plain bounty keeps the common
        // reward group and only adds its crest.
        return pvp || pvpTournament || keepsEnemyHp || treasureEvent || crusade || treasureCaves || bossArena ||
               guildChallenge;
    }
};

}  // namespace

PostGameMenu::PostGameMenu() = default;
PostGameMenu::~PostGameMenu() = default;

void PostGameMenu::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, swipeToClose, loot, units, gemLoot, currencyLoot, rewardGroup, fetchingLootGroup,
                noConnectionGroup, rewardsBg, sharedContent, commonWinContent, commonLoseContent, postGameMenuSetup,
                maxGemsInLootReward, extraLootRoot, extraLootPopup, teamPowerGroup, teamPowerText, arrowRightBlueprint);
    GRIX_FIELDS(archive, encounterView, heroSpellWidget);
    GRIX_FIELDS(archive, creatureGlow, creatureHighlightRoots, creatureHighlights, exhaustedCreatureOverlayRoots,
                exhaustedCreatureOverlays);
    GRIX_FIELDS(archive, hardCampaignDisabledObjects, hardCampaignEnabledObjects, hardCampaignNormalEnabledObjects,
                hardCampaignEliteEnabledObjects, hardCampaignBossEnabledObjects);
    GRIX_FIELDS(archive, treasureCavesEventDownloadedContent, rainbowEventDownloadedContent, downloadedContents);
    GRIX_FIELDS(archive, crusadeContent, guildChallengeContent);
    GRIX_FIELDS(archive, festivalBossArenaContent, treasureHuntContent, treasureCavesEventContent,
                treasureCavesContent);
    GRIX_FIELDS(archive, pvpContent, pvpTournamentContent, guildBossContent);
    GRIX_METHODS(archive, Continue, Restart, Replay);
}

// Keeps the addresses of the game config, menu setup and menu systems, so these must outlive the
// screen. The mode blocks are optional parts of the template and are checked one by one, while
// sharedContent, swipeToClose and heroSpellWidget are used unchecked and must be there.
void PostGameMenu::Init(const Universe* newUniverse, const GameConfig& newGameConfig,
                        UserProgression* newUserProgression, Settings* newSettings, SoundPlayer* newSoundPlayer,
                        const MenuSetup& newMenuSetup, MenuSystems& newMenuSystems) {
    universe = newUniverse;
    gameConfig = &newGameConfig;
    userProgression = newUserProgression;
    userProgressionData = newUserProgression != nullptr ? &newUserProgression->userProgressionData : nullptr;
    settings = newSettings;
    soundPlayer = newSoundPlayer;
    menuSetup = &newMenuSetup;
    menuSystems = &newMenuSystems;
    sharedContent->Init(settings, menuSystems->services.globalInput);
    if (EncounterView* view = encounterView.Get()) {
        view->Init(*menuSetup, std::string(kAssetBundleGroup));
    }

    // Closing by swipe takes the same way out as Continue. The second hook runs later, once the
    // sheet is shut, and does the cleanup that would be visible before then.
    swipeToClose->onClose = [this] { Continue(); };
    swipeToClose->onClosed = [this] { OnFullyClosed(); };
    gemComparerImportantFirst.emplace(userProgression, true);
    gemComparerImportantLast.emplace(userProgression, false);
    heroSpellWidget->Init(*gameConfig, *menuSetup, userProgression, universe, *menuSystems,
                          std::string(kAssetBundleGroup));
    // Comes before the GetContentForGameMode calls below, which ask this same object for the
    // bounty's and the duel's views.
    if (downloadedContents) {
        gameModeContents.Init(*downloadedContents);
    }
    // The guild raid's, boss arena's, treasure hunt's, treasure caves', treasure-caves event's, arena's and
    // tournament's blocks are parts of this screen's template; a bounty's crest and the rainbow event's come from their
    // views.
    if (DynamicallyLoadedContentView* view = gameModeContents.GetContentForGameMode(GameMode::Bounties)) {
        bountyContent.emplace(*view);
    }
    if (DynamicallyLoadedContentView* view = gameModeContents.GetContentForGameMode(GameMode::Pvp)) {
        pvpCrestContent.emplace(*view);
    }
    if (rainbowEventDownloadedContent) {
        rainbowEventContent.emplace(*rainbowEventDownloadedContent);
    }
    if (guildBossContent && userProgression != nullptr && postGameMenuSetup != nullptr) {
        guildBossContent->Init(*userProgression, *menuSetup, *postGameMenuSetup);
    }
    if (crusadeContent && userProgression != nullptr) {
        crusadeContent->Init(*userProgression, *gameConfig, soundPlayer, *menuSetup, *menuSystems);
    }
    if (festivalBossArenaContent && userProgression != nullptr) {
        festivalBossArenaContent->Init(*userProgression, *menuSetup, *gameConfig, soundPlayer, *menuSystems);
    }
    if (pvpContent && userProgression != nullptr) {
        pvpContent->Init(*userProgression, *menuSetup);
    }
    if (pvpTournamentContent && userProgression != nullptr) {
        pvpTournamentContent->Init(*userProgression, *menuSetup, *gameConfig, soundPlayer, *menuSystems);
    }
    if (treasureHuntContent && postGameMenuSetup != nullptr) {
        treasureHuntContent->Init(*menuSetup, *postGameMenuSetup, &menuSystems->modalManager, *gameConfig,
                                  std::string(kAssetBundleGroup));
    }
    if (treasureCavesEventContent && userProgression != nullptr) {
        treasureCavesEventContent->Init(*gameConfig, *userProgression, *menuSystems);
    }
    if (treasureCavesContent && userProgression != nullptr && postGameMenuSetup != nullptr) {
        treasureCavesContent->Init(*userProgression, *menuSetup, *gameConfig, *postGameMenuSetup, soundPlayer,
                                   *menuSystems, std::string(kAssetBundleGroup));
    }
    if (guildChallengeContent && userProgression != nullptr && universe != nullptr) {
        guildChallengeContent->Init(*userProgression, *gameConfig, soundPlayer, *menuSystems, *universe,
                                    swipeToClose.Get());
    }

    if (userProgression != nullptr) {
        EncounterProgression& encounters = *userProgression->encounterProgression;
        // Unsubscribing first lets Init run again without a second subscription, which would have
        // each answer handled twice.
        encounters.onEncounterCompletedAndStateUpdated.Unsubscribe(this,
                                                                   &PostGameMenu::OnEncounterCompletedWithResponse);
        encounters.onEncounterCompletedAndStateUpdated.Subscribe(this, &PostGameMenu::OnEncounterCompletedWithResponse);
    }
    for (const Ref<UnitCardExhaustOverlay>& overlay : exhaustedCreatureOverlays) {
        overlay->Init(*menuSetup, std::string(kAssetBundleGroup));
        overlay->SetupPlayCost(std::nullopt);
    }
}

// The encounter event holds a pointer to this screen, so the subscription has to end before the
// screen does. OnMenuRelease may have run already; removing the subscription again is the same
// step Init takes before it subscribes.
void PostGameMenu::OnDestroy() {
    OnMenuRelease();
    AModal::OnDestroy();
}

void PostGameMenu::OnMenuRelease() {
    if (userProgression != nullptr) {
        userProgression->encounterProgression->onEncounterCompletedAndStateUpdated.Unsubscribe(
            this, &PostGameMenu::OnEncounterCompletedWithResponse);
    }
}

void PostGameMenu::ShowCampaign(std::shared_ptr<GameEndData> data, bool canRetry, Callbacks newCallbacks) {
    Show(std::move(data), canRetry, false, std::move(newCallbacks));
}

// Does the same as ShowCampaign: what makes the page a bounty's is the encounter inside the data,
// which BattleKind reads, not the entry point.
void PostGameMenu::ShowBounty(std::shared_ptr<GameEndData> data, bool canRetry, Callbacks newCallbacks) {
    Show(std::move(data), canRetry, false, std::move(newCallbacks));
}

// There is no retry here, and wasRaid makes InitView leave out the hero spell widget. This flag
// has nothing to do with the guild raid, which InitView tells by LocationType::GuildBoss.
void PostGameMenu::ShowRaid(std::shared_ptr<GameEndData> data, Callbacks newCallbacks) {
    Show(std::move(data), false, true, std::move(newCallbacks));
}

// Needs non-null data. The members are set before InitView starts, as it reads gameEndData.
// Callbacks still held from an earlier showing are replaced without being run. A server answer
// that is already in is deliberately not cleared here, since it may belong to this very battle and
// InitView has yet to hand it on.
void PostGameMenu::Show(std::shared_ptr<GameEndData> data, bool canRetry, bool wasRaid, Callbacks newCallbacks) {
    // Whatever speed the battle ran at, the screen's waits run at normal speed.
    Util::SetTimeScale(1, false);
    rewardResult.reset();
    callbacks = std::move(newCallbacks);
    gameEndData = std::move(data);
    hiddenForLevelUp = false;
    ResetView();
    heroXpGathered = false;
    heroXpInFlight = false;
    mergedLoot.reset();
    loot->SetActive(gameEndData->IsVictory());

    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kModalDepth, false, true, false, false,
                                   ModalGroup::SlideUps);
    // The sheet of the last showing may have finished closing, which deactivates it.
    swipeToClose->GetNode().SetActive(true);
    swipeToClose->Open(true, false);
    StartRoutine(InitView(canRetry, wasRaid));
    menuSystems->modalManager.UpdateModalStack();
}

void PostGameMenu::ResetView() {
    // A lost campaign battle starts no loot routine, so this value stays false and Continue goes
    // straight to its callback.
    isWaitingForLoot = false;
    hasShownDiskXpCountUp = false;
    DestroyLootEntries();
}

// Clears the rows, then the holders in lootObjects, then the extra loot popup. The rows and
// lootObjects are both gone through because they need not hold the same entries. Running it twice,
// on disable and again at the next Show, is expected: the second run finds the lists empty.
void PostGameMenu::DestroyLootEntries() {
    // The rows are laid out again before the end of the frame, which is when the old entries go: hidden now, they
    // take no room from the new ones.
    for (Node* row : RewardRows()) {
        for (Node* entry : row->Children()) {
            entry->SetActive(false);
        }
        RenderUtil::DestroyChildren(row);
    }
    for (const LootObject& entry : lootObjects) {
        if (entry.itemHolder) {
            entry.itemHolder->GetNode().Destroy();
        }
    }
    // The first child is the popup's own layout, which stays.
    const std::vector<Node*> extras = extraLootRoot->Children();
    // Works on a copy of the child list, so destroying a child can't disturb the loop. With one
    // child or none, nothing is destroyed.
    for (size_t index = 1; index < extras.size(); ++index) {
        extras[index]->Destroy();
    }
    extraLootPopup->SetActive(false);
    lootObjects.clear();
    xpRewardItem.reset();
}

std::vector<Node*> PostGameMenu::RewardRows() const {
    // The modes' blocks are parts of this screen and stay with it from battle to battle, rows and all, shown or not:
    // what an arena duel's row held (its experience, which no list of the walk keeps once it has flown in) would
    // otherwise stand beside the next duel's.
    std::vector<Node*> rows{gemLoot.Get(), currencyLoot.Get()};
    if (guildBossContent) {
        rows.push_back(guildBossContent->guildBossGemLootRoot());
        rows.push_back(guildBossContent->guildBossCurrencyLootRoot());
    }
    if (pvpContent) {
        rows.push_back(pvpContent->LootRoot());
    }
    if (festivalBossArenaContent) {
        rows.push_back(festivalBossArenaContent->gemLootRoot());
        rows.push_back(festivalBossArenaContent->currencyLootRoot());
    }
    // Nulls go first, then repeats, as two blocks may name the same row. Rows A, B, null, A come
    // out as A, B, in the order they were added, so a caller can use each pointer unchecked and
    // handles each row once.
    std::erase(rows, nullptr);
    std::vector<Node*> distinct;
    for (Node* row : rows) {
        if (std::ranges::find(distinct, row) == distinct.end()) {
            distinct.push_back(row);
        }
    }
    return distinct;
}

// Has to be called again after each change to rewardGroup or fetchingLootGroup, as nothing else
// keeps the frame in step with them. For a battle that keeps the enemy's HP,
// rewardsBackgroundWanted is false and the frame stays off even while loot is being fetched.
void PostGameMenu::ShowRewardsBackground() {
    // The background frames the screen's own rows, or the word that the loot is still on its way: with neither, as
    // after a duel whose rewards stand in the duel's block, it would be an empty band above Continue.
    rewardsBg->SetActive(rewardsBackgroundWanted && (rewardGroup->IsActive() || fetchingLootGroup->IsActive()));
}

void PostGameMenu::OnDisable() {
    // A level-up screen puts this one away for a while: it comes back with the rewards it showed.
    if (hiddenForLevelUp) {
        return;
    }
    // The rewards of the last battle go with the screen, which its routines have left: each icon would otherwise keep
    // its badge and its item events subscribed, as many as that battle's loot, until the next battle's screen.
    DestroyLootEntries();
}

// Fills the page in two parts. Up to the end-of-frame wait it sets up the mode blocks, starts the
// loot routines and builds the unit views; after it come the win or lose decoration, the lineup,
// the team power and the elite campaign objects.
engine::Routine PostGameMenu::InitView(bool canRetry, bool wasRaid) {
    // The local copy keeps the data alive across the wait below, even if another Show replaces
    // gameEndData meanwhile. The raw encounter pointer is good only as long as this copy is.
    const std::shared_ptr<GameEndData> data = gameEndData;
    const Encounter* encounter = data->gameRoundValues.encounter.get();
    const BattleKind kind(*data);
    gameMode = encounter != nullptr ? encounter->GetGameMode() : GameMode::Campaign;

    rewardsBackgroundWanted = !kind.keepsEnemyHp;
    rewardGroup->SetActive(!kind.HasOwnResult());
    sharedContent->Show(*data, wasRaid, canRetry);
    sharedContent->ReplayButton().SetActive(canRetry);
    if (bountyContent && kind.bounty) {
        const Encounter& shown = *encounter;
        bountyContent->InstantiateCrest(
            std::string(kAssetBundleGroup), [this](PrePostGameMenuBountyCrest& crest) { crest.Init(*menuSetup); },
            [&shown](PrePostGameMenuBountyCrest& crest) { crest.Show(shown); });
    }
    // The duel and the tournament share one crest, taken from the view found under GameMode::Pvp.
    if (pvpCrestContent && (kind.pvp || kind.pvpTournament) && encounter != nullptr) {
        const Encounter& shown = *encounter;
        pvpCrestContent->InstantiateCrest(
            std::string(kAssetBundleGroup), [this](PrePostGameMenuPvpCrest& crest) { crest.Init(*menuSetup); },
            [&shown](PrePostGameMenuPvpCrest& crest) { crest.Show(shown); });
    }
    if (guildChallengeContent && guildChallengeContent->crest) {
        GuildChallengeCrest& crest = *guildChallengeContent->crest;
        const PvpMatch* match = kind.guildChallenge && encounter != nullptr && encounter->guildChallenge != nullptr
                                    ? encounter->guildChallenge->match.get()
                                    : nullptr;
        // Set both ways, since the crest stays with the screen: left on after a guild challenge,
        // it would stand on the next battle's page. A guild challenge without a match hides it as
        // well.
        crest.GetNode().SetActive(match != nullptr);
        if (match != nullptr && userProgression != nullptr && menuSetup != nullptr) {
            crest.Init(*userProgression, *menuSetup);
            crest.Show(*match);
        }
    }
    // RainbowEvent comes back from TypeOf only for an existing encounter, which is why the level
    // is read without a null check.
    if (rainbowEventContent && TypeOf(encounter) == LocationType::RainbowEvent) {
        const Level* level = encounter->level;
        rainbowEventContent->InstantiateCrest(std::string(kAssetBundleGroup),
                                              [this, level](RainbowCrests& crests) { crests.Setup(level, *menuSetup); },
                                              {});
    }
    // From here on each mode's block is switched on or off by the battle's kind. The switching off
    // matters as much, because a block shown for the last battle is still active. This one goes by
    // location type and not by keepsEnemyHp, which also covers other encounters whose enemy HP
    // persists.
    if (guildBossContent) {
        const bool raid = TypeOf(encounter) == LocationType::GuildBoss;
        guildBossContent->GetNode().SetActive(raid);
        if (raid) {
            guildBossContent->Show(data, GetNode());
        }
    }
    // An answer that came in before its content showed is handed to it right after its show.
    const auto keptAnswer = [this]() {
        // Whether an answer came at all is told by encounterEndData. If that is set and response
        // is null, the battle was completed without a response, and the content is given nullopt.
        return response != nullptr ? std::optional<CompleteEncounterResponse>(*response) : std::nullopt;
    };
    if (pvpContent) {
        pvpContent->GetNode().SetActive(kind.pvp);
        if (kind.pvp) {
            pvpContent->Show(*data);
            // The node is active by now, so an answer that comes later reaches the block through
            // the event handler; this call covers the one that came earlier.
            if (encounterEndData != nullptr && encounter != nullptr) {
                pvpContent->OnEncounterCompletedWithResponse(*encounter, *encounterEndData, keptAnswer());
            }
        }
    }
    if (pvpTournamentContent) {
        pvpTournamentContent->GetNode().SetActive(kind.pvpTournament);
        if (kind.pvpTournament) {
            pvpTournamentContent->Show(data);
            if (encounterEndData != nullptr && encounter != nullptr) {
                pvpTournamentContent->OnEncounterCompletedWithResponse(*encounter, *encounterEndData, keptAnswer());
            }
        }
    }
    if (crusadeContent) {
        crusadeContent->GetNode().SetActive(kind.crusade);
        if (kind.crusade) {
            crusadeContent->Show(*data);
        }
    }
    if (guildChallengeContent) {
        guildChallengeContent->GetNode().SetActive(kind.guildChallenge);
        if (kind.guildChallenge) {
            guildChallengeContent->Show(data);
        }
    }
    if (treasureHuntContent) {
        treasureHuntContent->GetNode().SetActive(kind.treasureEvent);
        if (kind.treasureEvent) {
            treasureHuntContent->Show(data);
        }
    }
    if (treasureCavesContent) {
        treasureCavesContent->GetNode().SetActive(kind.treasureCaves);
        if (kind.treasureCaves) {
            treasureCavesContent->Show(data->gameRoundValues.encounter, 0);
        }
    }
    if (treasureCavesEventContent) {
        // The caves event is not the same as kind.treasureCaves and has no flag in BattleKind. Its
        // block therefore appears together with the common reward group and the common win or lose
        // decoration.
        const bool cavesEvent = TypeOf(encounter) == LocationType::TreasureCavesEvent;
        treasureCavesEventContent->GetNode().SetActive(cavesEvent);
        if (cavesEvent) {
            treasureCavesEventContent->Show(*data);
        }
    }
    if (festivalBossArenaContent) {
        festivalBossArenaContent->GetNode().SetActive(kind.bossArena);
        if (kind.bossArena) {
            festivalBossArenaContent->Show(data);
            // An answer that came in before the content showed.
            if (encounterEndData != nullptr && encounter != nullptr) {
                festivalBossArenaContent->OnEncounterCompletedWithResponse(
                    *encounter, *encounterEndData,
                    response != nullptr ? std::optional<CompleteEncounterResponse>(*response) : std::nullopt);
            }
        }
    }
    heroSpellWidget->GetNode().SetActive(!wasRaid);
    if (!wasRaid) {
        heroSpellWidget->Show(*data);
    }
    // Leaving during a fetch stops the routine that would have hidden this group, so it may still
    // be on from the last showing. It is switched off before the background is worked out from it.
    fetchingLootGroup->SetActive(false);
    ShowRewardsBackground();
    if (wasRaid && encounter != nullptr && encounter->location != nullptr &&
        encounter->location->IsCampaignLocationType() && soundPlayer != nullptr) {
        soundPlayer->OnPopupOpen();
    }

    // Decides whether there is loot to walk through. A lost crusade or boss arena battle still
    // gets the walk, while a lost campaign battle, duel or guild challenge does not, unless
    // another of these flags holds.
    const bool walk = kind.crusade || kind.keepsEnemyHp || data->IsVictory() || kind.treasureEvent ||
                      kind.treasureCaves || kind.bossArena;
    if (walk) {
        // Both handles are kept so that Continue and Abandon can stop the routines wherever they
        // stand.
        lootSequenceRoutine = StartRoutine(LootSequence(data, false));
        lootWaitRoutine = StartRoutine(WaitForEncounterLoot());
        if (!kind.crusade) {
            // Ambience and music are stopped before the popup's own sound starts. The crusade is
            // kept out of this whole branch and so gets no star screen sound either.
            if (TypeOf(encounter) == LocationType::GuildBoss && soundPlayer != nullptr) {
                ViewEvents::GamePaused(true);
                soundPlayer->StopPlaying(SoundCategory::Ambience);
                soundPlayer->StopPlaying(SoundCategory::Music);
                soundPlayer->OnPopupOpenNoAmbience(1.0f);
            }
            if (soundPlayer != nullptr) {
                soundPlayer->OnStarScreen(kind.pvpTournament, kind.bossArena, kind.guildChallenge);
            }
        }
    }
    if (EncounterView* view = encounterView.Get(); view != nullptr && encounter != nullptr) {
        view->UpdateEncounter(CrestUtils::GetCrestType(encounter->location, encounter->encounterIndex),
                              encounter->level, true, encounter, false);
    }
    if (kind.pvp && userProgression != nullptr && menuSetup != nullptr) {
        PvpLeagueStyle::UpdateStyleWithCurrentLeague(userProgression->userProgressionData, GetNode(), *menuSetup, true);
    }
    // Reported only if the location was not yet completed before this battle, so replaying a
    // finished location isn't tracked again.
    if (FtueTrackingService* tracking = FtueTrackingOf(menuSystems->services.gameServices);
        tracking != nullptr && !data->locationCompletedBefore && encounter != nullptr &&
        encounter->location != nullptr) {
        tracking->TrackPostGame(encounter->location->id);
    }
    BuildUnitViews(*data);
    co_await Wait::EndOfFrame();

    // A rainbow rift's block is its trolls alone, with no result of its own: the common one tells it.
    const bool modeDecoration =
        kind.bossArena || kind.guildChallenge || kind.pvpTournament || kind.treasureEvent || kind.treasureCaves;
    // With a mode decoration both are hidden; otherwise exactly one shows. Crusade, duel and guild
    // raid aren't in the list above, so a lost guild raid shows the common lose content beside its
    // own block.
    commonWinContent->SetActive(!modeDecoration && data->IsVictory());
    commonLoseContent->SetActive(!modeDecoration && !data->IsVictory());
    ShowLineup(*data);
    teamPowerGroup->SetActive(kind.treasureCaves || kind.treasureEvent);
    // The text is set even when the group is hidden, and reads 0 without an encounter.
    teamPowerText->SetText(std::to_string(encounter != nullptr ? encounter->playerTeamPower : 0));
    if (encounter != nullptr) {
        SetupHardCampaign(*encounter);
    }
}

// The location's elite flag and its type are separate things. An elite location of type
// CampaignBoss turns the enabled and boss objects on and the disabled, normal and elite ones off.
// For a location that isn't elite, the three lists by type are left as they were.
void PostGameMenu::SetupHardCampaign(const Encounter& encounter) {
    const bool elite = encounter.location != nullptr && encounter.location->elite;
    SetAllActive(hardCampaignDisabledObjects, !elite);
    SetAllActive(hardCampaignEnabledObjects, elite);
    if (!elite) {
        return;
    }
    const LocationType type = encounter.location->type;
    SetAllActive(hardCampaignNormalEnabledObjects, type == LocationType::Campaign);
    SetAllActive(hardCampaignEliteEnabledObjects, type == LocationType::CampaignElite);
    SetAllActive(hardCampaignBossEnabledObjects, type == LocationType::CampaignBoss);
}

// Waits for the loot in two stages, first silently and then with the fetching message, and
// afterwards claims and lays out the reward. The order after the wait matters: the rewards state
// is taken, then the claim is made, then the rows are filled.
engine::Routine PostGameMenu::WaitForEncounterLoot() {
    isWaitingForLoot = true;
    const std::shared_ptr<GameEndData> data = gameEndData;
    if (data->hasDelayedLoot && !data->isLootReady) {
        float waited = 0;
        // Adds up frame times and ends as soon as the loot is ready or the limit is reached. Loot
        // that arrives within it never brings up the fetching message; loot not marked as delayed
        // skips this stage.
        while (!data->isLootReady && waited < kSilentLootWaitSeconds) {
            co_await Wait::NextFrame();
            waited += engine::Time::Delta();
        }
    }
    if (!data->isLootReady) {
        fetchingLootGroup->SetActive(true);
        ShowRewardsBackground();
        // Has no time limit: it ends when the loot is ready or when Continue or Abandon stops the
        // routine. The condition holds its own reference to the data, so it goes on watching the
        // battle it started with.
        co_await Wait::Until([data] { return data->isLootReady; });
        fetchingLootGroup->SetActive(false);
        ShowRewardsBackground();
    }

    // From here on Continue runs its callback directly instead of going through the delayed reward
    // popup.
    isWaitingForLoot = false;
    // Before the claim puts the reward into the inventory.
    std::vector<std::shared_ptr<RewardResult>> rewards;
    // A battle without a reward leaves the list empty, and the state is still built from it, so
    // that the last battle's doesn't linger.
    if (data->rewardResult != nullptr) {
        rewards.push_back(data->rewardResult);
    }
    if (gameConfig != nullptr && userProgressionData != nullptr) {
        activeRewardsState.emplace(rewards, *gameConfig, *userProgressionData);
    }
    if (userProgression != nullptr) {
        userProgression->inboxProgression->ClaimRewardResult(data->rewardResult);
    }
    // Show empties this member, so during a showing it is set only after the claim. GatherLoot is
    // given null when the battle brought no reward.
    rewardResult = data->rewardResult;
    GatherLoot(*data, rewardResult.get());
    WillTriggerRewards();
    FitRowsToWidth();
    // The player may have been let go while the loot was fetched; what the loot brings keeps them now.
    if (WillTriggerImportantEvent()) {
        sharedContent->DisableButtonInteraction();
    }
}

void PostGameMenu::OnFrame() {
    // Asked anew each frame, since what blocks the swipe, such as a tutorial or a message popup,
    // opens and closes without telling this screen.
    swipeToClose->SetEnabled(CanSwipe());
    const GameEventService* events = menuSystems != nullptr ? menuSystems->services.gameEventService : nullptr;
    // The offline notice goes only with the fetching message. Once the loot is in, losing the
    // connection doesn't bring it up.
    noConnectionGroup->SetActive(fetchingLootGroup->IsActive() && events != nullptr && !events->IsOnline());
    if (WorldMenu* shell = menuSystems != nullptr ? MenuOf(menuSystems->worldMenu, false) : nullptr) {
        shell->GetPopupsController().Update();
        shell->GetPopupsController().OnPostGameMenu();
    }
}

// One rule for the swipe and the back button: a single blocking condition is enough to refuse. A
// sheet that is still opening or already hiding refuses too, so a second press during the closing
// can't start Continue again by this way.
bool PostGameMenu::CanSwipe() const {
    if (swipeToClose->IsHiding() || swipeToClose->IsOpening()) {
        return false;
    }
    if (currentTutorial != nullptr && currentTutorial->IsOpen()) {
        return false;
    }
    if (menuSystems != nullptr && menuSystems->IsNavigationPromptOpen()) {
        return false;
    }
    if (!sharedContent->IsContinueAvailable()) {
        return false;
    }
    return !UIUtils::IsOpenAndExists(menuSystems != nullptr ? menuSystems->GetMessagePopup(false) : nullptr);
}

void PostGameMenu::OnModalBackButtonPressed(bool& consume) {
    // The press is taken even when the screen can't close now, so that it isn't passed on to be
    // handled elsewhere.
    consume = true;
    if (CanSwipe()) {
        Continue();
    }
}

// Only starts the closing. The crests, the guild raid's colours and the kept answer are left to
// OnFullyClosed.
void PostGameMenu::HideSwipeAndScreen() {
    swipeToClose->Hide(true);
    UIUtils::Hide(this, true, false, false);
}

void PostGameMenu::Continue() {
    // Stopping the wait halfway leaves isWaitingForLoot as it was, and the test further down
    // relies on that: true means the player leaves before the loot arrived. The routines have to
    // stop first, so that they don't go on filling a page that is closing.
    lootSequenceRoutine.Stop();
    lootWaitRoutine.Stop();
    if (festivalBossArenaContent) {
        festivalBossArenaContent->OnClose();
    }
    if (guildChallengeContent) {
        guildChallengeContent->OnClose();
    }
    HideSwipeAndScreen();
    if (TopBar* topBar = menuSystems != nullptr ? MenuOf(menuSystems->topBar, false) : nullptr) {
        topBar->FlushHiddenRewards();
    }
    if (!isWaitingForLoot) {
        RunContinueCallback();
        return;
    }
    // The loot comes later: the popup says so, and the road out goes on once it closes.
    DelayedRewardPopup* popup = menuSystems != nullptr ? menuSystems->GetDelayedRewardPopup() : nullptr;
    if (popup == nullptr) {
        RunContinueCallback();
        return;
    }
    popup->Show(Bind(this, &PostGameMenu::RunContinueCallback));
}

// Goes through once per showing. Continue, a swipe and the closing of the delayed reward popup may
// each end here, but the first to arrive empties the callbacks. After Abandon they are empty too,
// so a popup that closes late does nothing.
void PostGameMenu::RunContinueCallback() {
    if (!callbacks.onContinueCallback) {
        return;  // taken already
    }
    // Unloaded before the callback runs, so that whatever the callback opens starts after the
    // unloading and isn't hit by it.
    GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
    RunAndClear(&Callbacks::onContinueCallback);
}

// Takes the chosen callback out, empties the whole set and only then calls it. The callback may
// show this screen again with new callbacks, which clearing afterwards would wipe out. Emptying
// the set also means one way out rules out the others: after Continue, a late Restart calls
// nothing.
void PostGameMenu::RunAndClear(std::function<void()> Callbacks::* which) {
    std::function<void()> callback = std::move(callbacks.*which);
    callbacks = {};
    if (callback) {
        callback();
    }
}

// Unlike Continue, this doesn't go through the delayed reward popup and leaves the asset bundle
// group loaded. If no retry callback was given, the screen just hides.
void PostGameMenu::Restart() {
    HideSwipeAndScreen();
    RunAndClear(&Callbacks::onRetryCallback);
}

void PostGameMenu::Replay() {
    HideSwipeAndScreen();
    RunAndClear(&Callbacks::onReplayCallback);
}

// Hides the screen without running a callback. The early return keeps the asset group from being
// unloaded for a screen that isn't showing.
void PostGameMenu::Close() {
    if (!GetNode().IsActive()) {
        return;
    }
    swipeToClose->Hide(true);
    // WaitForEncounterLoot may have disabled the buttons for an important event, and nobody is
    // left to enable them once the screen is closed from outside.
    sharedContent->EnableButtonInteraction();
    UIUtils::Hide(this, true, false, false);
    GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
}

// Leaves without telling the caller. The callbacks are dropped before closing, so nothing that
// finishes later can still run one.
void PostGameMenu::Abandon() {
    lootSequenceRoutine.Stop();
    lootWaitRoutine.Stop();
    callbacks = {};
    Close();
}

// Waits for the sheet to be shut, so the colours and crests stay in place while it slides away.
// The colours are reset only if the raid block is active, which InitView arranges for guild boss
// battles alone.
void PostGameMenu::OnFullyClosed() {
    // The guild raid took the screen into its tier's colours.
    if (guildBossContent && guildBossContent->GetNode().IsActive()) {
        GuildBossTierColor::ResetToDefaultColors(GetNode());
    }
    if (pvpCrestContent) {
        pvpCrestContent->Clear();
    }
    if (bountyContent) {
        bountyContent->Clear();
    }
    if (rainbowEventContent) {
        rainbowEventContent->Clear();
    }
    // The rift's trolls have a row of their own on the page, which goes with them.
    if (rainbowEventDownloadedContent && rainbowEventDownloadedContent->crestLocator) {
        rainbowEventDownloadedContent->crestLocator->SetActive(false);
    }
    // Without this the next battle's content would be handed the answer to this one, since
    // InitView passes on whatever is kept.
    ClearSharedEncounterCompletedCallbackData();
}

// Keeps copies first, as the arguments are only references, and then passes the answer to a block
// that is already on show. If none is, InitView does it after showing the block. An answer without
// an encounter is kept but not passed on from here.
void PostGameMenu::OnEncounterCompletedWithResponse(const std::shared_ptr<Encounter>& encounter,
                                                    const EncounterEndData& endData,
                                                    const std::optional<CompleteEncounterResponse>& answer) {
    encounterEndData = std::make_unique<EncounterEndData>(endData);
    response = answer ? std::make_unique<CompleteEncounterResponse>(*answer) : nullptr;
    if (festivalBossArenaContent && festivalBossArenaContent->GetNode().IsActiveInHierarchy() && encounter != nullptr) {
        festivalBossArenaContent->OnEncounterCompletedWithResponse(*encounter, endData, answer);
    }
    if (pvpContent && pvpContent->GetNode().IsActiveInHierarchy() && encounter != nullptr) {
        pvpContent->OnEncounterCompletedWithResponse(*encounter, endData, answer);
    }
    if (pvpTournamentContent && pvpTournamentContent->GetNode().IsActiveInHierarchy() && encounter != nullptr) {
        pvpTournamentContent->OnEncounterCompletedWithResponse(*encounter, endData, answer);
    }
}

// The two go together: encounterEndData is the sign that an answer is in, and response is its
// content, which may be null.
void PostGameMenu::ClearSharedEncounterCompletedCallbackData() {
    encounterEndData.reset();
    response.reset();
}

}  // namespace grix
