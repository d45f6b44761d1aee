#include <memory>
#include <string>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/RefusedActionNotifier.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "content/guilds/GuildConfig.h"
#include "content/items/ItemAmountConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/settings/Locks.h"
#include "content/settings/StandardRecords.h"
#include "content/store/Cost.h"
#include "content/store/Product.h"
#include "content/tutorials/MetaTutorial.h"
#include "content/tutorials/MetaTutorials.h"
#include "content/units/UnitConfig.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/assets/Assets.h"
#include "engine/device/DeviceClock.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Renderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/events/PointerEvent.h"
#include "features/encounters/logic/CampaignLineup.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/guildboss/logic/GuildBossBombProgression.h"
#include "features/guildboss/logic/GuildBossProgression.h"
#include "features/guildchallenge/screens/GuildChallengeClaimChestPopup.h"
#include "features/hero/screens/HeroSpellbookItem.h"
#include "features/hero/screens/PregameSelectHeroSpellButtons.h"
#include "features/hero/screens/SpellSlotEquipAndCraftView.h"
#include "features/hero/screens/TabbedItemListView.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/postgame/screens/PostGameSharedContent.h"
#include "features/postgame/screens/RewardItemHolder.h"
#include "features/pregame/screens/PreGameLineupHeader.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pregame/screens/PreGameMenuDifficulty.h"
#include "features/pregame/screens/PreGameMenuUnitSelector.h"
#include "features/pregame/screens/UnitSelectMenu.h"
#include "features/pregame/screens/UnitSlot.h"
#include "features/quests/screens/QuestNotifications.h"
#include "features/store/screens/PurchasePopup.h"
#include "features/tournaments/screens/PvpTournamentMenu.h"
#include "features/units/logic/UnitProgression.h"
#include "features/units/screens/FilteredUnitView.h"
#include "features/units/screens/UnitCard.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "progress/encounters/BossArenaEncounter.h"
#include "progress/encounters/BountyEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/EncounterUtil.h"
#include "progress/encounters/GuildBossEncounter.h"
#include "progress/encounters/GuildChallengeEncounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventType.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/hero/HeroStats.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/pvp/PvpMatch.h"
#include "progress/units/PlayerUnitConfigFactory.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/BuildSettings.h"
#include "support/ScreenSizes.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/client/SampleLooks.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestBackEnd.h"
#include "support/logic/TestProgression.h"
#include "ui/collection/StatDetailsTooltip.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/NotificationView.h"
#include "ui/input/GlobalInput.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/tabs/TabbedView.h"
#include "ui/widgets/timers/CooldownClock.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/tutorial/HighlightHelper.h"
#include "ui/widgets/tutorial/TutorialVignette.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;
using engine::FrameLoop::StepUntil;

/// A running client's pre-game menu over the sample game, opened as the world opens it for a new player's first
/// campaign location, with the campaign line-up.
class PreGameMenuTest : public testing::Test {
protected:
    PreGameMenuTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        SampleContent::Load(progression.Content());
        // The creatures' looks, which their cards and their power need.
        BindToSampleLooks(progression.Content());
        menus = std::make_unique<TestMenus>(progression.Make());
        menu = menus->Menus().GetPreGameMenu();
        const LocationConfig& location = *progression.Content().standardLocations.firstLocation;
        level = &Required(engine::Assets::Load<Level>("content/levels/world1_ms_0010_1.json"));
        encounter = std::make_shared<Encounter>(&location, level, 0);
        encounter->totalEnergyCost = location.GetEnergyCost(0);
    }

    /// The player owns these creatures of the sample.
    /// A new player past the first place, owning the green creature with a line-up of the two others.
    void WonTheFirstPlaceWithTheGreenCreatureOutOfTheLineUp() {
        Own({"unit_bear", "unit_landwight", "unit_beaver_warrior"});
        progression.progression->unitProgression->SetLineup({Unit("unit_bear"), Unit("unit_beaver_warrior")}, nullptr,
                                                            *encounter);
        const LocationConfig& first = *progression.Content().standardLocations.firstLocation;
        LocationProgressionData& won = progression.Player().locations.GetOrCreateLocationProgress(first.id);
        won.Start(first, TimeManager::CurrentClientTimeUtc(), false);
        won.SetCompleted(0);
    }

    void Own(std::initializer_list<std::string_view> unitIds) {
        for (std::string_view id : unitIds) {
            progression.Player().units.AddUnit(Unit(id), false, false);
        }
    }
    const UnitTypeConfig* Unit(std::string_view id) { return progression.Content().GetUnit(id); }
    /// The first location's level uses yellow, green and purple: one unit of each is the stored campaign line-up.
    void OwnLineup() {
        Own({"unit_bear", "unit_landwight", "unit_beaver_warrior"});
        progression.progression->unitProgression->SetLineup(
            {Unit("unit_bear"), Unit("unit_landwight"), Unit("unit_beaver_warrior")}, nullptr, *encounter);
    }

    int Power(const UnitTypeConfig* unit) {
        return UnitCalculator::GetUnitPowerWithIdolsEquipmentAndBuffs(
            unit, progression.Player().items.GetTotalHeroGearLevel(true), encounter.get(), progression.Content(),
            progression.Player());
    }

    /// The hero spells' location is won and the player owns two Sun spells and a Moon spell.
    void UnlockHeroSpells() {
        const LocationConfig& unlock = Required(progression.Content().standardLocations.heroSpellsUnlockLocation);
        LocationProgressionData& unlocked = progression.Player().locations.GetOrCreateLocationProgress(unlock.id);
        unlocked.Start(unlock, TimeManager::CurrentClientTimeUtc(), false);
        unlocked.SetCompleted(0);
        UserProgressionData& player = progression.Player();
        for (const char* spell : {"item_spell_sunspear", "item_spell_blindinglight", "item_spell_moonshield"}) {
            player.items.AddItem(spell, 1, true);
        }
        player.heroSpells.TryUnlockNewSpells();
    }

    /// The toasts' view, initialised as a running client's, which a test's registry leaves uninitialised.
    NotificationView& InitToasts() {
        static const BuildSettings buildSettings;
        MenuSystems& registry = menus->Menus();
        NotificationView& toasts = Required(registry.NotificationView());
        toasts.Init(registry.menuReference, buildSettings);
        return toasts;
    }

    /// The encounter is a villain of the rare bounty lane, fought in a running bounty live event at its place.
    void EncounterABountyEventsVillain() {
        const LocationConfig& eventPlace = Required(progression.Content().standardLocations.bountyEvent);
        encounter = std::make_shared<Encounter>(&eventPlace, level, 0);
        encounter->bounty = std::make_shared<BountyEncounter>();
        encounter->bounty->bountyProgressId = "bounty_rare";
        encounter->liveEventType = LiveEventType::Bounty;
        encounter->liveEventId = "bounty_event_run";
        auto event = std::make_shared<LiveEventProgressionData>();
        event->liveEventId = encounter->liveEventId;
        event->type = LiveEventType::Bounty;
        event->location = &eventPlace;
        progression.Player().liveEvents.liveEvents.push_back(event);
    }

    /// The encounter is a guild challenge duel against the defender Sigurd.
    void EncounterAGuildChallengeDuel() {
        const LocationConfig& challenge = Required(progression.Content().standardLocations.guildChallenge);
        ASSERT_EQ(challenge.type, LocationType::GuildChallenge);
        encounter = std::make_shared<Encounter>(&challenge, level, 0);
        encounter->guildChallenge = std::make_shared<GuildChallengeEncounter>();
        encounter->guildChallenge->match = std::make_shared<PvpMatch>();
        encounter->guildChallenge->match->opponentName = "Sigurd";
        encounter->guildChallenge->match->opponentAvatarEntry = &fox;
    }

    PreGameMenuUnitSelector& Selector() const { return menu->GetUnitSelector(); }
    UnitSlot& SlotOf(UnitElement element) const { return Required(Selector().GetUnitCards().GetSlotForUnit(element)); }
    /// The cards of the open picker, in its order.
    std::vector<UnitCard*> PickerCards() const { return Selector().GetUnitSelectMenu().GetUnitGrid().GetUnitCards(); }
    static void TapCard(const UnitCard& card) {
        Required(card.GetButton()).onClick();
        Step();
    }

    void Open() {
        menu->Show(
            encounter,
            [this](std::shared_ptr<StartEncounterContext> context, std::shared_ptr<Encounter> started) {
                ++plays;
                startContext = std::move(context);
                startedEncounter = std::move(started);
            },
            [this] { ++backs; }, {}, false, false);
        StepSeconds(1.3f);
    }

    Node& Part(const std::string& name) const { return Part(*menu, name); }
    static Node& Part(const PreGameMenu& screen, const std::string& name) {
        return Required(screen.GetNode().FindDescendant(name));
    }
    std::string TextOf(const std::string& name) const {
        return Required(Part(name).GetComponent<engine::Label>()).Text();
    }

    /// Presses a button of the template as a tap does, through the click that the template binds.
    void Tap(const std::string& name) const { Tap(*menu, name); }
    static void Tap(const PreGameMenu& screen, const std::string& name) {
        engine::Button& button = Required(Part(screen, name).GetComponent<engine::Button>());
        ASSERT_TRUE(button.IsInteractable()) << name;
        button.onClick();
        Step();
    }

    TestProgression progression;
    const Level* level = nullptr;
    std::unique_ptr<TestMenus> menus;
    PreGameMenu* menu = nullptr;
    std::shared_ptr<Encounter> encounter;
    int plays = 0;
    int backs = 0;
    std::shared_ptr<StartEncounterContext> startContext;
    std::shared_ptr<Encounter> startedEncounter;
    AvatarEntry fox{.id = "avatar_fox", .blueprint = LazyBlueprint("ui/avatars/avatar_fox.xml")};
};

// A guild challenge duel's level has no name: its crest under the encounter's names the player and the defender that
// the duel is fought against, where the screen named neither, and a battle of another mode shows no such crest.
TEST_F(PreGameMenuTest, AGuildChallengeDuelsCrestNamesThePlayerAndTheDefender) {
    progression.Player().hero.name = "Ingrid";
    const std::shared_ptr<Encounter> campaign = encounter;
    EncounterAGuildChallengeDuel();
    Open();

    const Node& crest = Part("GuildChallengeCrest");
    EXPECT_TRUE(crest.IsActiveInHierarchy());
    const GuildChallengeCrest& shown = Required(crest.GetComponent<GuildChallengeCrest>());
    EXPECT_EQ(shown.guildNameText->Text(), "Ingrid");
    EXPECT_EQ(shown.opponentNameText->Text(), "Sigurd");
    EXPECT_EQ(shown.opponentAvatarLocator->ChildCount(), 1) << "the defender's avatar";
    menu->Close();
    StepSeconds(1);

    encounter = campaign;
    Open();
    EXPECT_FALSE(crest.IsActiveInHierarchy());
}

// Whatever stands above play, a challenge duel's crest and block, the line-up, the hero's spells and rows taller than
// the sheet, scrolls in the sheet: play stays whole on the screen and takes the tap at both sizes, where content taller
// than the sheet pushed it under the screen's foot, and the rest is reached by scrolling.
TEST_F(PreGameMenuTest, PlayStaysOnTheScreenAndTakesTheTapUnderContentTallerThanTheSheet) {
    UnlockHeroSpells();
    EncounterAGuildChallengeDuel();
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    for (const auto [width, height] : kScreenSizes) {
        const Vector2 size(static_cast<float>(width), static_cast<float>(height));
        SCOPED_TRACE(size.y);
        menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize(size);
        Open();
        ASSERT_TRUE(Part("GuildChallengeCrest").IsActiveInHierarchy());
        ASSERT_TRUE(Part("SunSpell").IsActiveInHierarchy());
        Part("CollectionLock").SetActive(true);
        StepSeconds(0.5f);
        const Rect screen = ScreenRectOf(menus->SafeCanvas(), camera);
        const Rect play = ScreenRectOf(Part("PlayButton"), camera);
        EXPECT_GE(play.y, screen.y);
        EXPECT_LE(play.Max().y, screen.Max().y);
        const std::vector<engine::UiHit> hits = engine::Canvas::Raycast(play.Center());
        ASSERT_FALSE(hits.empty());
        ASSERT_NE(hits.front().graphic, nullptr);
        const Node* hit = &hits.front().graphic->GetNode();
        while (hit != nullptr && hit != &Part("PlayButton")) {
            hit = hit->Parent();
        }
        EXPECT_NE(hit, nullptr) << "the tap reaches " << hits.front().graphic->GetNode().Name();

        engine::ScrollView& scroll = Required(Part("ContentScroll").GetComponent<engine::ScrollView>());
        ASSERT_GT(scroll.Content().LocalRect().height, scroll.Viewport().LocalRect().height)
            << "the content runs taller than the sheet";
        // Scrolled to its end, the sheet shows the spells over play.
        scroll.SetVerticalPosition(0);
        StepSeconds(0.5f);
        const Rect view = ScreenRectOf(scroll.Viewport().GetNode(), camera);
        const Rect spell = ScreenRectOf(Part("SunSpell"), camera);
        EXPECT_GE(spell.y, view.y - 1);
        EXPECT_LE(spell.Max().y, view.Max().y + 1);
        EXPECT_FALSE(spell.Overlaps(ScreenRectOf(Part("PlayGroup"), camera)));
        Part("CollectionLock").SetActive(false);
        menu->Close();
        StepSeconds(1);

        // The next encounter's sheet opens at its top.
        Open();
        EXPECT_NEAR(scroll.VerticalPosition(), 1, 0.01f);
        menu->Close();
        StepSeconds(1);
    }
}

// With the day's bombs used, the raid's bomb shows the time until the next one on one line over its damage, where its
// hours and minutes stood on two lines and ran off the button over the damage.
TEST_F(PreGameMenuTest, TheRaidsBombWaitsWithItsTimeOnOneLine) {
    const LocationConfig& raid = Required(progression.Content().standardLocations.guildBoss);
    ASSERT_EQ(raid.type, LocationType::GuildBoss);
    ASSERT_NE(progression.Content().guildBoss, nullptr);
    ASSERT_TRUE(progression.Content().guildBoss->bomb.has_value());
    const int bombs = Required(progression.Content().guildBoss->bomb->cooldown).maxActivations;
    ASSERT_GT(bombs, 0);
    progression.Player().guild.guildBoss.SetBombCooldown(bombs, 0, TimeManager::CurrentClientTimeUtc());
    encounter = std::make_shared<Encounter>(&raid, level, 0);
    InitToasts();
    Open();

    const Node& clock = Part("BombClock");
    ASSERT_EQ(clock.ChildCount(), 1);
    const CooldownClock& shown = Required(clock.GetChild(0).GetComponent<CooldownClock>());
    const std::string time = shown.timeLeftText->Text();
    EXPECT_FALSE(time.empty());
    EXPECT_EQ(time.find('\n'), std::string::npos) << time;
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    const Rect clockRect = ScreenRectOf(shown.GetNode(), camera);
    EXPECT_FALSE(clockRect.Overlaps(ScreenRectOf(Part("BombButton"), camera))) << "over the bomb's damage";
    EXPECT_FALSE(clockRect.Overlaps(ScreenRectOf(Part("PlayButton"), camera)));

    // A tap on the waiting bomb says when the next one is ready, as the guild's donation does; it said nothing.
    Tap("BombWaitTap");
    Step();
    EXPECT_TRUE(TestLog::Contains("Notification: Your next bomb is ready in "));
}

// A bomb that the back end refuses is told of as the other refused actions are, its bomb is free again, and its
// button can be pressed again at once; a player's build showed nothing of it.
TEST_F(PreGameMenuTest, ARefusedBombIsToldAndItsButtonCanBePressedAgain) {
    const LocationConfig& raid = Required(progression.Content().standardLocations.guildBoss);
    // The season runs on the back end's clock.
    ASSERT_TRUE(progression.services.Run([&] { return progression.progression->gameServices.IsConnected(); }));
    const DateTime now = TimeManager::ServerTimeUtc();
    GuildProgressionData& guild = progression.Player().guild;
    guild.guildId = "guild";
    guild.guildState = std::make_shared<GuildState>(progression.Player(), &progression.Content());
    auto boss = std::make_shared<GuildBossProgressionData>();
    boss->currentSeason = GuildSeason{.season = 3,
                                      .startedOn = now - TimeSpan::FromDays(2),
                                      .endsOn = now + TimeSpan::FromDays(11),
                                      .nextSeasonStartsOn = now + TimeSpan::FromDays(12)};
    boss->currentSet = std::make_shared<CurrentGuildBossSet>();
    boss->currentSet->setId = "3-0-0-1";
    boss->currentSet->encounters.push_back(GuildBossEncounterProgressionData{
        .type = GuildBossEncounterType::Boss, .encounterId = "0", .enemyHp = 3000, .enemyHpLeft = 2000});
    guild.guildState->guildBoss = boss;
    encounter = std::make_shared<Encounter>(&raid, level, 0);
    encounter->guildBoss = std::make_shared<GuildBossEncounter>();
    encounter->guildBoss->currentHp = 2000;
    InitToasts();
    RefusedActionNotifier notifier(menus->Menus(), progression.progression->gameServices,
                                   progression.progression.get());
    progression.services.backEnd.SetFailure("USE_GUILD_BOSS_BOMB", "NOT_ALLOWED");
    Open();
    EXPECT_TRUE(menu->IsShowingGuildBossContent()) << "the raid's block, which its menu's updates reach";
    GuildBossBombProgression& bombs = progression.progression->guildBossProgression->bombProgression;
    const int available = bombs.GetNumAvailableBombs();
    ASSERT_GT(available, 0);

    Tap("BombButton");
    EXPECT_EQ(bombs.GetNumAvailableBombs(), available - 1) << "held back while the bomb is on its way";
    ASSERT_TRUE(progression.services.Run([&] { return bombs.GetNumAvailableBombs() == available; }));
    Step();

    const std::string notice = LocalizationUtil::GetString("notification/refused_guild_boss_bomb");
    EXPECT_TRUE(TestLog::Contains("Notification: " + notice));
    EXPECT_TRUE(Required(Part("BombButton").GetComponent<engine::Button>()).IsInteractable());
}

TEST_F(PreGameMenuTest, ShowsTheLevelItsLineupAndWhatPlayCosts) {
    OwnLineup();
    // A price of 1 could not be told from the amount that a cost button buys.
    encounter->totalEnergyCost = 6;
    Open();

    ASSERT_TRUE(menu->IsOpen());
    EXPECT_FALSE(menu->IsShowingGuildBossContent());
    EXPECT_EQ(TextOf("LevelText"), encounter->level->GetDisplayName());
    EXPECT_EQ(TextOf("MissionText"), encounter->level->GetMission());
    const std::vector<const UnitTypeConfig*> lineup{Unit("unit_bear"), Unit("unit_landwight"),
                                                    Unit("unit_beaver_warrior")};
    EXPECT_EQ(encounter->playerUnitTypes, lineup) << "the stored line-up, in slot order";
    for (const UnitTypeConfig* unit : lineup) {
        SCOPED_TRACE(unit->id);
        const UnitSlot& slot = SlotOf(unit->element);
        ASSERT_NE(slot.GetUnitCard(), nullptr);
        EXPECT_EQ(slot.GetUnitCard()->GetUnit(), unit);
    }
    EXPECT_FALSE(SlotOf(UnitElement::RED).Data().enabled) << "the level plays without red";
    EXPECT_GT(Selector().GetTeamPower(), 0);
    ASSERT_NE(menu->GetLineupHeader(), nullptr);
    EXPECT_EQ(Required(menu->GetLineupHeader()->teamPowerText.Get()).Text(), std::to_string(Selector().GetTeamPower()));

    const Node& price = Required(Part("PlayButton").FindDescendant("Cost"));
    EXPECT_TRUE(price.IsActiveInHierarchy());
    EXPECT_EQ(Required(price.GetComponent<engine::Label>()).Text(), std::to_string(encounter->totalEnergyCost));
    EXPECT_TRUE(Required(Part("PlayButton").GetComponent<engine::Button>()).IsInteractable());
    // Only a festival boss has an auto-win; elsewhere its row would push play down.
    EXPECT_FLOAT_EQ(Part("AutoWin").GetRect().Height(), 0);
}

TEST_F(PreGameMenuTest, ASlotThatStandsShutSaysWhereItOpensAndATapOnItShakesItAndSaysSoAgain) {
    MenuSystems& registry = menus->Menus();
    NotificationView& toasts = InitToasts();
    menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 960});
    OwnLineup();
    Open();

    // The first world's battles take no red creature; the second world's first place does.
    UnitSlot& red = SlotOf(UnitElement::RED);
    ASSERT_FALSE(red.Data().enabled);
    EXPECT_EQ(red.GetLockedText(), "Opens at Forest edge");
    EXPECT_EQ(SlotOf(UnitElement::YELLOW).GetLockedText(), "");

    const engine::Camera& camera = Required(registry.menuCanvas.uiCamera.Get());
    Node& face = Required(red.shakeRoot.Get());
    const float rest = face.LocalPosition().x;
    TestInput::Click(ScreenRectOf(red.GetNode(), camera).Center());
    StepSeconds(0.1f);
    EXPECT_NE(face.LocalPosition().x, rest) << "the slot shakes";
    ASSERT_EQ(toasts.ActiveNotifications().size(), 1u);
    EXPECT_EQ(Required(toasts.ActiveNotifications().front()->GetNode().GetComponentInChildren<engine::Label>()).Text(),
              "Red creatures join your line-up at Forest edge.");
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(face.LocalPosition().x, rest) << "and settles where it stood";
    EXPECT_FALSE(Selector().IsBlocking()) << "no picker opens for it";
}

TEST_F(PreGameMenuTest, ASlotOfTheLevelWithoutACreatureOfItsColourSaysNoneYet) {
    MenuSystems& registry = menus->Menus();
    NotificationView& toasts = InitToasts();
    menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 960});
    Own({"unit_landwight", "unit_beaver_warrior"});
    Open();

    UnitSlot& yellow = SlotOf(UnitElement::YELLOW);
    ASSERT_FALSE(yellow.Data().enabled) << "the level takes yellow, but the player has none";
    EXPECT_EQ(yellow.GetLockedText(), "None yet");
    // The screen's lesson for a short line-up, which holds every tap, done with.
    menu->CompleteTutorial();
    StepSeconds(0.5f);
    TestInput::Click(ScreenRectOf(yellow.GetNode(), Required(registry.menuCanvas.uiCamera.Get())).Center());
    StepSeconds(0.1f);
    ASSERT_EQ(toasts.ActiveNotifications().size(), 1u);
    EXPECT_EQ(Required(toasts.ActiveNotifications().front()->GetNode().GetComponentInChildren<engine::Label>()).Text(),
              "You have no creature of this colour yet.");
}

TEST_F(PreGameMenuTest, TheRewardPanelShowsOnlyWhatItCanPreview) {
    OwnLineup();
    const ItemConfig& gold = Required(progression.Content().standardItems.goldItem);
    // A chest alone gives no item to preview: no panel stands empty under its caption.
    auto chestOnly = std::make_shared<Reward>();
    chestOnly->chestReward.emplace();
    const struct {
        std::shared_ptr<const Reward> reward;
        bool shown;
    } cases[] = {{Reward::CreateFromItemAmounts({{&gold, 20}}), true}, {chestOnly, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        encounter->reward = c.reward;
        Open();
        EXPECT_EQ(Part("Rewards").IsActiveInHierarchy(), c.shown);
        menu->Close();
        StepSeconds(1);
    }
}

TEST_F(PreGameMenuTest, TheRewardPanelCountsWhatThePlacesLootNodeCanAddToAWin) {
    OwnLineup();
    // The first place pays 10-20 gold from its table, and its loot node one or two picks of 20-40 gold more.
    encounter->reward = nullptr;
    Open();
    std::vector<std::string> amounts;
    for (const engine::Label* label : Part("Rewards").GetComponentsInChildren<engine::Label>()) {
        amounts.push_back(label->Text());
    }
    EXPECT_NE(std::ranges::find(amounts, "10-100"), amounts.end()) << testing::PrintToString(amounts);
}

// The first world's heroic place pays the picks of its loot node and the hero's experience, with no loot table of its
// own: its screen still shows under "Win to get" the experience that a win pays for sure.
TEST_F(PreGameMenuTest, TheHeroicPlaceShowsTheExperienceThatAWinPays) {
    OwnLineup();
    const LocationConfig& heroic = Required(progression.Content().standardLocations.heroicTutorial);
    encounter = std::make_shared<Encounter>(&heroic, LocationConfigExtension::GetLevelAsset(heroic, 0), 0);
    Open();

    ASSERT_TRUE(Part("Rewards").IsActiveInHierarchy()) << "the panel stands";
    std::vector<std::string> amounts;
    for (const engine::Label* label : Part("Rewards").GetComponentsInChildren<engine::Label>()) {
        if (label->GetNode().IsActiveInHierarchy()) {
            amounts.push_back(label->Text());
        }
    }
    EXPECT_NE(std::ranges::find(amounts, "30"), amounts.end()) << testing::PrintToString(amounts);
}

// Only developers switch a place between normal and heroic play by hand; a player's tap on the switch says what
// opens heroic play there, before the place is won as after.
TEST_F(PreGameMenuTest, ATapOnTheHeroicSwitchSaysWhatOpensHeroicPlayAtThePlace) {
    NotificationView& toasts = InitToasts();
    menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 960});
    OwnLineup();
    GameConfig& content = progression.Content();
    const LocationConfig& heroic = Required(content.standardLocations.heroicTutorial);
    ASSERT_TRUE(heroic.HasHeroic());
    const LockConfig heroicUnlock = content.locks->heroicUnlock;
    ASSERT_FALSE(heroicUnlock.completedLocations.empty());
    const int unlockLevel = heroicUnlock.completedLocations.front()->order;
    encounter = std::make_shared<Encounter>(&heroic, LocationConfigExtension::GetLevelAsset(heroic, 0), 0);

    const struct {
        const char* when;
        bool openForThePlayer;
        bool won;
        std::string told;
    } cases[] = {
        {"heroic play open elsewhere", true, false, "Win this place to open its heroic play."},
        {"before the win", false, false,
         fmt::format("Win this place and complete level {} to open its heroic play.", unlockLevel)},
        {"after the win", false, true, fmt::format("Heroic play unlocks after level {}", unlockLevel)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        content.locks->heroicUnlock = c.openForThePlayer ? LockConfig() : heroicUnlock;
        if (c.won) {
            progression.Player().locations.CompleteEncounter(&heroic, LiveEventType::Unknown, 0);
        }
        Open();
        const PreGameMenuDifficulty& switchPart = Required(Part("Difficulty").GetComponent<PreGameMenuDifficulty>());
        const Node& difficulty = Required(switchPart.difficultyToggle.Get()).GetNode();
        ASSERT_TRUE(difficulty.IsActiveInHierarchy());
        ASSERT_TRUE(Required(switchPart.difficultyLock.Get()).IsActiveInHierarchy()) << "the switch shows its lock";

        const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
        TestInput::Click(ScreenRectOf(difficulty, camera).Center());
        StepSeconds(0.1f);
        ASSERT_FALSE(toasts.ActiveNotifications().empty());
        EXPECT_EQ(
            Required(toasts.ActiveNotifications().back()->GetNode().GetComponentInChildren<engine::Label>()).Text(),
            c.told);
        EXPECT_EQ(switchPart.GetEncounterIndex(false), 0) << "normal play stays";
        menu->Close();
        StepSeconds(3.5f);
    }
}

// The hero's experience that a win gives is captioned "Hero XP" under its sparkle, before the battle and after a lost
// one, as among the post-game's rewards, and the caption stands within the reward panel; the gold beside it has none.
TEST_F(PreGameMenuTest, TheRewardPanelCaptionsTheHerosExperienceWithinThePanel) {
    OwnLineup();
    const ItemConfig& gold = Required(progression.Content().standardItems.goldItem);
    // The designed look of the hero's experience, which the preview shows it by.
    Item xpLook;
    xpLook.id = "xp";
    StandardItems looks;
    looks.xpItem = &xpLook;
    progression.services.universe.standardItems = &looks;
    auto reward = std::make_shared<Reward>(*Reward::CreateFromItemAmounts({{&gold, 20}}));
    reward->xp = 10;
    encounter->reward = reward;
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());

    const auto captions = [&](const PreGameMenu& screen) {
        std::vector<std::string> shown;
        const Node& panel = Part(screen, "Rewards");
        const Rect well = ScreenRectOf(panel, camera);
        for (const RewardItemHolder* holder : panel.GetComponentsInChildren<RewardItemHolder>()) {
            if (holder->caption && holder->caption->GetNode().IsActiveInHierarchy()) {
                shown.push_back(holder->caption->Text());
                // The screen's pixels count upwards from its foot.
                EXPECT_GE(ScreenRectOf(holder->caption->GetNode(), camera).y, well.y) << "it hangs out of the panel";
            }
        }
        return shown;
    };
    Open();
    EXPECT_EQ(captions(*menu), std::vector<std::string>{"Hero XP"}) << "before the battle";
    menu->Close();
    StepSeconds(1);

    PreGameMenu& failed = *menus->Menus().GetLevelFailedMenu();
    auto lostBattle = std::make_shared<GameEndData>();
    lostBattle->endReason = LevelPlayData::LevelEndReason::Loss;
    lostBattle->gameRoundValues.encounter = encounter;
    failed.ShowLevelFailed(lostBattle, {}, {});
    StepSeconds(1.3f);
    EXPECT_EQ(captions(failed), std::vector<std::string>{"Hero XP"}) << "after a lost battle";
}

TEST_F(PreGameMenuTest, ASlotOpensThePickerOfItsColourStrongestFirstAndAPickTakesTheSlot) {
    OwnLineup();
    Own({"unit_raven", "unit_goldenboar", "unit_firefox"});
    Open();

    TapCard(Required(SlotOf(UnitElement::YELLOW).GetUnitCard()));
    ASSERT_TRUE(Selector().IsBlocking());
    const std::vector<UnitCard*> cards = PickerCards();
    ASSERT_EQ(cards.size(), 3u) << "the owned yellow creatures only";
    for (size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(cards[i]->GetUnit()->id);
        EXPECT_EQ(cards[i]->GetUnit()->element, UnitElement::YELLOW);
        if (i > 0) {
            EXPECT_GE(cards[i - 1]->ShownPower(), cards[i]->ShownPower());
        }
    }
    EXPECT_FALSE(menu->CanSwipe()) << "the picker holds the screen";
    // Over the picker, what the line-up gives the hero: more than the hero has alone.
    ASSERT_TRUE(Part("HeroContribution").IsActiveInHierarchy());
    const HeroProgressionData& hero = progression.Player().hero;
    const std::vector<UnitConfig> units =
        UnitConfigFactory::CreateFromProgression(Selector().GetPlayerUnitsForHeroStatContribution(),
                                                 progression.Player(), progression.Content(), encounter->location);
    const int withLineup = hero.GetHeroStatsIncludingBuffsEquipmentUnits(encounter->location, units, {}).health();
    EXPECT_GT(withLineup, hero.GetHeroStatsIncludingEquipment().health());
    EXPECT_NE(TextOf("HpValue").find(std::to_string(withLineup)), std::string::npos) << TextOf("HpValue");

    const UnitCard& raven = Required(*std::ranges::find(cards, Unit("unit_raven"), &UnitCard::GetUnit));
    TapCard(raven);
    StepSeconds(5);
    EXPECT_FALSE(Part("HeroContribution").IsActive()) << "the panel slides away after the pick";

    EXPECT_FALSE(Selector().IsBlocking());
    EXPECT_EQ(Required(SlotOf(UnitElement::YELLOW).GetUnitCard()).GetUnit(), Unit("unit_raven"));
    EXPECT_EQ(encounter->playerUnitTypes.front(), Unit("unit_raven"));
    EXPECT_EQ(progression.progression->unitProgression->GetUnitInLineup(UnitElement::YELLOW, "Campaign"),
              Unit("unit_raven"))
        << "the pick is stored in the campaign line-up";
}

TEST_F(PreGameMenuTest, WhatTheLineUpGivesTheHeroStandsClearOfTheTopBarOverTheScreen) {
    OwnLineup();
    Own({"unit_raven"});
    menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 960});
    TopBar& bar = Required(menus->Menus().TopBar());
    bar.Show();
    Open();
    TapCard(Required(SlotOf(UnitElement::YELLOW).GetUnitCard()));
    StepSeconds(1);
    ASSERT_TRUE(Part("HeroContribution").IsActiveInHierarchy());

    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    const Rect panel = ScreenRectOf(Part("HeroContribution"), camera);
    int buttons = 0;
    for (const engine::Button* button : bar.GetNode().GetComponentsInChildren<engine::Button>()) {
        if (!button->GetNode().IsActiveInHierarchy()) {
            continue;
        }
        ++buttons;
        EXPECT_FALSE(panel.Overlaps(ScreenRectOf(button->GetNode(), camera))) << button->GetNode().Name();
    }
    EXPECT_GT(buttons, 2) << "the counters and the menu's buttons are shown";
}

TEST_F(PreGameMenuTest, AStatOfWhatTheLineUpGivesTheHeroOpensItsBreakdownByATapOverThePickersShade) {
    OwnLineup();
    Own({"unit_raven"});
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    for (const auto [width, height] : kScreenSizes) {
        const Vector2 screen(static_cast<float>(width), static_cast<float>(height));
        SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
        menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize(screen);
        Open();
        TapCard(Required(SlotOf(UnitElement::YELLOW).GetUnitCard()));
        StepSeconds(1);
        const UnitSelectMenu& picker = Selector().GetUnitSelectMenu();
        ASSERT_TRUE(picker.IsOpen());
        ASSERT_TRUE(Part("HeroContribution").IsActiveInHierarchy());
        const Rect panel = ScreenRectOf(Part("HeroContribution"), camera);
        for (const engine::Label* label : picker.GetNode().GetComponentsInChildren<engine::Label>()) {
            if (label->GetNode().IsActiveInHierarchy() && !label->Text().empty()) {
                EXPECT_FALSE(panel.Overlaps(ScreenRectOf(label->GetNode(), camera))) << label->Text();
            }
        }
        for (const engine::Button* button : picker.GetNode().GetComponentsInChildren<engine::Button>()) {
            if (button->GetNode().IsActiveInHierarchy() && button->GetNode().Name() != "Shade") {
                EXPECT_FALSE(panel.Overlaps(ScreenRectOf(button->GetNode(), camera))) << button->GetNode().Name();
            }
        }

        // A finger on the health, which stands over the picker's shade.
        TestInput::Click(ScreenRectOf(Part("HpDetails"), camera).Center());
        Step();
        const StatDetailsTooltip* breakdown = menus->Menus().GetStatDetailsTooltip(false);
        ASSERT_NE(breakdown, nullptr) << "the tap reached the stat, not the shade";
        EXPECT_TRUE(breakdown->IsOpen());
        EXPECT_TRUE(picker.IsOpen()) << "and left the picker open";

        // The back key closes the breakdown first, then the picker.
        TestInput::PressKey(engine::KeyCode::Escape);
        Step();
        EXPECT_FALSE(breakdown->IsOpen());
        EXPECT_TRUE(picker.IsOpen());
        TestInput::PressKey(engine::KeyCode::Escape);
        StepSeconds(1);
        EXPECT_FALSE(picker.IsOpen());
        menu->Close();
        StepSeconds(1);
    }
}

TEST_F(PreGameMenuTest, TheBackKeyClosesAnOpenPickerAndNotTheScreen) {
    OwnLineup();
    Own({"unit_raven"});
    Open();
    TapCard(Required(SlotOf(UnitElement::YELLOW).GetUnitCard()));
    ASSERT_TRUE(Selector().IsBlocking());

    TestInput::PressKey(engine::KeyCode::Escape);
    StepSeconds(0.5f);

    EXPECT_FALSE(Selector().IsBlocking());
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_EQ(backs, 0);
}

TEST_F(PreGameMenuTest, ARestrictedEncounterShowsTheCreaturesItAllowsAndOnlyOwnedOnesCanBeTaken) {
    OwnLineup();
    encounter->simpleLineupRestriction.eligibleUnitRarities = {Rarity::Common, Rarity::Legendary};
    Open();

    // A restricted encounter has a line-up of its own, empty until the player fills it.
    ASSERT_EQ(SlotOf(UnitElement::YELLOW).GetUnitCard(), nullptr);
    SlotOf(UnitElement::YELLOW).plusButton->onClick();
    Step();
    const std::vector<UnitCard*> cards = PickerCards();
    ASSERT_EQ(cards.size(), 2u) << "the common bear, and the legendary boar that would qualify";
    const UnitCard& boar = Required(*std::ranges::find(cards, Unit("unit_goldenboar"), &UnitCard::GetUnit));
    EXPECT_FALSE(boar.IsCollected());
    EXPECT_EQ(Selector().GetUnitSelectMenu().GetNumSelectableCreatures(), 1);

    TapCard(boar);
    EXPECT_TRUE(Selector().IsBlocking()) << "a creature the player does not own cannot be taken";
    EXPECT_EQ(SlotOf(UnitElement::YELLOW).GetUnitCard(), nullptr);
}

// A slot's switch icon promises another creature to pick: it counts the creatures that the encounter's line-up allows,
// as the picker does, where a mode that allows only some creatures showed it for any other owned one of the element.
TEST_F(PreGameMenuTest, ASlotsSwitchIconCountsOnlyTheCreaturesThatTheEncounterAllows) {
    OwnLineup();
    Own({"unit_raven"});
    const struct {
        std::vector<Rarity> allowed;
        bool shown;
    } cases[] = {{{Rarity::Common}, false}, {{Rarity::Common, Rarity::Rare}, true}};
    for (const auto& [allowed, shown] : cases) {
        SCOPED_TRACE(allowed.size());
        encounter = std::make_shared<Encounter>(encounter->location, level, 0);
        encounter->simpleLineupRestriction.eligibleUnitRarities = allowed;
        Open();
        // The encounter's own line-up, filled with the bear through the slot's picker.
        UnitSlot& yellow = SlotOf(UnitElement::YELLOW);
        if (yellow.GetUnitCard() == nullptr) {
            yellow.plusButton->onClick();
            Step();
            const std::vector<UnitCard*> cards = PickerCards();
            const auto bear = std::ranges::find(cards, Unit("unit_bear"), &UnitCard::GetUnit);
            ASSERT_NE(bear, cards.end());
            TapCard(**bear);
            StepSeconds(1);
        }
        ASSERT_EQ(Required(yellow.GetUnitCard()).GetUnit(), Unit("unit_bear"));
        EXPECT_EQ(Required(yellow.switchUnitImage.Get()).IsActiveInHierarchy(), shown)
            << "the raven " << (shown ? "may" : "may not") << " stand in for the bear";
        menu->Close();
        StepSeconds(1);
    }
}

TEST_F(PreGameMenuTest, AnEmptySlotOfTheLevelKeepsPlayFromStartingUntilItIsFilled) {
    Own({"unit_bear", "unit_landwight", "unit_beaver_warrior"});
    Open();

    const UnitSlot& yellow = SlotOf(UnitElement::YELLOW);
    EXPECT_EQ(yellow.GetUnitCard(), nullptr);
    EXPECT_TRUE(yellow.plusGroup->IsActive());
    EXPECT_TRUE(Selector().IsMissingUnit());
    EXPECT_TRUE(Part("ChooseLineup").IsActive());
    EXPECT_FALSE(Required(Part("PlayButton").GetComponent<engine::Button>()).IsInteractable());

    // The player's only creature of each colour is enough to open its picker from the plus.
    for (UnitElement element : {UnitElement::YELLOW, UnitElement::GREEN, UnitElement::PURPLE}) {
        SCOPED_TRACE(EnumName(element));
        SlotOf(element).plusButton->onClick();
        Step();
        ASSERT_EQ(PickerCards().size(), 1u);
        TapCard(*PickerCards().front());
    }
    StepSeconds(0.1f);

    EXPECT_FALSE(Selector().IsMissingUnit());
    EXPECT_FALSE(Part("ChooseLineup").IsActive());
    EXPECT_TRUE(Required(Part("PlayButton").GetComponent<engine::Button>()).IsInteractable());
}

TEST_F(PreGameMenuTest, TheThirdCreaturesLessonPointsAtItsEmptyPlaceAndTheRingAroundPlayWaitsForItToBeFilled) {
    // A new player's first summon brought the green creature, which the line-up does not hold yet.
    WonTheFirstPlaceWithTheGreenCreatureOutOfTheLineUp();
    const LocationConfig& second = Required(progression.Content().standardLocations.secondLocation);
    encounter = std::make_shared<Encounter>(&second, level, 0);
    ASSERT_TRUE(progression.progression->ftueProgression->SlotThirdUnit());
    ASSERT_GT(progression.progression->ftueProgression->ShowNextLocationMarkerTutorial(), 0);
    menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 960});
    Open();

    ASSERT_TRUE(menu->IsShowingTutorial());
    BasicPopupContainer& lesson = Required(menu->GetCurrentTutorial());
    EXPECT_EQ(Required(lesson.GetCurrentTutorial()).Name(), "meta_tutorial_pre_game_slot_third_unit");
    const TutorialVignette& spotlight = Required(Required(Required(lesson.GetTutorialPopup()).Spotlight()).Vignette());
    ASSERT_FALSE(spotlight.locators.empty());
    const Node& hole = Required(spotlight.locators.front().Get()).GetNode();
    const Vector2 holeCentre = engine::WorldRectOf(Required(hole.FindRect())).Center();
    const Vector2 slotCentre = engine::WorldRectOf(SlotOf(UnitElement::GREEN).GetNode().GetRect()).Center();
    EXPECT_LT(glm::distance(holeCentre, slotCentre), 2.0f) << "the spotlight stands on the empty green place";
    const Node& ring = Part("PlayHighlight");
    EXPECT_FALSE(Required(Part("PlayButton").GetComponent<engine::Button>()).IsInteractable());
    EXPECT_FALSE(ring.IsActiveInHierarchy()) << "no ring around a Play that waits for the line-up";

    // Once it has come in, the hand points down at the place from the gap above it, over none of the screen's words
    // (the rewards' figures above, the cards' beside).
    StepSeconds(1);
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    const std::vector<TutorialPopupArrow*> hands =
        Required(lesson.GetTutorialPopup()).GetNode().GetComponentsInChildren<TutorialPopupArrow>();
    ASSERT_EQ(hands.size(), 1u);
    const Rect hand = ScreenRectOf(hands.front()->GetNode(), camera);
    const Rect place = ScreenRectOf(SlotOf(UnitElement::GREEN).GetNode(), camera);
    EXPECT_NEAR(hand.Center().x, place.Center().x, 2.0f);
    // The screen's y runs upwards.
    EXPECT_GE(hand.y, place.Max().y - place.height / 4) << "the hand's tip is at the place's top";
    int words = 0;
    for (const engine::Label* label : menu->GetNode().GetComponentsInChildren<engine::Label>()) {
        if (label->GetNode().IsActiveInHierarchy() && !label->Text().empty()) {
            ++words;
            EXPECT_FALSE(hand.Overlaps(ScreenRectOf(label->GetNode(), camera))) << label->Text();
        }
    }
    EXPECT_GT(words, 5);

    // The player taps the place in the light, as the lesson asks, at the size of a phone: the tap reaches it and
    // ends the lesson.
    TestInput::Click(ScreenRectOf(SlotOf(UnitElement::GREEN).plusButton->GetNode(), camera).Center());
    StepSeconds(0.5f);
    const BasicPopupContainer* after = menu->GetCurrentTutorial();
    EXPECT_FALSE(menu->IsShowingTutorial() && after != nullptr &&
                 Required(after->GetCurrentTutorial()).Name() == "meta_tutorial_pre_game_slot_third_unit");
    ASSERT_TRUE(Selector().IsBlocking()) << "the picker is open";
    // Opened while the lesson stood, the picker brings its own lesson.
    ASSERT_TRUE(menu->IsShowingTutorial());
    EXPECT_EQ(Required(Required(menu->GetCurrentTutorial()).GetCurrentTutorial()).Name(),
              "meta_tutorial_pre_game_select_unit");
    ASSERT_EQ(PickerCards().size(), 1u);
    TapCard(*PickerCards().front());
    StepSeconds(1);
    EXPECT_TRUE(Required(Part("PlayButton").GetComponent<engine::Button>()).IsInteractable());
    EXPECT_TRUE(ring.IsActiveInHierarchy()) << "Play is the way on now";
}

// The picker that the third creature's lesson opens asks the player to pick the strongest creature: its light stands
// on the first card, where the picker puts the strongest, a hand points at it, and the tap on the card goes through
// to it, on a phone and on a tablet. A player who found a second green creature meanwhile sees two cards.
class PreGameMenuPickersLessonTest : public PreGameMenuTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    /// The second place's pre-game screen at the screen's size, its green place tapped as the third creature's lesson
    /// asks, by a player who won the first place and owns these green creatures more.
    void TapTheEmptyGreenPlace(std::initializer_list<std::string_view> greenCreatures) {
        WonTheFirstPlaceWithTheGreenCreatureOutOfTheLineUp();
        Own(greenCreatures);
        const LocationConfig& second = Required(progression.Content().standardLocations.secondLocation);
        encounter = std::make_shared<Encounter>(&second, level, 0);
        ASSERT_TRUE(progression.progression->ftueProgression->SlotThirdUnit());
        const ScreenSize screen = GetParam();
        menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize(
            {static_cast<float>(screen.width), static_cast<float>(screen.height)});
        Open();
        StepSeconds(1);
        TestInput::Click(ScreenRectOf(SlotOf(UnitElement::GREEN).plusButton->GetNode(), Camera()).Center());
        StepSeconds(1);
        ASSERT_TRUE(Selector().IsBlocking()) << "the picker is open";
        ASSERT_TRUE(menu->IsShowingTutorial());
        ASSERT_EQ(Required(Required(menu->GetCurrentTutorial()).GetCurrentTutorial()).Name(),
                  "meta_tutorial_pre_game_select_unit");
    }

    const engine::Camera& Camera() const { return Required(menus->Menus().menuCanvas.uiCamera.Get()); }

    /// The lesson's bubbles leave the picker's title to be read.
    void ExpectTheBubbleClearOfThePickersTitle(const BasicPopupContainer& lesson, const engine::Camera& camera) {
        const std::string title = LocalizationUtil::GetString("term:ui/unit_select_title");
        const engine::Label* heading = nullptr;
        for (const engine::Label* label :
             Selector().GetUnitSelectMenu().GetNode().GetComponentsInChildren<engine::Label>()) {
            heading = label->Text() == title ? label : heading;
        }
        const Rect headingRect = ScreenRectOf(Required(heading).GetNode(), camera);
        for (const TutorialPopupPopup* bubble : Required(lesson.GetTutorialPopup()).Popups()) {
            EXPECT_FALSE(ScreenRectOf(bubble->GetNode(), camera).Overlaps(headingRect))
                << "the bubble stands clear of the picker's title";
        }
    }
};

TEST_P(PreGameMenuPickersLessonTest, LightsTheCreatureItAsksForAndTakesTheTapOnIt) {
    ASSERT_NO_FATAL_FAILURE(TapTheEmptyGreenPlace({"unit_greenman"}));
    const engine::Camera& camera = Camera();
    const BasicPopupContainer& lesson = Required(menu->GetCurrentTutorial());
    ASSERT_EQ(PickerCards().size(), 2u);
    const UnitCard& card = *PickerCards().front();
    const UnitTypeConfig* strongest = card.GetUnit();
    const Rect cardRect = ScreenRectOf(card.GetNode(), camera);

    const TutorialVignette& spotlight = Required(Required(Required(lesson.GetTutorialPopup()).Spotlight()).Vignette());
    ASSERT_FALSE(spotlight.locators.empty()) << "the lesson lights the card";
    const Rect light = ScreenRectOf(Required(spotlight.locators.front().Get()).GetNode(), camera);
    EXPECT_LT(glm::distance(light.Center(), cardRect.Center()), cardRect.height / 8) << "the light stands on the card";
    EXPECT_GE(light.width, cardRect.width * 0.9f);
    EXPECT_GE(light.height, cardRect.height * 0.9f);
    const std::vector<TutorialPopupArrow*> hands =
        Required(lesson.GetTutorialPopup()).GetNode().GetComponentsInChildren<TutorialPopupArrow>();
    ASSERT_EQ(hands.size(), 1u);
    const Rect hand = ScreenRectOf(hands.front()->GetNode(), camera);
    EXPECT_NEAR(hand.Center().x, cardRect.Center().x, 2.0f);
    EXPECT_FALSE(hand.Overlaps(cardRect)) << "the hand points at the card from above it";
    ExpectTheBubbleClearOfThePickersTitle(lesson, camera);

    TestInput::Click(cardRect.Center());
    StepSeconds(1);
    EXPECT_FALSE(Selector().IsBlocking()) << "the tap picked the creature";
    EXPECT_EQ(Required(SlotOf(UnitElement::GREEN).GetUnitCard()).GetUnit(), strongest);
    EXPECT_FALSE(menu->IsShowingTutorial());
    EXPECT_TRUE(Required(Part("PlayButton").GetComponent<engine::Button>()).IsInteractable());
}

// A player who owns every green creature of the first worlds fills the picker's two rows, the tallest it stands.
TEST_P(PreGameMenuPickersLessonTest, LeavesThePickersTitleClearWhenBothRowsAreFull) {
    ASSERT_NO_FATAL_FAILURE(
        TapTheEmptyGreenPlace({"unit_greenman", "unit_huldra", "unit_greendragon", "unit_linsworm"}));
    ASSERT_GT(PickerCards().size(), 4u) << "the picker's second row holds a card";
    ExpectTheBubbleClearOfThePickersTitle(Required(menu->GetCurrentTutorial()), Camera());
}

INSTANTIATE_TEST_SUITE_P(Screens, PreGameMenuPickersLessonTest, ::testing::ValuesIn(kScreenSizes),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

TEST_F(PreGameMenuTest, AutoPickPutsTheStrongestOwnedCreatureOfEachColourInItsSlot) {
    Own({"unit_bear", "unit_goldenboar", "unit_landwight", "unit_greenman", "unit_beaver_warrior"});
    encounter->hasAutoPick = true;
    Open();

    Tap("AutoPick");
    Step();

    // The stronger of each colour's two, as the cards show the power, and the only purple one.
    const auto stronger = [&](std::string_view a, std::string_view b) {
        return Power(Unit(a)) >= Power(Unit(b)) ? Unit(a) : Unit(b);
    };
    EXPECT_EQ(
        encounter->playerUnitTypes,
        (std::vector<const UnitTypeConfig*>{stronger("unit_bear", "unit_goldenboar"),
                                            stronger("unit_landwight", "unit_greenman"), Unit("unit_beaver_warrior")}));
}

TEST_F(PreGameMenuTest, TheTeamPowerShownIsTheOneHandedOnAndCountsTheHerosOwnStats) {
    OwnLineup();
    // Red, which the level leaves out, still adds to the hero through its best contributor.
    Own({"unit_nisse"});
    Open();
    ASSERT_NE(menu->GetLineupHeader(), nullptr);
    const int shown = std::stoi(Required(menu->GetLineupHeader()->teamPowerText.Get()).Text());

    // What the post-game and the samples count for the line-up is the figure that the screen showed.
    const UserProgressionData& player = progression.Player();
    EXPECT_EQ(PreGameMenuUnitSelector::TeamPowerOf(*encounter, Selector().GetPlayerUnits(),
                                                   Selector().GetPlayerUnitsForHeroStatContribution(), player,
                                                   progression.Content()),
              shown);
    // The line-up's gear and buffs alone leave out the hero's own stats at its level.
    std::vector<UnitConfig> lineup;
    for (const UnitTypeConfig* unit : Selector().GetPlayerUnits()) {
        std::optional<UnitConfig> config =
            UnitConfigFactory::CreateFromProgression(unit, player, progression.Content(), encounter.get(), true);
        ASSERT_TRUE(config.has_value());
        lineup.push_back(std::move(*config));
    }
    EXPECT_LT(UnitCalculator::GetLineupPowerWithEquipmentAndGlobalBuffs(
                  lineup, player.items.GetTotalHeroGearLevel(false), TimeManager::ServerTimeUtc(),
                  progression.Content(), player),
              shown);

    Tap("PlayButton");
    StepSeconds(PreGameMenu::kHandOverDelaySeconds + 0.1f);
    ASSERT_NE(startedEncounter, nullptr);
    EXPECT_EQ(startedEncounter->playerTeamPower, shown);
}

TEST_F(PreGameMenuTest, PlayStartsTheEncounterOnceAndHandsItToTheOpener) {
    OwnLineup();
    Open();
    const int energyBefore = progression.Player().energy.GetCurrentEnergy(TimeManager::CurrentClientTimeUtc());

    Tap("PlayButton");
    EXPECT_TRUE(menu->WaitingForPlay());
    EXPECT_FALSE(Required(Part("PlayButton").GetComponent<engine::Button>()).IsInteractable());
    menu->OnPlay();
    EXPECT_EQ(plays, 0) << "the hand-over waits for the press to be seen";
    StepSeconds(PreGameMenu::kHandOverDelaySeconds + 0.1f);

    EXPECT_EQ(plays, 1) << "a second press, as the navigation bots make it, sends no second start";
    ASSERT_NE(startContext, nullptr);
    EXPECT_EQ(startedEncounter, encounter);
    EXPECT_EQ(startedEncounter->playerUnitTypes, Selector().GetPlayerUnits()) << "the battle plays the line-up shown";
    EXPECT_EQ(startedEncounter->playerTeamPower, Selector().GetTeamPower());
    EXPECT_FALSE(startedEncounter->skipIntro) << "only a retry from the level-failed screen skips the intro";
    EXPECT_FALSE(menu->WaitingForPlay());
    EXPECT_TRUE(menu->IsClosing());
    EXPECT_EQ(progression.Player().energy.GetCurrentEnergy(TimeManager::CurrentClientTimeUtc()),
              energyBefore - encounter->totalEnergyCost);
    EXPECT_EQ(backs, 0);
}

TEST_F(PreGameMenuTest, AStartThatTheBackEndRefusesLeavesTheScreenOpenTheEnergyUnspentAndPlayAgain) {
    OwnLineup();
    // A boss whose health carries over is started by the server, which may refuse.
    encounter->persistedEnemyHp = true;
    progression.services.backEnd.SetFailure("START_LOCATION_3", "NOT_ALLOWED");
    TestLog::AllowErrors("NOT_ALLOWED");
    Open();
    const int energyBefore = progression.Player().energy.GetCurrentEnergy(TimeManager::CurrentClientTimeUtc());

    Tap("PlayButton");
    ASSERT_TRUE(progression.services.Run([&] { return !menu->WaitingForPlay(); }));
    StepSeconds(0.5f);

    EXPECT_EQ(plays, 0);
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_EQ(progression.Player().energy.GetCurrentEnergy(TimeManager::CurrentClientTimeUtc()), energyBefore);
    EXPECT_TRUE(Required(Part("PlayButton").GetComponent<engine::Button>()).IsInteractable());
    const MessagePopup* told = menus->Menus().GetMessagePopup(false);
    ASSERT_NE(told, nullptr);
    EXPECT_TRUE(told->IsOpen()) << "the refusal is told, else Play seems to do nothing";
    EXPECT_EQ(told->Text(), LocalizationUtil::GetString("term:ui/pre_game_start_refused"));

    progression.services.backEnd.ClearFailure("START_LOCATION_3");
    Tap("PlayButton");
    ASSERT_TRUE(progression.services.Run([&] { return plays > 0; }));
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(progression.Player().energy.GetCurrentEnergy(TimeManager::CurrentClientTimeUtc()),
              energyBefore - encounter->totalEnergyCost);
}

// A battle that takes no energy is refused without a word of energy given back.
TEST_F(PreGameMenuTest, ARefusedStartOfABattleWithoutEnergyIsToldWithoutEnergyGivenBack) {
    OwnLineup();
    encounter->persistedEnemyHp = true;
    encounter->totalEnergyCost = 0;
    encounter->energyItem = nullptr;
    progression.services.backEnd.SetFailure("START_LOCATION_3", "NOT_ALLOWED");
    TestLog::AllowErrors("NOT_ALLOWED");
    Open();

    Tap("PlayButton");
    ASSERT_TRUE(progression.services.Run([&] { return !menu->WaitingForPlay(); }));
    StepSeconds(0.5f);

    const MessagePopup* told = menus->Menus().GetMessagePopup(false);
    ASSERT_TRUE(told != nullptr && told->IsOpen());
    EXPECT_EQ(told->Text(), "This battle could not be started.");
}

TEST_F(PreGameMenuTest, WithoutEnergyPlayCannotBePaidAndStartsNothing) {
    encounter->totalEnergyCost = progression.Player().energy.GetCurrentEnergy(TimeManager::CurrentClientTimeUtc()) + 1;
    Open();

    Tap("PlayButton");
    StepSeconds(1);

    EXPECT_EQ(plays, 0);
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_FALSE(menu->WaitingForPlay());
}

TEST_F(PreGameMenuTest, TheBackKeyLeavesOnlyOnceTheOpeningIsSafe) {
    menu->Show(encounter, {}, [this] { ++backs; }, {}, false, false);
    Step();
    TestInput::PressKey(engine::KeyCode::Escape);
    Step();
    EXPECT_EQ(backs, 0) << "within the close protection the key is swallowed";
    EXPECT_TRUE(menu->IsOpen());

    StepSeconds(PreGameMenu::kCloseProtectionSeconds);
    TestInput::PressKey(engine::KeyCode::Escape);
    StepSeconds(1);
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(menu->IsOpen());
}

TEST_F(PreGameMenuTest, QuestToastsQueuedDuringTheBattleWaitUntilTheScreenHasGone) {
    MenuSystems& registry = menus->Menus();
    QuestNotifications toasts;
    toasts.Init(registry.viewSemaphore, registry, progression.Player().quests, progression.Player().questsDataView);
    InitToasts();
    auto quest = std::make_shared<QuestInstanceConfig>();
    quest->config = progression.Content().GetQuest("quest_daily_play");
    ASSERT_NE(quest->config, nullptr);
    quest->questId = quest->config->id;
    quest->questConfigId = quest->config->id;
    toasts.QueueTestNotification(quest, *quest->config->objectives.front(), QuestNotificationType::Progress);
    OwnLineup();
    Open();

    toasts.TryShowNotifications();
    EXPECT_TRUE(toasts.ActiveNotifications().empty()) << "a toast stood over the pre-game screen";
    EXPECT_EQ(toasts.Queue().size(), 1u);

    menu->Back();
    StepSeconds(1);
    ASSERT_FALSE(menu->IsOpen());
    toasts.TryShowNotifications();
    EXPECT_TRUE(toasts.Queue().empty());
    EXPECT_EQ(toasts.ActiveNotifications().size(), 1u);
}

TEST_F(PreGameMenuTest, OpeningTheSameLocationAgainWhileUpIsIgnoredAndKeepsItsRoads) {
    Open();
    auto again = std::make_shared<Encounter>(encounter->location, level, 0);
    menu->Show(again, [this](auto, auto) { plays += 10; }, {}, {}, false, false);

    EXPECT_EQ(menu->GetEncounter(), encounter);
    Tap("PlayButton");
    StepSeconds(1);
    EXPECT_EQ(plays, 1) << "the screen on show keeps the first opening's play road";
}

TEST_F(PreGameMenuTest, AnArenaBattleWhoseEventIsGoneIsRefusedWithTheReason) {
    encounter->bossArenaEncounter = std::make_shared<BossArenaEncounter>();
    encounter->liveEventId = "festival_that_ended";
    Open();

    Tap("PlayButton");
    StepSeconds(1);

    EXPECT_EQ(plays, 0);
    EXPECT_FALSE(menu->WaitingForPlay());
    EXPECT_TRUE(menu->IsOpen());
    const MessagePopup* popup = menus->Menus().GetMessagePopup(false);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsOpen());
}

// A line-up card marks what its creature may get with its red dot at its top right: the slot's switch mark stands
// clear of it.
TEST_F(PreGameMenuTest, ALineUpCardsSwitchMarkStandsClearOfItsRedDot) {
    OwnLineup();
    Own({"unit_goldenboar"});  // a second yellow creature, for which the bear's card may be switched
    Open();

    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    UnitSlot& yellow = SlotOf(UnitElement::YELLOW);
    const Node& mark = Required(yellow.GetNode().FindDescendant("Switch"));
    ASSERT_TRUE(mark.IsActiveInHierarchy()) << "a unit that may be switched";
    const Node& dot = Required(Required(yellow.unitLocator.Get()).FindDescendant("RedDot"));
    EXPECT_FALSE(ScreenRectOf(mark, camera).Overlaps(ScreenRectOf(dot, camera)));
}

// The boss arena's crest has no picture of its own: the boss's portrait stands in it, over the boss's power.
TEST_F(PreGameMenuTest, ABossArenaFightShowsTheBossesPortraitInItsCrest) {
    const LocationConfig& arena = Required(progression.Content().standardLocations.bossEvent);
    ASSERT_EQ(arena.type, LocationType::BossArena);
    level = &Required(engine::Assets::Load<Level>("content/levels/boss_arena_1.json"));
    ASSERT_TRUE(level->festivalBossIconBlueprintReference.HasGuid()) << "the boss has a portrait";
    encounter = std::make_shared<Encounter>(&arena, level, 0);
    encounter->rarity = Rarity::Epic;
    encounter->enemyMaxHp = 1000;
    encounter->enemyStartHp = 600;
    encounter->bossArenaEncounter = std::make_shared<BossArenaEncounter>();
    encounter->bossArenaEncounter->battleConfig = std::make_shared<BossArenaBattleConfig>();
    Open();

    const Node& crest = Part("BossArenaCrest");
    ASSERT_TRUE(crest.IsActiveInHierarchy());
    const Node& portrait = Part("Portrait");
    EXPECT_TRUE(portrait.IsActiveInHierarchy());
    EXPECT_EQ(portrait.ChildCount(), 1) << "the boss's portrait";

    // A campaign fight after it shows no boss's crest.
    encounter =
        std::make_shared<Encounter>(progression.Content().standardLocations.firstLocation,
                                    &Required(engine::Assets::Load<Level>("content/levels/world1_ms_0010_1.json")), 0);
    Open();
    Step();
    EXPECT_TRUE(!crest.IsActiveInHierarchy() || crest.ChildCount() == 0);
}

TEST_F(PreGameMenuTest, ABountyEventsVillainOfALaneThePlayerHasNotOpenedShowsWithoutComplaint) {
    EncounterABountyEventsVillain();
    ASSERT_EQ(progression.Player().bounties.GetBounty("bounty_rare", false), nullptr);

    // An error logged for the missing lane fails the test.
    Open();

    EXPECT_TRUE(menu->IsOpen());
}

// An emptied block that stayed shown would take a gap of the sheet's column; a few of them pushed play off its foot.
TEST_F(PreGameMenuTest, AModesBlockGoesWhenTheNextEncounterIsOfAnotherMode) {
    const std::shared_ptr<Encounter> campaign = encounter;
    EncounterABountyEventsVillain();
    Open();
    ASSERT_TRUE(Part("BountyContent").IsActive());

    encounter = campaign;
    Open();

    EXPECT_TRUE(menu->IsOpen());
    EXPECT_FALSE(Part("BountyContent").IsActive());
}

TEST_F(PreGameMenuTest, MissingPlayPassesAreOfferedInThePurchasePopupAndNoneMissingOffersNothing) {
    const std::shared_ptr<const Product> passes = progression.Content().standardProducts.heroChallengePlayPass;
    ASSERT_NE(passes, nullptr);
    Open();

    menu->OnShowBuyHeroChallengePlayPasses(0);
    EXPECT_FALSE(MenuSystems::IsMenuOpen(menus->Menus().GetPurchasePopup(false)));

    menu->OnShowBuyHeroChallengePlayPasses(3);
    Step();
    const PurchasePopup* popup = menus->Menus().GetPurchasePopup(false);
    ASSERT_TRUE(MenuSystems::IsMenuOpen(popup)) << "the passes are offered";
    EXPECT_EQ(popup->GetProduct(), passes);
    EXPECT_FALSE(menu->CanSwipe()) << "the offer holds the screen";
    EXPECT_TRUE(menu->IsOpen());
}

TEST_F(PreGameMenuTest, ControlAndPlayStartsTheBattleAsUsualWithoutCheats) {
    Open();
    ASSERT_FALSE(progression.Test().settings.IsCheatMode());

    engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::LeftControl, .down = true});
    Step();
    Tap("PlayButton");
    StepSeconds(1);
    engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::LeftControl, .down = false});
    Step();

    EXPECT_EQ(plays, 1) << "the developer's instant win needs a developer build with cheats on";
}

TEST_F(PreGameMenuTest, TheArrowKeysOfAPlayerLeaveTheLevelAsItIs) {
    Open();
    ASSERT_FALSE(progression.Test().settings.IsCheatMode());
    const LocationConfig* shown = encounter->location;
    ASSERT_NE(shown->GetNextMainStoryLocation(), nullptr);

    engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::RightArrow, .down = true});
    Step();
    engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::RightArrow, .down = false});
    Step();

    EXPECT_EQ(encounter->location, shown) << "stepping through the levels is a developer's shortcut";
}

TEST_F(PreGameMenuTest, TheFirstPlaceIsFreeUntilWonAndTheDevelopersStepToTheNextPlaceCostsThatPlacesEnergy) {
    encounter = EncounterUtil::CreateCampaignEncounterFromProgress(*encounter->location, progression.Player());
    EXPECT_EQ(encounter->totalEnergyCost, 0) << "the game's first battle, as the back end starts it";
    Open();
    const LocationConfig& next = Required(encounter->location->GetNextMainStoryLocation());
    ASSERT_GE(next.GetEnergyCost(0), 1);

    menu->NextLevel();
    ASSERT_EQ(encounter->location, &next);
    EXPECT_EQ(encounter->totalEnergyCost, next.GetEnergyCost(0));
    const Node& price = Required(Part("PlayButton").FindDescendant("Cost"));
    EXPECT_TRUE(price.IsActiveInHierarchy());
    EXPECT_EQ(Required(price.GetComponent<engine::Label>()).Text(), std::to_string(next.GetEnergyCost(0)));
}

TEST_F(PreGameMenuTest, EquippingAnotherSunSpellChangesTheEncountersSpellsAndTheLineup) {
    OwnLineup();
    UnlockHeroSpells();
    const ItemConfig* light = progression.Content().GetItem("item_spell_blindinglight");
    Open();

    PregameSelectHeroSpellButtons& spells = menu->GetHeroSpellButtons();
    ASSERT_TRUE(spells.GetNode().IsActive()) << "the spells are unlocked";
    ASSERT_NE(spells.CurrentSunSpell(), nullptr);
    ASSERT_NE(spells.CurrentSunSpell(), light);
    EXPECT_TRUE(spells.sunSpellButton->GetNode().IsActive());

    spells.HandleOnEquippableSpellbookItemTapped(light);
    Step();

    EXPECT_EQ(spells.CurrentSunSpell(), light);
    ASSERT_FALSE(encounter->playerHeroSpells.empty());
    EXPECT_EQ(encounter->playerHeroSpells.front().spellItem, light) << "Sun first";
    EXPECT_EQ(progression.progression->unitProgression->GetSpellInLineup(SpellSlotType::Sun, "Campaign"), light);
    EXPECT_EQ(Required(spells.sunSpellButton->spellName.Get()).Text(), light->GetDisplayName());
}

TEST_F(PreGameMenuTest, TappingASpellButtonOpensTheSpellbookWhereAnotherSpellIsEquippedForTheBattle) {
    OwnLineup();
    UnlockHeroSpells();
    const ItemConfig* light = progression.Content().GetItem("item_spell_blindinglight");
    Open();
    PregameSelectHeroSpellButtons& spells = menu->GetHeroSpellButtons();
    const ItemConfig* before = spells.CurrentSunSpell();
    ASSERT_NE(before, nullptr);
    ASSERT_NE(before, light);
    const Node& icon = Part(*menu, "SunIcon").GetChild(0);
    const float shownScale = icon.WorldScale().x;

    // A press on the icon, which takes taps as the button does and shrinks while it is held.
    engine::Button& iconButton = Required(icon.GetComponent<engine::Button>());
    engine::PointerEvent press;
    iconButton.OnPointerDown(press);
    StepSeconds(0.3f);
    iconButton.OnPointerUp(press);
    StepSeconds(0.3f);
    Tap("SunSpell");

    SpellSlotEquipAndCraftView& view = Required(menus->Menus().GetSpellSlotEquipAndCraftView(false));
    ASSERT_TRUE(view.IsOpen());
    EXPECT_EQ(view.SelectedSlot(), 0) << "the Sun tab";
    EXPECT_EQ(view.SpellBookItems().size(), progression.Content().GetAllSpellsOf(SpellSlotType::Sun).size());
    const HeroSpellbookItem& equipped = Required(view.FindItem(before));
    EXPECT_TRUE(equipped.IsEquipped());
    EXPECT_FALSE(equipped.CanEquip()) << "the spell of the line-up is equipped already";
    HeroSpellbookItem& other = Required(view.FindItem(light));
    ASSERT_TRUE(other.EquipButtonShown());
    ASSERT_TRUE(other.CanEquip());

    other.equipButton->onClick();
    StepSeconds(1);

    EXPECT_FALSE(view.IsOpen()) << "equipping closes the spellbook";
    EXPECT_EQ(spells.CurrentSunSpell(), light);
    EXPECT_EQ(Required(spells.sunSpellButton->spellName.Get()).Text(), light->GetDisplayName());
    EXPECT_FLOAT_EQ(icon.WorldScale().x, shownScale) << "the pressed icon is as large as before";
    Tap("PlayButton");
    ASSERT_TRUE(progression.services.Run([&] { return plays > 0; }));
    ASSERT_NE(startedEncounter, nullptr);
    ASSERT_FALSE(startedEncounter->playerHeroSpells.empty());
    EXPECT_EQ(startedEncounter->playerHeroSpells.front().spellItem, light) << "the battle gets the Sun spell";
}

TEST_F(PreGameMenuTest, TheSpellbookOpenedWithoutAnEncounterEquipsNothing) {
    UserProgressionData& player = progression.Player();
    const LocationConfig& unlock = Required(progression.Content().standardLocations.heroSpellsUnlockLocation);
    LocationProgressionData& unlocked = player.locations.GetOrCreateLocationProgress(unlock.id);
    unlocked.Start(unlock, TimeManager::CurrentClientTimeUtc(), false);
    unlocked.SetCompleted(0);
    player.heroSpells.TryUnlockNewSpells();
    const ItemConfig* moon = progression.Content().GetItem("item_spell_moonshield");
    SpellSlotEquipAndCraftView& view = Required(menus->Menus().GetSpellSlotEquipAndCraftView());

    view.Show(moon);
    StepSeconds(0.5f);

    ASSERT_TRUE(view.IsOpen());
    EXPECT_EQ(view.SelectedSlot(), 1) << "a Moon spell opens the Moon tab";
    ASSERT_FALSE(view.SpellBookItems().empty());
    for (const HeroSpellbookItem* item : view.SpellBookItems()) {
        EXPECT_FALSE(item->EquipButtonShown());
        EXPECT_FALSE(item->IsEquipped());
    }
    EXPECT_NE(view.FindItem(moon), nullptr);

    view.tabbedItemListView->Tabs().tabButtons[2]->SetOn(true);
    Step();
    EXPECT_EQ(view.SelectedSlot(), 2);
    std::vector<const ItemConfig*> materials;
    progression.Content().GetSpellMaterialItems(materials);
    EXPECT_EQ(view.InventoryItemIcons().size(), materials.size());

    engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::Escape, .down = true});
    Step();
    engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::Escape, .down = false});
    StepSeconds(1);
    EXPECT_FALSE(view.IsOpen()) << "the sheet slides away";
    EXPECT_TRUE(view.SpellBookItems().empty());
}

TEST_F(PreGameMenuTest, TheRaidRestartOfferNamesTheRaidsOfARestartPeriod) {
    Open();
    for (const int raids : {3, 5}) {
        SCOPED_TRACE(raids);
        progression.Content().raid.numRaidsPerRestart = raids;
        menu->OnShowResetRaidButton();
        Step();

        ASSERT_TRUE(Part("ResetPopup").IsActive());
        EXPECT_NE(TextOf("ResetText").find(std::to_string(raids)), std::string::npos) << TextOf("ResetText");
    }
}

TEST_F(PreGameMenuTest, TheOfferOfMoreAttemptsDrawsOverTheLineUpsModels) {
    OwnLineup();
    Open();
    menu->OnShowResetRaidButton();
    Step();
    ASSERT_TRUE(Part("ResetPopup").IsActive());

    // The models of the line-up's cards draw after the screen's canvas; the offer, which stands over the cards'
    // lower half, must draw after them.
    const engine::Canvas& offer = Required(Part("ResetPopup").GetComponent<engine::Canvas>());
    const std::vector<engine::Renderer*> models =
        Required(SlotOf(UnitElement::YELLOW).GetUnitCard()).GetNode().GetComponentsInChildren<engine::Renderer>();
    ASSERT_FALSE(models.empty());
    for (const engine::Renderer* model : models) {
        EXPECT_EQ(offer.sortingLayer.Rank(), model->sortingLayer.Rank());
        EXPECT_GT(offer.sortingOrder, model->sortingOrder);
    }
}

// A location won on both its encounters shows its raids under play, with the spells and the header above: the row
// and its buttons stand on the screen at both sizes.
TEST_F(PreGameMenuTest, TheRaidRowStandsOnTheScreenUnderPlayAtBothSizes) {
    OwnLineup();
    UnlockHeroSpells();
    const GameConfig& content = progression.Content();
    progression.Content().locks->heroicUnlock = {};
    LocationsProgressionData& locations = progression.Player().locations;
    locations.CompleteEncounter(encounter->location, LiveEventType::Unknown, 0);
    locations.CompleteEncounter(encounter->location, LiveEventType::Unknown, 1);
    progression.Player().items.AddItem(content.standardItems.raidTicketItem, 5);

    for (const auto [width, height] : kScreenSizes) {
        const Vector2 size(static_cast<float>(width), static_cast<float>(height));
        SCOPED_TRACE(size.y);
        menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize(size);
        Open();
        ASSERT_TRUE(Part("RaidGroup").IsActiveInHierarchy());
        ASSERT_TRUE(Part("PlayButton").IsActiveInHierarchy());
        const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
        const Rect screen = ScreenRectOf(menus->SafeCanvas(), camera);
        for (const char* name : {"SunSpell", "PlayButton", "RaidButton", "NumRaids"}) {
            const Rect part = ScreenRectOf(Part(name), camera);
            EXPECT_GE(part.y, screen.y) << name;
            EXPECT_LE(part.Max().y, screen.Max().y) << name;
        }
        EXPECT_FALSE(ScreenRectOf(Part("PlayButton"), camera).Overlaps(ScreenRectOf(Part("RaidButton"), camera)));
        menu->Close();
        Step();
    }
}

// A sheet opens with every row above play whole in the list's view or wholly below it: a place won on its harder
// encounter, whose raid bar stands under play, cut its hero's spells in half under play at both sizes, their names
// with them. The crest stands smaller instead, and the rest of a sheet taller still scrolls, as before.
TEST_F(PreGameMenuTest, ASheetOpensWithNoRowCutByPlayAtBothSizes) {
    OwnLineup();
    UnlockHeroSpells();
    const GameConfig& content = progression.Content();
    progression.Content().locks->heroicUnlock = {};
    progression.Player().items.AddItem(content.standardItems.raidTicketItem, 5);
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    for (const bool raided : {false, true}) {
        if (raided) {
            LocationsProgressionData& locations = progression.Player().locations;
            locations.CompleteEncounter(encounter->location, LiveEventType::Unknown, 0);
            locations.CompleteEncounter(encounter->location, LiveEventType::Unknown, 1);
        }
        for (const auto [width, height] : kScreenSizes) {
            SCOPED_TRACE(fmt::format("{}x{}{}", width, height, raided ? " with its raid bar" : ""));
            menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize(
                Vector2(static_cast<float>(width), static_cast<float>(height)));
            Open();
            ASSERT_EQ(Part("RaidGroup").IsActiveInHierarchy(), raided);
            // The heroic harbour's rewards, its heroic switch and its spells ran some rows taller than this place's:
            // the collection's lock stands in for them.
            Part("CollectionLock").SetActive(true);
            StepSeconds(0.5f);
            engine::ScrollView& scroll = Required(Part("ContentScroll").GetComponent<engine::ScrollView>());
            const Rect view = ScreenRectOf(scroll.Viewport().GetNode(), camera);
            const Node& rows = scroll.Content().GetNode();
            for (int index = 0; index < rows.ChildCount(); ++index) {
                const Node& row = rows.GetChild(index);
                if (!row.IsActiveInHierarchy() || row.FindRect() == nullptr || row.GetRect().LocalRect().height <= 0) {
                    continue;
                }
                const Rect shown = ScreenRectOf(row, camera);
                const bool whole = shown.y >= view.y - 1 && shown.Max().y <= view.Max().y + 1;
                const bool below = shown.y >= view.Max().y - 1 || shown.Max().y <= view.y + 1;
                EXPECT_TRUE(whole || below) << row.Name() << " stands from " << shown.y << " to " << shown.Max().y
                                            << " in a view from " << view.y << " to " << view.Max().y;
            }
            const Rect spell = ScreenRectOf(Part("SunSpell"), camera);
            EXPECT_FALSE(spell.Overlaps(ScreenRectOf(Part("PlayGroup"), camera)));
            // The spell takes a tap at its top and at its foot, where play stood over it.
            for (const float y : {spell.y + 4, spell.Max().y - 4}) {
                const std::vector<engine::UiHit> hits = engine::Canvas::Raycast(Vector2(spell.Center().x, y));
                ASSERT_FALSE(hits.empty());
                ASSERT_NE(hits.front().graphic, nullptr);
                const Node* hit = &hits.front().graphic->GetNode();
                while (hit != nullptr && hit != &Part("SunSpell")) {
                    hit = hit->Parent();
                }
                EXPECT_NE(hit, nullptr) << "the tap at " << y << " reaches " << hits.front().graphic->GetNode().Name();
            }
            EXPECT_NEAR(scroll.VerticalPosition(), 1, 0.01f) << "the sheet opens at its top";
            Part("CollectionLock").SetActive(false);
            menu->Close();
            StepSeconds(1);
        }
    }
}

// The raid row says what it counts, the raids left in the period, in words, and the raid button carries its price, a
// raid ticket, beside the place's energy, also where that energy is free; the ticket's price reads as the player can
// pay it or not.
TEST_F(PreGameMenuTest, TheRaidRowNamesTheRaidsLeftAndTheRaidButtonItsTicket) {
    OwnLineup();
    const GameConfig& content = progression.Content();
    progression.Content().locks->heroicUnlock = {};
    LocationsProgressionData& locations = progression.Player().locations;
    locations.CompleteEncounter(encounter->location, LiveEventType::Unknown, 0);
    locations.CompleteEncounter(encounter->location, LiveEventType::Unknown, 1);
    progression.Player().items.AddItem(content.standardItems.raidTicketItem, 3);

    for (const int energy : {encounter->totalEnergyCost, 0}) {
        SCOPED_TRACE(energy);
        encounter->totalEnergyCost = energy;
        Open();
        ASSERT_TRUE(Part("RaidGroup").IsActiveInHierarchy());
        std::vector<std::string> pill;
        for (const engine::Label* label : Part("NumRaids").GetComponentsInChildren<engine::Label>()) {
            pill.push_back(label->Text());
        }
        const std::string raids = std::to_string(content.raid.numRaidsPerRestart);
        EXPECT_THAT(pill, testing::ElementsAre("Raids left", raids + "/" + raids));
        for (const engine::UiImage* image : Part("NumRaids").GetComponentsInChildren<engine::UiImage>()) {
            EXPECT_EQ(&image->GetNode(), &Part("NumRaids")) << "the pill alone: no ticket beside a count of raids";
        }

        const CostButton& raid = Required(Part("RaidButton").GetComponent<CostButton>());
        ASSERT_TRUE(raid.costGroup->IsActiveInHierarchy()) << "the price tag";
        EXPECT_TRUE(Part("RaidTicketIcon").IsActiveInHierarchy());
        EXPECT_EQ(Required(raid.secondaryCostText.Get()).Text(), "1");
        EXPECT_EQ(raid.costImageGroup->IsActiveInHierarchy(), energy > 0) << "the energy, when it costs any";
        menu->Close();
        Step();
    }
}

TEST_F(PreGameMenuTest, AWonLocationIsRaidedToItsLimitItsRestartBoughtAndRaidedAgainByTaps) {
    OwnLineup();
    GameConfig& content = progression.Content();
    content.raid.numRaidsPerRestart = 2;
    ASSERT_NE(content.standardProducts.restartRaidProduct, nullptr);
    // The harder encounters open at once, and the first location is won on both.
    progression.Content().locks->heroicUnlock = {};
    LocationsProgressionData& locations = progression.Player().locations;
    locations.CompleteEncounter(encounter->location, LiveEventType::Unknown, 0);
    locations.CompleteEncounter(encounter->location, LiveEventType::Unknown, 1);
    ItemProgressionData& items = progression.Player().items;
    items.AddItem(content.standardItems.raidTicketItem, 5);
    progression.Player().energy.AddEnergy(100, TimeManager::CurrentClientTimeUtc());
    // The back end keeps the count of raids in the restart period and answers each raid with it.
    std::string firstRaidedOn;
    int serverRaids = 0;
    const auto answerNextRaid = [&] {
        progression.services.backEnd.SetResponseData(
            "RAID_LOCATION_3", R"({"raidState":{"numRaids":)" + std::to_string(serverRaids + 1) +
                                   R"(,"firstRaidedOn":")" + firstRaidedOn + R"(","raidedOnce":true}})");
    };
    Open();
    ASSERT_TRUE(progression.services.Run([&] { return progression.services.gameEvents.IsOnline(); }));
    // Within the raid restart schedule, whose periods are days.
    TimeManager::SetServerTime(TimeManager::CurrentClientTimeUtc(), TimeManager::CurrentClientTimeUtc());
    firstRaidedOn = std::to_string(TimeManager::ServerTimeUtc().ToUnixMilliseconds());
    Step();
    ASSERT_TRUE(Part("RaidGroup").IsActive()) << "a location won on its harder encounter can be raided";
    EXPECT_EQ(TextOf("NumRaidsText"), "2/2");
    EXPECT_FALSE(Part("RaidTimerButton").IsActive());

    // Each raid shows its loot on the raid screen, whose continue opens the pre-game screen again.
    const auto raidByTaps = [&] {
        answerNextRaid();
        const int tickets = items.GetAmountOf(content.standardItems.raidTicketItem);
        Tap("RaidButton");
        ASSERT_TRUE(progression.services.Run([&] { return !menu->WaitingForOnlinePlay(); }));
        ++serverRaids;
        Step();
        EXPECT_EQ(items.GetAmountOf(content.standardItems.raidTicketItem), tickets - 1);
        PostGameMenu* raidScreen = menus->Menus().GetPostGameMenu(false);
        ASSERT_TRUE(raidScreen != nullptr && raidScreen->IsOpen()) << "the loot is shown on the raid screen";
        EXPECT_TRUE(menu->IsClosing());
        ASSERT_TRUE(StepUntil([&] { return raidScreen->SharedContent().IsContinueAvailable(); }, 30));
        raidScreen->Continue();
        StepSeconds(1.3f);
        ASSERT_TRUE(menu->IsOpen()) << "the pre-game screen of the raided location comes back";
    };
    raidByTaps();
    EXPECT_EQ(TextOf("NumRaidsText"), "1/2");
    raidByTaps();
    EXPECT_EQ(TextOf("NumRaidsText"), "0/2");

    // At the limit the raid button offers the restart, and the restart bought gives the raids back.
    ASSERT_TRUE(Part("RaidTimerButton").IsActive()) << "the raids used up offer their restart";
    ASSERT_TRUE(Part("AttemptsResetIn").IsActiveInHierarchy()) << "and say when they come back by themselves";
    EXPECT_FALSE(TextOf("AttemptsResetInTime").empty());
    // The wait stands in a room of its own above play: the list above ends over it, so that the list's foot (the
    // hero's spells) scrolls clear of it, where it was drawn over the list's foot.
    Step();
    {
        const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
        const Rect wait = ScreenRectOf(Part("AttemptsResetIn"), camera);
        // Screen y grows upwards: the foot of the list stands above the top of the wait.
        EXPECT_LE(wait.Max().y, ScreenRectOf(Part("ContentScroll"), camera).y);
        EXPECT_FALSE(wait.Overlaps(ScreenRectOf(Part("PlayButton"), camera)));
    }
    const std::vector<std::string> sentBefore = progression.SentTypes();
    Tap("RaidButton");
    ASSERT_TRUE(Part("ResetPopup").IsActive());
    EXPECT_EQ(progression.SentTypes(), sentBefore) << "no raid is asked for at the limit";
    items.AddItem(content.standardItems.hcItem,
                  content.standardProducts.restartRaidProduct->GetCostForSmallestAmount(1, 0).GetAmount(
                      content.standardItems.hcItem));
    Tap("ResetButton");
    ASSERT_TRUE(progression.services.Run([&] { return !menu->WaitingForOnlinePlay(); }));
    Step();
    EXPECT_FALSE(Part("ResetPopup").IsActive());
    EXPECT_EQ(TextOf("NumRaidsText"), "2/2");
    EXPECT_FALSE(Part("RaidTimerButton").IsActive());
    EXPECT_FALSE(Part("AttemptsResetIn").IsActive());

    serverRaids = 0;
    raidByTaps();
    EXPECT_EQ(TextOf("NumRaidsText"), "1/2");
}

TEST_F(PreGameMenuTest, ARaidWhoseAnswerCannotComeEndsItsWaitWithANotice) {
    OwnLineup();
    // The harder encounters open at once, and the first location is won on both.
    progression.Content().locks->heroicUnlock = {};
    LocationsProgressionData& locations = progression.Player().locations;
    locations.CompleteEncounter(encounter->location, LiveEventType::Unknown, 0);
    locations.CompleteEncounter(encounter->location, LiveEventType::Unknown, 1);
    progression.Player().items.AddItem(progression.Content().standardItems.raidTicketItem, 1);
    progression.Player().energy.AddEnergy(100, TimeManager::CurrentClientTimeUtc());
    Open();
    ASSERT_TRUE(progression.services.Run([&] { return progression.services.gameEvents.IsOnline(); }));
    TimeManager::SetServerTime(TimeManager::CurrentClientTimeUtc(), TimeManager::CurrentClientTimeUtc());
    progression.services.backEnd.AddFaults({TestBackEnd::Fault::Silence});

    Tap("RaidButton");
    ASSERT_TRUE(menu->WaitingForOnlinePlay());
    progression.Test().settings.SetAlwaysReportOffline(true);
    Step();

    EXPECT_FALSE(menu->WaitingForOnlinePlay());
    EXPECT_TRUE(TestLog::Contains("The raid could not reach the server."));
}

TEST_F(PreGameMenuTest, AStartWithoutAnAnswerSaysTheServerCannotBeReachedAndATryWaitsForThatStart) {
    OwnLineup();
    // A boss whose health carries over is started by the server, and this one gets no answer.
    encounter->persistedEnemyHp = true;
    Open();
    ASSERT_TRUE(progression.services.Run([&] { return progression.services.gameEvents.IsOnline(); }));
    progression.services.backEnd.AddFaults({TestBackEnd::Fault::Silence});
    const auto starts = [this] { return std::ranges::count(progression.SentTypes(), "START_LOCATION_3"); };
    const auto energy = [this] {
        return progression.Player().energy.GetCurrentEnergy(TimeManager::CurrentClientTimeUtc());
    };
    MessagePopup& popup = Required(menus->Menus().GetMessagePopup());
    const auto says = [&popup](std::string_view text) {
        const auto labels = popup.GetNode().GetComponentsInChildren<engine::Label>();
        return std::ranges::any_of(labels,
                                   [text](const engine::Label* label) { return label->Text().starts_with(text); });
    };

    Tap("PlayButton");
    ASSERT_EQ(starts(), 1);
    const int energyAfterStart = energy();
    StepSeconds(GlobalInput::kEncounterStartingTimeout - 1);
    EXPECT_TRUE(menu->WaitingForPlay());
    EXPECT_FALSE(popup.IsOpen());
    StepSeconds(1.5f);

    ASSERT_TRUE(popup.IsOpen()) << "the wait ends with a word";
    EXPECT_TRUE(says("The game cannot reach the server"));
    EXPECT_TRUE(says("Try again"));
    EXPECT_FALSE(menu->WaitingForPlay());
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_TRUE(Required(Part("PlayButton").GetComponent<engine::Button>()).IsInteractable());
    EXPECT_EQ(plays, 0);

    popup.OnOk();
    Step();
    EXPECT_TRUE(menu->WaitingForPlay()) << "the start already on its way is waited for again";
    EXPECT_EQ(starts(), 1) << "no second start";
    EXPECT_EQ(energy(), energyAfterStart) << "nothing more is spent";
    StepSeconds(GlobalInput::kEncounterStartingTimeout + 0.5f);
    EXPECT_TRUE(popup.IsOpen());
    popup.OnOk();
    Step();

    // The queue sends the start again once its request times out: applied once, its answer hands the battle over.
    ASSERT_TRUE(progression.services.Run([&] { return plays > 0; }));
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(progression.services.backEnd.TimesApplied("START_LOCATION_3"), 1);
    EXPECT_FALSE(popup.IsOpen());
}

// A battle lost when its turns run out says, before it and on its defeat, what wins it, in the figures of the place's
// own encounter that the battle is held to: the boss's health and the turns of its budget in a boss's fight, the
// enemy's in a battle with a budget; a battle without one says nothing of turns.
TEST_F(PreGameMenuTest, ABattleWithATurnBudgetSaysWhatWinsItInThePlacesOwnFigures) {
    OwnLineup();
    // A boss's own fight is its place's first battle, and its heroic battle the same boss, stronger, which the screen
    // shows once the first is won and heroic play is open: the first world's boss, a later world's mini boss and the
    // last boss at heroic strength.
    progression.Content().locks->heroicUnlock = {};
    const struct {
        std::string_view place;
        int index;
        const char* words;
    } cases[] = {{"world1_ms_0060", 0, "Bring down the boss's {} health within {} turns"},
                 {"world3_ms_0030", 0, "Bring down the boss's {} health within {} turns"},
                 {"world5_ms_0060", 1, "Bring down the boss's {} health within {} turns"},
                 {"world1_ms_0050", 0, "Bring down the enemy's {} health within {} turns"},
                 {"world1_ms_0010", 0, nullptr}};
    PreGameMenu& failed = *menus->Menus().GetLevelFailedMenu();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        const LocationConfig& place = Required(progression.Content().GetLocation(c.place, false));
        if (c.index == 1) {
            LocationProgressionData& won = progression.Player().locations.GetOrCreateLocationProgress(place.id);
            won.Start(place, TimeManager::CurrentClientTimeUtc(), false);
            won.SetCompleted(0);
            ASSERT_TRUE(progression.Player().locations.IsHeroicUnlockedAtLocation(&place));
        }
        const std::shared_ptr<const EncounterConfig> record = LocationConfigExtension::GetEncounter(place, c.index);
        ASSERT_NE(record, nullptr);
        encounter = EncounterUtil::CreateCampaignEncounter(place, c.index);
        const int budget = encounter->level->data.gameEndConditions.loseAfterTurns;
        const std::string expected =
            c.words == nullptr ? std::string() : fmt::format(fmt::runtime(c.words), record->enemyHp, budget);
        EXPECT_EQ(budget > 0, c.words != nullptr) << "the content's budgets";
        Open();
        EXPECT_EQ(TextOf("MissionText"), expected);
        EXPECT_EQ(Part("MissionText").IsActiveInHierarchy(), c.words != nullptr);
        menu->Close();
        StepSeconds(1);

        auto lostBattle = std::make_shared<GameEndData>();
        lostBattle->endReason = LevelPlayData::LevelEndReason::Loss;
        lostBattle->gameResultReason = ResultReason::NoMoreTurns;
        lostBattle->gameRoundValues.encounter = encounter;
        failed.ShowLevelFailed(lostBattle, {}, {});
        StepSeconds(1);
        EXPECT_EQ(Required(Part(failed, "MissionText").GetComponent<engine::Label>()).Text(), expected);
        failed.Close();
        StepSeconds(1);
    }
}

TEST_F(PreGameMenuTest, TheLevelFailedScreenSaysWhatIsKeptAndPlaysAgainWithoutTheIntro) {
    PreGameMenu& failed = *menus->Menus().GetLevelFailedMenu();
    const ItemConfig* gold = progression.Content().standardItems.goldItem;
    const struct {
        bool noLootOnFail;
        bool killedLoot;
        bool kept;
        bool lost;
    } cases[] = {{false, true, true, false}, {true, true, false, true}, {true, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.noLootOnFail << c.killedLoot);
        auto lostBattle = std::make_shared<GameEndData>();
        lostBattle->endReason = LevelPlayData::LevelEndReason::Loss;
        lostBattle->gameRoundValues.encounter = std::make_shared<Encounter>(encounter->location, level, 0);
        lostBattle->encounterCompletedBefore = true;
        lostBattle->noLootOnFail = c.noLootOnFail;
        if (c.killedLoot) {
            lostBattle->gameStats.enemiesKilledLoot.items = {ItemAmountConfig(gold, 3)};
        }
        failed.ShowLevelFailed(lostBattle, {}, {});
        Step();

        EXPECT_TRUE(failed.IsFailed());
        EXPECT_TRUE(failed.WasRetry());
        EXPECT_EQ(Part(failed, "KeptLoot").IsActive(), c.kept);
        EXPECT_EQ(Part(failed, "LostLoot").IsActive(), c.lost);
        EXPECT_EQ(Part(failed, "KeptItems").IsActive(), c.killedLoot) << "a location won before costs no energy";
        EXPECT_EQ(Part(failed, "Kept").IsActive(), c.kept || c.lost) << "no empty panel when nothing was found";
        failed.Close();
        StepSeconds(1);
    }

    auto lostBattle = std::make_shared<GameEndData>();
    lostBattle->gameRoundValues.encounter = encounter;
    failed.ShowLevelFailed(lostBattle,
                           [this](auto, std::shared_ptr<Encounter> started) {
                               ++plays;
                               startedEncounter = std::move(started);
                           },
                           {});
    StepSeconds(1);
    Tap(failed, "PlayButton");
    StepSeconds(1);
    ASSERT_EQ(plays, 1);
    EXPECT_TRUE(startedEncounter->skipIntro) << "a retry after a defeat goes straight into the battle";
}

// The screen shows the top bar over the battle for as long as it stands, also after the attunement that the lost
// battle's spells gave has counted into the top bar: the battle's own bar would show through where it stood.
TEST_F(PreGameMenuTest, TheLevelFailedScreenKeepsItsTopBarAfterTheSpellsAttunementHasCountedIn) {
    TopBar& bar = Required(menus->Menus().TopBar());
    PreGameMenu& failed = *menus->Menus().GetLevelFailedMenu();
    auto lostBattle = std::make_shared<GameEndData>();
    lostBattle->endReason = LevelPlayData::LevelEndReason::Loss;
    lostBattle->gameRoundValues.encounter = encounter;
    lostBattle->actualDiskXpGained = 5;
    failed.ShowLevelFailed(lostBattle, {}, {});
    StepSeconds(1);
    ASSERT_TRUE(failed.IsFailed());
    EXPECT_TRUE(bar.GetNode().IsActiveInHierarchy());

    StepSeconds(6);
    EXPECT_TRUE(failed.IsOpen());
    EXPECT_TRUE(bar.GetNode().IsActiveInHierarchy()) << "the bar stays over the screen";
    EXPECT_FALSE(bar.IsTransitioning());
}

// The first battle takes the player's creature of a colour that no one was chosen for, and a content's creature when
// the player owns none of that colour. The screen to play again keeps an owned one in its place, and in the line-up,
// where the place stood empty and Play could not be pressed; it leaves a creature not owned out.
TEST_F(PreGameMenuTest, TheLevelFailedScreenKeepsTheOwnedCreaturesTheLostBattleWasFoughtWith) {
    // As the intro's summons leave it: only the lessons' creatures stand in the line-up.
    Own({"unit_bear", "unit_beaver_warrior"});
    progression.progression->unitProgression->SetLineup({Unit("unit_bear"), Unit("unit_beaver_warrior")}, nullptr,
                                                        *encounter);
    PreGameMenu& failed = *menus->Menus().GetLevelFailedMenu();
    const struct {
        bool ownsGreen;
        const char* storedGreen;
    } cases[] = {{false, ""}, {true, "unit_landwight"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ownsGreen);
        if (c.ownsGreen) {
            Own({"unit_landwight"});
        }
        auto lost = std::make_shared<Encounter>(encounter->location, level, 0);
        CampaignLineup::Take(*lost, *progression.progression);
        ASSERT_EQ(std::ranges::count(lost->playerUnitTypes, Unit("unit_landwight")), 1);
        auto lostBattle = std::make_shared<GameEndData>();
        lostBattle->endReason = LevelPlayData::LevelEndReason::Loss;
        lostBattle->gameRoundValues.encounter = lost;
        plays = 0;
        failed.ShowLevelFailed(lostBattle,
                               [this](auto, std::shared_ptr<Encounter> started) {
                                   ++plays;
                                   startedEncounter = std::move(started);
                               },
                               {});
        StepSeconds(1);

        const PreGameMenuUnitSelector& lineup = failed.GetUnitSelector();
        const UnitSlot& green = Required(lineup.GetUnitCards().GetSlotForUnit(UnitElement::GREEN));
        EXPECT_EQ(green.Data().enabled, c.ownsGreen) << "no place for a colour the player owns no creature of";
        EXPECT_EQ(green.GetUnitCard() != nullptr, c.ownsGreen);
        EXPECT_FALSE(lineup.IsMissingUnit());
        EXPECT_EQ(progression.Player().units.lineups.GetUnitInLineup(UnitElement::GREEN, "Campaign"), c.storedGreen);
        Tap(failed, "PlayButton");
        StepSeconds(1);
        ASSERT_EQ(plays, 1);
        EXPECT_EQ(std::ranges::count(startedEncounter->playerUnitTypes, Unit("unit_landwight")), c.ownsGreen ? 1 : 0);
        failed.Close();
        StepSeconds(1);
    }
}

// The screen to play a lost battle again shows the lessons of the screen before a battle: the hero's spells' lesson
// that waits for a defeat, and the third creature's lesson, whose picker then opens without the lesson that
// follows it before a battle.
TEST_F(PreGameMenuTest, TheLevelFailedScreenShowsTheLessonsThatAreDueThere) {
    PreGameMenu& failed = *menus->Menus().GetLevelFailedMenu();
    FtueProgression& ftue = *progression.progression->ftueProgression;
    const auto lose = [&](const std::shared_ptr<Encounter>& at) {
        auto lostBattle = std::make_shared<GameEndData>();
        lostBattle->endReason = LevelPlayData::LevelEndReason::Loss;
        lostBattle->gameRoundValues.encounter = at;
        failed.ShowLevelFailed(lostBattle, {}, {});
        StepSeconds(1.3f);
    };
    const auto lessonName = [&] {
        const BasicPopupContainer* lesson = failed.GetCurrentTutorial();
        return lesson != nullptr && failed.IsShowingTutorial() ? Required(lesson->GetCurrentTutorial()).Name()
                                                               : std::string();
    };

    // A new player lost the second place with the green creature not yet in the line-up.
    WonTheFirstPlaceWithTheGreenCreatureOutOfTheLineUp();
    const auto second =
        std::make_shared<Encounter>(&Required(progression.Content().standardLocations.secondLocation), level, 0);
    ASSERT_TRUE(ftue.SlotThirdUnit());
    lose(second);
    EXPECT_EQ(lessonName(), "meta_tutorial_pre_game_slot_third_unit");
    // The empty place that the lesson points at is tapped through its spotlight.
    Required(failed.GetUnitSelector().GetUnitCards().GetSlotForUnit(UnitElement::GREEN)).plusButton->onClick();
    Step();
    ASSERT_TRUE(failed.GetUnitSelector().IsBlocking()) << "the picker is open";
    EXPECT_EQ(lessonName(), "") << "the lesson of picking belongs to the screen before a battle";
    failed.GetUnitSelector().GetUnitSelectMenu().Back();
    failed.Close();
    StepSeconds(1);

    OwnLineup();
    UnlockHeroSpells();
    ASSERT_TRUE(ftue.ShowHeroSpellPostGameTutorial());
    lose(encounter);
    EXPECT_EQ(lessonName(), "meta_tutorial_pre_game_hero_spells_level_failed");
    Required(Required(Required(failed.GetCurrentTutorial()).GetTutorialPopup()).Popups().back()->closeButton).Click();
    Step();
    EXPECT_FALSE(failed.IsShowingTutorial());
    EXPECT_FALSE(ftue.ShowHeroSpellPostGameTutorial()) << "the lesson is recorded as shown";
}

// As the pre-game screen, the lost battle's screen has a back button in sight, which leaves it as the back key does.
TEST_F(PreGameMenuTest, TheLevelFailedScreensBackButtonLeavesIt) {
    PreGameMenu& failed = *menus->Menus().GetLevelFailedMenu();
    auto lostBattle = std::make_shared<GameEndData>();
    lostBattle->gameRoundValues.encounter = encounter;
    int hidden = 0;
    failed.ShowLevelFailed(lostBattle, {}, [&hidden] { ++hidden; });
    StepSeconds(1);
    ASSERT_TRUE(failed.IsOpen());
    ASSERT_TRUE(Part(failed, "Back").IsActiveInHierarchy());

    Tap(failed, "Back");
    StepSeconds(1);
    EXPECT_FALSE(failed.IsOpen());
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(plays, 0);
}

TEST_F(PreGameMenuTest, TheCreatureRestrictionPopupExplainsWhatTheRestrictionNames) {
    OwnLineup();
    struct Case {
        std::vector<UnitRace> races;
        std::vector<Rarity> rarities;
        std::vector<UnitRole> roles;
        std::string tutorial;
    };
    const Case cases[] = {
        {{UnitRace::Beasts}, {Rarity::Common}, {}, "meta_tutorial_pre_game_restriction_races_and_rarities"},
        {{UnitRace::Beasts}, {}, {UnitRole::Tank}, "meta_tutorial_pre_game_restriction_races_and_rarities"},
        {{UnitRace::Beasts}, {}, {}, "meta_tutorial_pre_game_restriction_races"},
        {{}, {}, {UnitRole::Tank}, "meta_tutorial_pre_game_restriction_races"},
        {{}, {Rarity::Epic}, {}, "meta_tutorial_pre_game_restriction_rarities"},
    };
    for (const Case& c : cases) {
        encounter->simpleLineupRestriction.eligibleUnitRaces = c.races;
        encounter->simpleLineupRestriction.eligibleUnitRarities = c.rarities;
        encounter->simpleLineupRestriction.eligibleUnitRoles = c.roles;
        Open();
        int closed = 0;
        menu->ShowCreatureRestrictionTutorial([&closed] { ++closed; });
        StepSeconds(0.5f);

        ASSERT_NE(menu->GetCurrentTutorial(), nullptr) << c.tutorial;
        EXPECT_EQ(Required(menu->GetCurrentTutorial()->GetCurrentTutorial()).Name(), c.tutorial);
        EXPECT_TRUE(menu->IsShowingTutorial());
        EXPECT_FALSE(menu->CanSwipe()) << "the popup is answered first";

        menu->GetCurrentTutorial()->CloseAndTrack();
        Step();
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(menu->IsShowingTutorial());
        menu->Back();
        StepSeconds(1);
    }
}

TEST_F(PreGameMenuTest, TheRaidLevelPopupPointsAtTheRaidAndCompletingItLetsTheScreenGo) {
    OwnLineup();
    Open();

    menu->ShowRaidLevelTutorial();
    StepSeconds(0.5f);

    ASSERT_TRUE(menu->IsShowingTutorial());
    EXPECT_TRUE(Part("RaidHighlight").IsActive());
    menu->CompleteTutorial();
    StepSeconds(1);
    EXPECT_FALSE(menu->IsShowingTutorial());
    EXPECT_EQ(menu->GetCurrentTutorial(), nullptr);
    EXPECT_TRUE(menu->CanSwipe());
}

TEST_F(PreGameMenuTest, AStrongerCreatureOfASlotsColourIsPointedAtOnceAndTheSwitchTutorialThenRestsForGood) {
    OwnLineup();
    Open();
    EXPECT_FALSE(menu->IsShowingTutorial()) << "every slot holds its colour's strongest";
    menu->Back();
    StepSeconds(1);

    Own({"unit_raven", "unit_goldenboar", "unit_firefox"});
    menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 960});
    Open();
    ASSERT_TRUE(menu->IsShowingTutorial());
    BasicPopupContainer& popup = Required(menu->GetCurrentTutorial());
    EXPECT_EQ(Required(popup.GetCurrentTutorial()).Name(), "meta_tutorial_pre_game_switch_unit");
    EXPECT_FALSE(menu->CanSwipe()) << "the popup is answered first";

    // "Tap the place to switch": the player taps the lit place, which opens its picker and ends the lesson.
    const TutorialVignette& spotlight = Required(Required(Required(popup.GetTutorialPopup()).Spotlight()).Vignette());
    ASSERT_FALSE(spotlight.locators.empty());
    const Vector2 hole =
        engine::WorldRectOf(Required(Required(spotlight.locators.front().Get()).GetNode().FindRect())).Center();
    const UnitSlot* lit = nullptr;
    for (UnitElement element : {UnitElement::YELLOW, UnitElement::GREEN, UnitElement::PURPLE, UnitElement::RED}) {
        const UnitSlot& slot = SlotOf(element);
        if (glm::distance(engine::WorldRectOf(slot.GetNode().GetRect()).Center(), hole) < 2.0f) {
            lit = &slot;
        }
    }
    ASSERT_NE(lit, nullptr) << "the light stands on a place of the line-up";
    StepSeconds(1);
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    TestInput::Click(ScreenRectOf(lit->GetNode(), camera).Center());
    StepSeconds(0.5f);
    EXPECT_TRUE(Selector().IsBlocking()) << "the tap reached the place: its picker stands open";
    EXPECT_TRUE(progression.Player().ftue.IsStepCompleted(FtueStep::SwitchToBetterUnitShown));
    Selector().GetUnitSelectMenu().Back();
    StepSeconds(0.5f);
    menu->Back();
    StepSeconds(1);

    Open();
    EXPECT_FALSE(menu->IsShowingTutorial()) << "shown once";
}

TEST_F(PreGameMenuTest, ARetryAfterADefeatTeachesTheHeroSpellsOnceTheyAreUnlocked) {
    OwnLineup();
    UnlockHeroSpells();
    menu->Show(encounter, [](auto, auto) {}, [] {}, {}, true, true);
    StepSeconds(1.3f);
    ASSERT_TRUE(menu->IsShowingTutorial());
    EXPECT_EQ(Required(Required(menu->GetCurrentTutorial()).GetCurrentTutorial()).Name(),
              "meta_tutorial_pre_game_hero_spells_level_failed");
    menu->GetCurrentTutorial()->CloseAndTrack();
    Step();
    EXPECT_TRUE(progression.Player().ftue.IsStepCompleted(FtueStep::HeroSpells_PostGameTutorialShown));
    EXPECT_FALSE(menu->IsShowingTutorial());
    EXPECT_TRUE(menu->CanSwipe());
}

TEST_F(PreGameMenuTest, TheLevelFailedScreenFliesTheDiskExperienceBeforePlayCanBePressed) {
    OwnLineup();
    UnlockHeroSpells();
    PreGameMenu& failed = *menus->Menus().GetLevelFailedMenu();
    auto lostBattle = std::make_shared<GameEndData>();
    lostBattle->gameRoundValues.encounter = encounter;
    lostBattle->actualDiskXpGained = 40;
    failed.ShowLevelFailed(lostBattle, {}, {});
    StepSeconds(1);

    EXPECT_TRUE(Part(failed, "HeroSpellsCast").IsActive()) << "the spells are unlocked";
    EXPECT_FALSE(Required(Part(failed, "PlayButton").GetComponent<engine::Button>()).IsInteractable())
        << "the experience is still on its way";
    StepUntil([&] { return Required(Part(failed, "PlayButton").GetComponent<engine::Button>()).IsInteractable(); }, 10);
    EXPECT_TRUE(Required(Part(failed, "PlayButton").GetComponent<engine::Button>()).IsInteractable());
    StepSeconds(1);  // the top bar slides away
}

// After a defeat that found five kinds of loot, before a first win that gives four rewards, with both spells cast and
// the disk waiting for the hero's level: the panels of the loot, each holding its items, the spells' row and the rows
// under them stand whole on the sheet at a phone's and a tablet's width, none over another, where the rewards ran past
// the sheet's right edge over what was kept and the spells' row past both edges.
TEST_F(PreGameMenuTest, TheLevelFailedScreensRowsStandWholeOnTheSheetWithTheMostTheyHold) {
    OwnLineup();
    UnlockHeroSpells();
    // The disk's next level needs hero level 2, a level-1 hero's.
    progression.Content().playerAttunementLevelCapList = {1, 1, 2};
    progression.Player().heroSpells.attunementLevel = 1;
    progression.Player().hero.level = 1;
    const GameConfig& content = progression.Content();
    const ItemConfig& gold = Required(content.standardItems.goldItem);
    const std::vector<const ItemConfig*> stones = content.GetItemsOfType(ItemType::CreatureStone);
    ASSERT_GE(stones.size(), 4U);
    // The sparkle of the hero's experience, which the rewards caption.
    Item xpLook;
    xpLook.id = "xp";
    StandardItems looks;
    looks.xpItem = &xpLook;
    progression.services.universe.standardItems = &looks;
    auto reward = std::make_shared<Reward>(
        *Reward::CreateFromItemAmounts({{&gold, 100}, {&Required(content.standardItems.hcItem), 5}, {stones[0], 3}}));
    reward->xp = 25;
    encounter->reward = reward;
    const auto lostBattle = std::make_shared<GameEndData>();
    lostBattle->endReason = LevelPlayData::LevelEndReason::Loss;
    lostBattle->gameRoundValues.encounter = encounter;
    lostBattle->gameStats.enemiesKilledLoot.items = {ItemAmountConfig(&gold, 12), ItemAmountConfig(stones[0], 2),
                                                     ItemAmountConfig(stones[1], 1), ItemAmountConfig(stones[2], 1),
                                                     ItemAmountConfig(stones[3], 1)};
    const ItemConfig& sun = Required(content.GetItem("item_spell_sunspear"));
    const ItemConfig& moon = Required(content.GetItem("item_spell_moonshield"));
    lostBattle->gameStats.inGameEvents.AddSpellEvent(static_cast<int>(SpellSlotType::Sun), sun.id, 1);
    lostBattle->gameStats.inGameEvents.AddSpellEvent(static_cast<int>(SpellSlotType::Moon), moon.id, 1);
    PreGameMenu& failed = *menus->Menus().GetLevelFailedMenu();
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    // An item's cell is 96 wide at its full size.
    constexpr float kLeastReadableItem = 0.6f * 96;
    // Touching edges are no overlap.
    const auto inner = [](const Rect& rect) {
        return Rect{.x = rect.x + 1, .y = rect.y + 1, .width = rect.width - 2, .height = rect.height - 2};
    };
    for (const auto [width, height] : kScreenSizes) {
        const Vector2 size(static_cast<float>(width), static_cast<float>(height));
        SCOPED_TRACE(size.x);
        menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize(size);
        // The screen was last shown after a defeat that found nothing: what it showed then goes as this one shows.
        const auto emptyHanded = std::make_shared<GameEndData>(*lostBattle);
        emptyHanded->gameStats.enemiesKilledLoot.items.clear();
        failed.ShowLevelFailed(emptyHanded, {}, {});
        StepSeconds(1.3f);
        failed.Close();
        StepSeconds(1);
        failed.ShowLevelFailed(lostBattle, {}, {});
        StepSeconds(1.3f);
        ASSERT_TRUE(Part(failed, "Capped").IsActiveInHierarchy()) << "the disk waits";
        const Rect screen = ScreenRectOf(menus->SafeCanvas(), camera);
        const Rect body = ScreenRectOf(Part(failed, "Body"), camera);
        EXPECT_GE(body.x, screen.x);
        EXPECT_LE(body.Max().x, screen.Max().x);

        std::vector<const Node*> items;
        for (const RewardItemHolder* holder : Part(failed, "Loot").GetComponentsInChildren<RewardItemHolder>()) {
            items.push_back(&holder->GetNode());
        }
        ASSERT_EQ(items.size(), 9U) << "five kept, four to win";
        // The row's texts and tiles, an icon's amount standing on its icon.
        const Node& spells = Part(failed, "HeroSpellsCast");
        std::vector<const Node*> spellParts;
        for (const engine::Label* label : spells.GetComponentsInChildren<engine::Label>()) {
            if (label->GetComponentInParent<ItemIcon>() == nullptr) {
                spellParts.push_back(&label->GetNode());
            }
        }
        for (const ItemIcon* icon : spells.GetComponentsInChildren<ItemIcon>()) {
            spellParts.push_back(&icon->GetNode());
        }
        ASSERT_EQ(Part(failed, "SpentSpells").ChildCount(), 2U);
        for (const std::vector<const Node*>* group : {&items, &spellParts}) {
            for (const Node* part : *group) {
                SCOPED_TRACE(part->Name());
                const Rect rect = ScreenRectOf(*part, camera);
                EXPECT_GE(rect.x, body.x) << "cut at the sheet's left";
                EXPECT_LE(rect.Max().x, body.Max().x) << "cut at the sheet's right";
                for (const Node* other : *group) {
                    if (other != part) {
                        EXPECT_FALSE(inner(rect).Overlaps(ScreenRectOf(*other, camera))) << "over " << other->Name();
                    }
                }
            }
        }
        const Rect kept = ScreenRectOf(Part(failed, "Kept"), camera);
        const Rect rewards = ScreenRectOf(Part(failed, "Rewards"), camera);
        EXPECT_FALSE(inner(kept).Overlaps(rewards));
        for (const Node* item : items) {
            const Rect rect = ScreenRectOf(*item, camera);
            const Rect& panel = item->IsChildOf(Part(failed, "Kept")) ? kept : rewards;
            EXPECT_GE(rect.x, panel.x) << "out of its panel";
            EXPECT_LE(rect.Max().x, panel.Max().x) << "out of its panel";
            // On two lines, what was found stays large enough to read beside the rewards.
            EXPECT_GE(rect.width, kLeastReadableItem) << "too small to read";
        }

        // The rows from the loot down to play, one under the other on the sheet.
        const char* const rows[] = {"Loot", "HeroSpellsCast", "Lineup", "HeroSpells", "PlayButton"};
        for (size_t row = 0; row < std::size(rows); ++row) {
            SCOPED_TRACE(rows[row]);
            const Rect rect = ScreenRectOf(Part(failed, rows[row]), camera);
            EXPECT_GE(rect.y, body.y);
            EXPECT_LE(rect.Max().y, body.Max().y);
            if (row + 1 < std::size(rows)) {
                // The screen's pixels count upwards from its foot.
                EXPECT_GE(rect.y + 1, ScreenRectOf(Part(failed, rows[row + 1]), camera).Max().y) << "over the next row";
            }
        }
        failed.Close();
        StepSeconds(1);
    }
}

TEST(PreGameMenuBundles, UnitsThatDependOnEachOtherAreWalkedOnceAndTheRingIsLogged) {
    UnitType fox;
    fox.data.id = "unit_fox";
    UnitType frog;
    frog.data.id = "unit_frog";
    UnitType owl;
    owl.data.id = "unit_owl";
    fox.dependsOnUnits = {&frog, &owl};
    frog.dependsOnUnits = {&fox};
    owl.dependsOnUnits = {&owl};
    TestLog::ExpectError("Cyclic dependsOnUnits: unit_fox -> unit_frog -> unit_fox");
    TestLog::ExpectError("Cyclic dependsOnUnits: unit_fox -> unit_owl -> unit_owl");

    std::vector<std::string> bundles{"units/fox"};
    PreGameMenu::AddRequiredBundlesForUnit(bundles, &fox);
    PreGameMenu::AddBundle(bundles, "units/fox");
    PreGameMenu::AddBundle(bundles, "");

    EXPECT_EQ(bundles, std::vector<std::string>{"units/fox"}) << "a name is added once, and an empty one never";
}

TEST_F(PreGameMenuTest, ATournamentThatEndsWhileItsPickerIsOpenClosesThePickerForItsMessage) {
    OwnLineup();
    Own({"unit_raven"});
    Open();
    TapCard(Required(SlotOf(UnitElement::YELLOW).GetUnitCard()));
    ASSERT_TRUE(Selector().IsBlocking());
    // A tournament that the player joined and that ended an hour ago, its board's result known.
    const DateTime now = TimeManager::ServerTimeUtc();
    auto tournament = std::make_shared<LiveEventProgressionData>();
    tournament->liveEventId = "tournament";
    tournament->type = LiveEventType::Bout;
    tournament->activeTimeSlot = TimeSlot{.start = now - TimeSpan::FromDays(3), .end = now - TimeSpan::FromHours(1)};
    tournament->heroChallenge = std::make_shared<HeroChallengeProgressionData>();
    tournament->heroChallenge->pickableBouts.push_back({.userId = "rival", .displayName = "Rival"});
    progression.Player().liveEvents.liveEvents.push_back(tournament);

    Required(menus->Menus().GetPvpTournamentMenu()).Show([] {}, tournament);
    StepSeconds(0.5f);

    const MessagePopup& message = Required(menus->Menus().GetMessagePopup(false));
    ASSERT_TRUE(message.IsOpen());
    const std::string inactive = LocalizationUtil::GetString("term:tournament/tournament_status_inactive_message");
    const auto labels = message.GetNode().GetComponentsInChildren<engine::Label>();
    EXPECT_TRUE(std::ranges::any_of(labels, [&](const engine::Label* label) { return label->Text() == inactive; }));
    EXPECT_FALSE(Selector().GetUnitSelectMenu().IsOpen()) << "the picker does not stand over the message";
    EXPECT_TRUE(menu->IsOpen()) << "until the message's OK";
}

/// The first moon spell's lesson over a duel's pre-game screen, shown by the world's tutorial director as the shell's
/// is, on a phone and on a tablet.
class PreGameMenuMoonSpellLessonTest : public PreGameMenuTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    /// The registry with the local settings, which the shell's director needs.
    PreGameMenuMoonSpellLessonTest() {
        progression.services.universe.metaTutorials2 =
            LazyAsset<MetaTutorials>("content/tutorials/meta_tutorials.json");
        menus.reset();
        menus = std::make_unique<TestMenus>(*progression.progression, MenuRootServices{}, &progression.Test().settings);
        menu = menus->Menus().GetPreGameMenu();
    }

    const engine::Camera& Camera() const { return Required(menus->Menus().menuCanvas.uiCamera.Get()); }

    /// At the screen size of the test, every lesson had (the moon spell's too, until a test brings it back), the shell
    /// over the game-modes screen, whose director gives the lessons.
    void ShowTheShellAtTheScreensSize() {
        const ScreenSize screen = GetParam();
        engine::Screen::SetSize(screen.width, screen.height);
        // The safe area fills the screen, as the menu canvas's does.
        menus->SafeCanvas().GetOrAddComponent<RectTransform>();
        for (const FtueStep step : EnumValues<FtueStep>()) {
            if (step != FtueStep::None) {
                progression.Player().ftue.SetStepCompleted(step);
            }
        }
        WorldMenu& shell = Required(menus->Menus().WorldMenu());
        shell.Show(nullptr);
        shell.ShowPlay(true, false, WorldMenu::DisplayMode::GameModeScreen);
    }

    /// Whether the director lights the first moon spell. The shell makes its director anew once the player has
    /// creatures: the one that runs is asked each time.
    bool lit() const {
        return Required(Required(menus->Menus().WorldMenu()).GetWorldFtueTutorialManager()).GetTutorialState() ==
               WorldFtueTutorialManager::TutorialState::ShowingHeroSpells_FirstMoonSpellOnPregame;
    }

    /// What of the node the player sees, in pixels of the screen: its rectangle cut to the screen and to every mask
    /// above it, as a list's fold cuts its rows.
    Rect SeenOf(const Node& node) const {
        Rect seen = ScreenRectOf(node, Camera());
        const auto cut = [&seen](const Rect& by) {
            const Vector2 low = glm::max(seen.Min(), by.Min());
            seen = Rect::FromMinMax(low, glm::max(low, glm::min(seen.Max(), by.Max())));
        };
        cut(Rect::FromMinMax(
            {0, 0}, {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())}));
        for (const Node* around = node.Parent(); around != nullptr; around = around->Parent()) {
            if (const engine::RectMask* mask = around->GetComponent<engine::RectMask>();
                mask != nullptr && mask->IsEnabled()) {
                cut(ScreenRectOf(*around, Camera()));
            }
        }
        return seen;
    }
};

// The first moon spell's lesson over a guild challenge duel's pre-game, with a full line-up, lights the spell only
// while its row stands whole in sight. A player who holds the screen's list dragged past its end as the lesson falls
// due, the row half under the list's fold though still on the screen, meets no lesson until the list is let go; then
// the lesson lights the spell, whole on the screen and inside the list, on a phone and on a tablet.
TEST_P(PreGameMenuMoonSpellLessonTest, LightsTheSpellOnlyWhileItsRowStandsWholeInSight) {
    FtueProgression& ftue = *progression.progression->ftueProgression;
    ShowTheShellAtTheScreensSize();
    Own({"unit_nisse"});
    OwnLineup();
    UnlockHeroSpells();
    EncounterAGuildChallengeDuel();
    Open();
    StepSeconds(1);
    const Node& list = Part("ContentScroll");
    const Node& row = menu->GetHeroSpellButtons().GetNode();
    const Node& moon = Required(menu->GetHeroSpellButtons().moonSpellButton.Get()).GetNode();
    const Rect whole = ScreenRectOf(row, Camera());
    ASSERT_EQ(SeenOf(row).height, whole.height) << "the row stands in sight as the screen opens";

    // The finger on the list above the row, drawn towards the foot of the screen and held there.
    const Rect listRect = ScreenRectOf(list, Camera());
    const Vector2 from(listRect.Center().x, whole.Max().y + 24);
    TestInput::Press(from);
    float drawn = 0;
    for (int frame = 0; frame < 200 && SeenOf(row).height > whole.height * 0.6f; ++frame) {
        drawn += 4;
        TestInput::MoveTo(from - Vector2(0, drawn));
        Step();
    }
    const Rect held = SeenOf(row);
    ASSERT_LT(held.height, whole.height * 0.9f) << "the row stands half under the list's fold";
    ASSERT_GT(held.height, 0.0f) << "and half in sight";
    progression.Player().ftue.TempRemoveFtueStep(FtueStep::HeroSpells_MoonSpellUnlockedTutorialShown);
    ASSERT_TRUE(ftue.ShowHeroSpellMoonSpellUnlockedTutorial()) << "the lesson is due";
    for (int frame = 0; frame < 60 && !lit(); ++frame) {
        TestInput::MoveTo(from - Vector2(0, drawn));
        Step();
    }
    EXPECT_FALSE(lit()) << "lit with its row half under the fold, seen from " << SeenOf(row).y << " to "
                        << SeenOf(row).Max().y << " of " << ScreenRectOf(row, Camera()).y << " to "
                        << ScreenRectOf(row, Camera()).Max().y;

    TestInput::Release();
    StepSeconds(2);
    ASSERT_TRUE(lit()) << "the lesson comes once the list is let go";
    const Rect spell = ScreenRectOf(moon, Camera());
    const Rect seen = SeenOf(moon);
    EXPECT_NEAR(seen.height, spell.height, 2) << "the lit spell stands whole in sight";
    EXPECT_NEAR(seen.width, spell.width, 2) << "the lit spell stands whole in sight";
}

// A won place with its raids used up: the raid's row and the wait for its raids stand under play and take their room
// from the list, whose foot, the hero's spells, then stands under the list's fold as the sheet opens on a phone where
// its rows run taller than the smaller crest makes room for. The
// raid's lesson comes first; once the player has closed it, the first moon spell's lesson falls due, and the sheet
// glides the row into sight for it, where the lesson waited for a scroll that the player had no cause to make: the
// lesson lights the spell whole in sight, on a phone and on a tablet, and the list still starts at its top.
TEST_P(PreGameMenuMoonSpellLessonTest, GlidesTheSpellRowIntoSightWhereTheRaidsRowsLeaveItUnderTheFold) {
    ShowTheShellAtTheScreensSize();
    // The first world's fourth place, whose win pays gold and gems.
    GameConfig& content = progression.Content();
    level = &Required(engine::Assets::Load<Level>("content/levels/world1_ms_0040_1.json"));
    encounter = std::make_shared<Encounter>(content.GetLocation("world1_ms_0040"), level, 0);
    encounter->totalEnergyCost = encounter->location->GetEnergyCost(0);
    encounter->reward = std::make_shared<Reward>(*Reward::CreateFromItemAmounts(
        {{&Required(content.standardItems.goldItem), 100}, {&Required(content.standardItems.hcItem), 5}}));
    OwnLineup();
    UnlockHeroSpells();
    content.locks->heroicUnlock = {};
    LocationsProgressionData& locations = progression.Player().locations;
    // The way there, and the place won on both its encounters.
    for (const std::string_view before : {"world1_ms_0010", "world1_ms_0020", "world1_ms_0030"}) {
        locations.CompleteEncounter(content.GetLocation(before), LiveEventType::Unknown, 0);
    }
    locations.CompleteEncounter(encounter->location, LiveEventType::Unknown, 0);
    locations.CompleteEncounter(encounter->location, LiveEventType::Unknown, 1);
    progression.Player().items.AddItem(content.standardItems.raidTicketItem, 5);
    RaidState usedUp;
    usedUp.numRaids = content.raid.numRaidsPerRestart;
    usedUp.raidedOnce = true;
    usedUp.firstRaidedOn = TimeManager::ServerTimeUtc();
    locations.RaidLocation(*encounter->location, usedUp);

    Open();
    // More rows than the smaller crest makes room for: the collection's lock stands in for a mode's block.
    Part("CollectionLock").SetActive(true);
    menu->ShowRaidLevelTutorial();
    StepSeconds(1);
    ASSERT_TRUE(Part("RaidGroup").IsActiveInHierarchy());
    ASSERT_TRUE(Part("AttemptsResetIn").IsActiveInHierarchy()) << "the wait for the raids stands above play";
    const Node& row = menu->GetHeroSpellButtons().GetNode();
    const Rect whole = ScreenRectOf(row, Camera());
    ASSERT_LT(SeenOf(row).height, whole.height - 4) << "the row stands under the fold at first";
    const ScrollView& list = Required(Part("ContentScroll").GetComponent<ScrollView>());
    EXPECT_FLOAT_EQ(list.VerticalPosition(), 1) << "the sheet opens at its top";
    progression.Player().ftue.TempRemoveFtueStep(FtueStep::HeroSpells_MoonSpellUnlockedTutorialShown);
    ASSERT_TRUE(Required(progression.progression->ftueProgression).ShowHeroSpellMoonSpellUnlockedTutorial());
    StepSeconds(1);
    EXPECT_FALSE(lit()) << "the raid's lesson stands first";

    const BasicPopupContainer& raidLesson = Required(menu->GetCurrentTutorial());
    const TutorialPopup& raidPopup = Required(raidLesson.GetTutorialPopup());
    Required(Required(raidPopup.GetNode().FindDescendant("CloseButton")).GetComponent<engine::Button>()).onClick();
    for (int frame = 0; frame < 180 && !lit(); ++frame) {
        Step();
    }
    ASSERT_TRUE(lit()) << "the moon spell's lesson comes once the raid's is closed";
    StepSeconds(1);
    const Node& moon = Required(menu->GetHeroSpellButtons().moonSpellButton.Get()).GetNode();
    const Rect spell = ScreenRectOf(moon, Camera());
    const Rect seen = SeenOf(moon);
    EXPECT_NEAR(seen.height, spell.height, 2) << "the lit spell stands whole in sight";
    EXPECT_NEAR(seen.width, spell.width, 2) << "the lit spell stands whole in sight";
    EXPECT_NEAR(SeenOf(row).height, ScreenRectOf(row, Camera()).height, 2) << "and its row with it";
}

INSTANTIATE_TEST_SUITE_P(Screens, PreGameMenuMoonSpellLessonTest, ::testing::ValuesIn(kScreenSizes),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

}  // namespace
}  // namespace grix
