#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Require.h"
#include "battle/definitions/UnitType.h"
#include "content/GameConfig.h"
#include "content/Rarity.h"
#include "content/catalogue/Universe.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/heroes/EquipmentItemConfig.h"
#include "content/items/HeroSpellConfig.h"
#include "content/items/IdolConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/Product.h"
#include "content/store/Recipe.h"
#include "content/units/UnitElement.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "engine/scene/Node.h"
#include "features/hero/logic/HeroSpellsProgression.h"
#include "features/hero/screens/EquipmentItemsMenu.h"
#include "features/hero/screens/HeroProfileMenu.h"
#include "features/items/logic/ItemProgression.h"
#include "features/postgame/screens/NavigationPrompt.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/postgame/screens/PostGameSharedContent.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/store/screens/SpecialOfferPopup.h"
#include "features/store/screens/StoreMenu.h"
#include "features/store/screens/StoreSpecialOffer.h"
#include "features/units/logic/UnitProgression.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/EncounterUtil.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/units/GameModeLineups.h"
#include "progress/units/LineupsProgressionData.h"
#include "progress/units/UnitProgress.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "support/tools/OnScreenClient.h"
#include "tools/qa/lessons/LessonWalk.h"
#include "tools/qa/screens/QaBattle.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/AModal.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/ModalGroup.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/buttons/CostButton.h"

namespace grix::lessons {
namespace {

/// A player some battles in has the welcome chest's creatures, one of each colour in the line-up: the second place's
/// pre-game had them place the third creature, whose lesson would otherwise come first and leave its picker open.
void LineUpOfEveryColourOwned(ScreenSampleContext& context) {
    SampleData::StartUnits(context);
    UnitProgressionData& units = context.progression.userProgressionData.units;
    const std::string lineup = GameModeLineups::GetDefaultLineupId();
    for (const UnitElement element : {UnitElement::YELLOW, UnitElement::GREEN, UnitElement::PURPLE}) {
        const UnitTypeConfig* owned = units.GetFirstUnlockedUnitOfColor(element);
        if (owned != nullptr && units.lineups.GetUnitInLineup(element, lineup).empty()) {
            context.progression.unitProgression->UpdateLineup(element, lineup, owned->id, true, true);
        }
    }
}

/// The hero spells opened by their place, and twice what the spell's recipe asks for: its next level's, or a charge's.
void SpellsWithRecipe(ScreenSampleContext& context, const ItemConfig* spell, bool nextLevel) {
    SampleData::WinPlaces(context, {context.content.standardLocations.heroSpellsUnlockLocation});
    // Won some battles ago, as the map has told: the spells are open, and the hero profile shows its Spells button.
    if (const std::shared_ptr<LocationProgressionData> won =
            context.progression.userProgressionData.locations.GetLocationProgress(
                context.content.standardLocations.heroSpellsUnlockLocation)) {
        won->firstTimeCompletedJustNow = false;
    }
    const SpellProgressionData* owned = context.progression.userProgressionData.heroSpells.GetSpell(spell);
    const int level = owned != nullptr ? owned->level : 0;
    const HeroSpellConfig& config = *Required(spell).heroSpell;
    const SpellLevelConfig& recipes = Required(config.GetSpellLevelConfig(nextLevel ? level + 1 : level));
    GiveFor(context, nextLevel ? recipes.upgradeRecipe : recipes.activationRecipe);
    // The next level asks for the hero's attunement to the spells, which the spells cast in battles raise.
    if (nextLevel && context.progression.userProgressionData.heroSpells.attunementLevel < recipes.minAttunementLevel) {
        context.progression.heroSpellsProgression->CheatSetAttunementLevelIfPossible(recipes.minAttunementLevel, 0);
        // The map's free offers of that attunement taken, as a player who has come so far has.
        SampleData::TakeTheFreeSpellOffers(context);
    }
}

const ItemConfig* FirstNewGear(const GameConfig& content) {
    const std::string designed =
        content.equipmentConfig != nullptr ? content.equipmentConfig->defaultDesignedSetId : "default";
    for (const ItemConfig* item : content.GetItemsOfType(ItemType::Equipment)) {
        if (item->equipment && item->equipment->set != nullptr && item->equipment->set->id != "default" &&
            item->equipment->set->id != designed) {
            return item;
        }
    }
    return nullptr;
}

const ItemConfig* FirstLevelledGear(const GameConfig& content) {
    for (const ItemConfig* item : content.GetItemsOfType(ItemType::Equipment)) {
        if (item->equipment && item->equipment->gearLevel >= 1) {
            return item;
        }
    }
    return nullptr;
}

const ItemConfig* FirstIdolMold(const GameConfig& content) {
    for (const ItemConfig* item : content.GetItemsOfType(ItemType::IdolMold)) {
        if (item->mold && item->mold->idol != nullptr && item->mold->idol->craftRecipe != nullptr) {
            return item;
        }
    }
    return nullptr;
}

/// The first creature of the rank-up lessons, whose stones come in the store's hero pack, an offer for gems.
constexpr const char* kStonesCreature = "unit_bear";
constexpr const char* kStonesProduct = "product_offer_hero_pack";

/// A creature of the rank-up lessons summoned and not yet ranked up, with the gold that its rank-up costs: stones of it
/// that the player gets lead to its profile.
void ReadyToRankUpByStones(ScreenSampleContext& context) {
    const UnitTypeConfig& bear = Required(context.content.GetUnit(kStonesCreature, false));
    if (!context.progression.userProgressionData.units.HasCollectedUnit(&bear)) {
        context.progression.unitProgression->Cheat_SummonUnit(&bear, true, true);
    }
    SampleData::GiveAtLeast(context, context.content.standardItems.goldItem, 20000);
    SampleData::GiveAtLeast(context, context.content.standardItems.hcItem, 1000);
}

/// The store's hero pack, whose stones are of that creature, bought by taps: the store in the bottom bar, the pack's
/// price among the offers, brought into view as a player scrolls there, its popup's Buy, the gems' confirmation and
/// the loot's reveal, until the store's prompt shows.
std::string BuyTheStonesInTheStore(QaClient& client) {
    if (std::string refused = TapTheBottomBar(client, &WorldMenu::storeButton); !refused.empty()) {
        return refused;
    }
    QaClient::StepSeconds(1.5f);
    MenuSystems& menus = client.Menus();
    StoreMenu* store = menus.GetStoreMenu(false);
    const std::shared_ptr<const Product> pack = client.Context().content.GetProduct(kStonesProduct, false);
    if (store == nullptr || !store->IsOpen() || pack == nullptr) {
        return "the store did not open";
    }
    store->FocusOnProductWhenActive(pack, false);
    QaClient::StepSeconds(1.5f);
    const StoreSpecialOffer* shown = nullptr;
    for (const StoreSpecialOffer* element : store->GetNode().GetComponentsInChildren<StoreSpecialOffer>()) {
        if (element->GetProduct() == pack && element->costButton->GetNode().IsActiveInHierarchy()) {
            shown = element;
        }
    }
    if (shown == nullptr || !ScreenTour::TapOn(shown->costButton->GetNode())) {
        return "the store's hero pack is not on the screen";
    }
    const auto tapShown = [](const AModal* screen, const char* name) {
        const Node* button =
            screen != nullptr && screen->IsOpen(false) ? ScreenTour::FindActive(screen->GetNode(), name) : nullptr;
        return button != nullptr && ScreenTour::TapOn(*button);
    };
    const bool prompted = QaClient::StepUntil(
        [&] {
            const NavigationPrompt* prompt = menus.GetNavigationPrompt(false);
            if (prompt != nullptr && prompt->IsOpen()) {
                return true;
            }
            if (!tapShown(menus.GetMessagePopup(false), "ConfirmPurchaseButton") &&
                !tapShown(menus.GetMessagePopup(false), "OkButton") &&
                !tapShown(menus.GetSpecialOfferPopup(false), "BuyButton")) {
                OnScreen::TapPastThePostGame(menus);
            }
            QaClient::StepSeconds(1);
            return false;
        },
        kPatience);
    return prompted ? "" : "no prompt after the pack's loot over " + OnScreen::OpenScreens(menus);
}

/// The usual lessons and those of the spells on the map, the hero profile and the pre-game: a player who has had the
/// spells for some battles.
std::vector<FtueStep> SpellLessonsShown() {
    return UsuallyShownAnd({FtueStep::HeroSpells_UpgradeTutorialShown, FtueStep::HeroSpells_CraftAndEquipTutorialShown,
                            FtueStep::HeroSpells_MoonSpellUnlockedTutorialShown});
}

/// The usual lessons and the post-game's of the spells, which a player back from the battle that opened them has had:
/// the end of a later battle's loot is free for its prompt.
std::vector<FtueStep> PostGameSpellLessonShown() {
    std::vector<FtueStep> shown = UsuallyShown();
    shown.push_back(FtueStep::HeroSpells_PostGameTutorialShown);
    return shown;
}

/// The creatures that a new player starts with, summoned and the strongest in the campaign's line-up, as the player
/// who has played some battles has them.
void InTheCampaignsLineup(ScreenSampleContext& context) {
    const LocationConfig& first = Required(context.content.standardLocations.firstLocation);
    SampleData::StartUnitsInLineup(context, *EncounterUtil::CreateCampaignEncounter(first, 0));
}

/// The battle of the place that the player has just tapped played and won by taps: the pre-game's Play and the
/// developers' win key, with the battle's own lessons read; it stops as the battle ends, over the post-game's walk of
/// the loot.
std::string WinTheTappedPlace(QaClient& client) {
    MenuSystems& menus = client.Menus();
    // The battle's scene loads behind the loading screen first, and its logic runs once its intro has played.
    const bool started = QaClient::StepUntil(
        [&] {
            if (QaBattle::RunningBattle() != nullptr) {
                return true;
            }
            // The privacy and the terms, which a player answered at the game's first start, before the battle's scene.
            QaClient::AnswerStartUpQuestions();
            if (const PreGameMenu* preGame = menus.GetPreGameMenu(false);
                !Loader::IsLoading() && preGame != nullptr && preGame->IsOpen()) {
                if (const Node* play = ScreenTour::FindActive(preGame->GetNode(), "PlayButton")) {
                    ScreenTour::TapOn(*play);
                }
            }
            QaClient::StepSeconds(1);
            return false;
        },
        kPatience * 2);
    if (!started) {
        return "no battle began from the pre-game over " + OnScreen::OpenScreens(menus);
    }
    if (!QaBattle::WinOnScreen([] { return QaBattle::RunningBattle() == nullptr; })) {
        return "the win key did not end the battle";
    }
    return "";
}

/// A creature's first stones in a battle's loot, too few to summon it, hold its profile over the post-game until the
/// player leaves it by Back: left so, as a player leaves it, until the post-game's loot has been counted out or its
/// prompt, which comes at the end of the loot, shows.
void LeaveAFirstStonesProfile(QaClient& client) {
    constexpr float kLootCountedWithin = 20;
    MenuSystems& menus = client.Menus();
    QaClient::StepUntil(
        [&] {
            if (UnitProfileMenu* profile = menus.GetUnitProfileMenu(false); profile != nullptr && profile->IsOpen()) {
                if (const Node* back = ScreenTour::FindActive(profile->GetNode(), "Back")) {
                    ScreenTour::TapOn(*back);
                    QaClient::StepSeconds(0.5f);
                }
                return false;
            }
            if (const NavigationPrompt* prompt = menus.GetNavigationPrompt(false);
                prompt != nullptr && prompt->IsOpen()) {
                return true;
            }
            const PostGameMenu* postGame = menus.GetPostGameMenu(false);
            return postGame != nullptr && postGame->IsOpen(false) && postGame->SharedContent().IsContinueAvailable();
        },
        kLootCountedWithin);
}

/// The next battle of the map played and won by taps, from its place on, and its post-game's loot counted out.
std::string WinTheNextBattle(QaClient& client) {
    // The walk's client began on the map without the game's start, whose decision a battle's load waits for.
    Loader::SkipStartUpDecision();
    if (std::string refused = TapTheNextPlace(client); !refused.empty()) {
        return refused;
    }
    if (std::string refused = WinTheTappedPlace(client); !refused.empty()) {
        return refused;
    }
    LeaveAFirstStonesProfile(client);
    return "";
}

/// The campaign's first place played once more and won by taps, from its place on the map.
std::string WinTheFirstPlaceAgain(QaClient& client) {
    if (std::string refused = TapThePlace(client, client.Context().content.standardLocations.firstLocation);
        !refused.empty()) {
        return refused;
    }
    return WinTheTappedPlace(client);
}

/// The first creature of the rank-up lessons, whose stones the campaign's first places bring.
const UnitTypeConfig& FirstRankUpCreature(const ScreenSampleContext& context) {
    const std::vector<const UnitType*>& lessonCreatures = context.progression.universe.GetRankUpTutorialUnits();
    Require(!lessonCreatures.empty(), "the content names a creature for the rank-up's lessons");
    return Required(context.content.GetUnit(Required(lessonCreatures.front()).data.id, false));
}

/// The campaign's first place won again, and the stones of the first rank-up creature that its loot brings kept short
/// of all its empty places, as the first places leave a new player: the draw of the battle's loot and of its kills may
/// bring more of them, and a player who holds them all is led to the rank-up's guide rather than to the one of a
/// place.
std::string WinTheFirstPlaceAgainForOnePlace(QaClient& client) {
    ScreenSampleContext context = client.Context();
    const UnitTypeConfig& unit = FirstRankUpCreature(context);
    const ItemConfig& stone = Required(unit.gem);
    UserProgression& progression = context.progression;
    const auto held = [&] { return progression.userProgressionData.items.GetAmountOf(&stone); };
    const int before = held();
    if (std::string refused = WinTheFirstPlaceAgain(client); !refused.empty()) {
        return refused;
    }
    // The loot is the back end's answer, which comes while the post-game still counts out its rewards; the prompt
    // that follows them asks what the stones then held lead to.
    if (!QaClient::StepUntil([&] { return held() > before; }, kPatience)) {
        return "the first place's loot brought no stone of " + unit.id;
    }
    while (NavigationPrompt::GetLootItemTutorialType(stone, progression.universe, progression) ==
               NavigationPrompt::TutorialType::RankupUnit &&
           progression.itemProgression->Cheat_TryDiscardItem(&stone, 1)) {
    }
    LeaveAFirstStonesProfile(client);
    return "";
}

/// The first creature of the rank-up lessons, whose stones the campaign's first places bring, as a new player has it
/// after the first battle: summoned, no place filled, and one stone held, which the draw of that battle may leave. Such
/// a player has not slotted a stone yet, which the walk's answers to the map's arrival may have done: when the first
/// battles' loot holds stones, their post-game prompt leads to a profile whose guide those answers follow.
void OneStoneOfTheFirstRankUpCreature(ScreenSampleContext& context) {
    context.progression.userProgressionData.ftue.TempRemoveFtueStep(FtueStep::CloseUnitProfileMenuFirstTime);
    const UnitTypeConfig& unit = FirstRankUpCreature(context);
    UnitProgressionData& units = context.progression.userProgressionData.units;
    if (!units.HasCollectedUnit(&unit)) {
        context.progression.unitProgression->Cheat_SummonUnit(&unit, true, true);
    }
    Require(units.GetUnitRank(&unit) == unit.startRank && units.GetUnitProgress(&unit)->filledRuneSlots.empty(),
            "the first rank-up creature stands at its start, no place filled");
    context.progression.itemProgression->Cheat_DiscardAll(unit.gem);
    context.progression.itemProgression->Cheat_AddItem(unit.gem, 1, true);
    InTheCampaignsLineup(context);
}

/// The back key, a press a second, until the hero profile stands on top, as a player leaves the spellbook and the
/// spell's mastery for the profile under them.
/// The post-game screen while it is the one under the lessons: before a prompt of its loot leads to a profile.
const Node* ThePostGame(MenuSystems& menus) {
    const PostGameMenu* postGame = menus.GetPostGameMenu(false);
    const UnitProfileMenu* profile = menus.GetUnitProfileMenu(false);
    if (profile != nullptr && profile->IsOpen()) {
        return nullptr;
    }
    return postGame != nullptr && postGame->IsOpen() ? &postGame->GetNode() : nullptr;
}

std::string BackToTheHeroProfile(QaClient& client) {
    const HeroProfileMenu* profile = client.Menus().GetHeroProfileMenu(false);
    // The mastery's popup, the spellbook, and one to spare.
    for (int press = 0; press < 3; ++press) {
        if (profile == nullptr || !profile->IsOpen()) {
            return "the hero profile is not open";
        }
        if (!profile->IsCovered()) {
            return "";
        }
        ScreenTour::PressBack();
        QaClient::StepSeconds(1);
    }
    return "the back key does not lead back to the hero profile";
}

/// The treasure hunt whose pre-game screen stands locked until the player owns a creature of its rarity, and the
/// place of the map where it runs.
constexpr const char* kLockedHunt = "eventconfig_treasurehunt_rare_w1_0160";
constexpr const char* kHuntPlace = "location_treasure_hunt";
/// The most popups that the map's events show on arrival.
constexpr int kMostBackPresses = 4;

/// The lessons a player has had by the end of the first world, with the treasure hunt's on the map and on its
/// pre-game screen; and, with `lockMet`, the lock's first lesson, met before its creature was owned.
std::vector<FtueStep> ThroughTheFirstWorld(bool lockMet) {
    std::vector<FtueStep> shown = AllPlacesShownBut(FtueStep::None);
    shown.push_back(FtueStep::AtTreasureEventLocationTutorial_part2);
    if (lockMet) {
        shown.push_back(FtueStep::PreGameCollectionLockShown);
    }
    return shown;
}

/// The first world won up to the places of the events, and the locked treasure hunt running on the map since an hour
/// ago: its pre-game screen shows the lock, which stands as long as the player has not opened it.
void TheLockedHuntRuns(ScreenSampleContext& context) {
    SampleData::ReachTheEvents(context);
    if (SampleData::RunningUnscheduledEvent(context, kLockedHunt) == nullptr) {
        throw std::runtime_error("the locked treasure hunt did not start");
    }
}

/// A rare creature summoned, which the locked hunt asks for.
void ARareCreatureOwned(ScreenSampleContext& context) {
    for (const UnitTypeConfig* unit : context.content.playerUnits) {
        if (unit != nullptr && unit->rarity == Rarity::Rare) {
            context.progression.unitProgression->Cheat_SummonUnit(unit, true, true);
            return;
        }
    }
    throw std::runtime_error("the content has no rare creature");
}

/// A tap on the treasure hunt's place, which opens its pre-game screen, once the popups that the events of the map
/// show by themselves on arrival have been closed by the back key, a press a second.
std::string TapTheHunt(QaClient& client) {
    MenuSystems& menus = client.Menus();
    const auto popupShows = [&menus] {
        const std::vector<ModalManager::LayerStack>& stack = menus.modalManager.Stack();
        return !stack.empty() && stack.back().group == ModalGroup::Popups && stack.back().modal.Get() != nullptr &&
               stack.back().modal->IsOpen(false);
    };
    for (int press = 0; press < kMostBackPresses && QaClient::StepUntil(popupShows, 3); ++press) {
        ScreenTour::PressBack();
        QaClient::StepSeconds(1);
    }
    return TapThePlace(client, client.Context().content.GetLocation(kHuntPlace, false));
}

/// The hero's lessons: gear, idols, spells, and the pre-game's and post-game's.
const WaysOf kWays{
    {
        // A first piece of gear: the top bar's hero, then its slot on the hero profile and the piece in the picker.
        // These lessons of the hero and the collection stand on the map where a battle's win brought what they are
        // about: the list of game modes is a way elsewhere, which they wait out.
        {.name = "a first piece of gear",
         .lessons = {"heroGearFirstItemTutorial_ToHeroProfile", "heroGearFirstItemTutorial_ToEquipMenu",
                     "heroGearFirstItemTutorial_SelectItem", "heroGearFirstItemTutorial_EquipItem"},
         .onTheMap = true,
         .start =
             [](ScreenSampleContext& context) {
                 SampleData::GiveAtLeast(context, &Required(FirstNewGear(context.content)), 1);
             },
         // The profile's step asks for the new piece's slot, the picker's for the piece itself.
         .litByCode = {{{"heroGearFirstItemTutorial_ToEquipMenu", 0},
                        [](QaClient& client) -> const Node* {
                            const ItemConfig* piece = FirstNewGear(client.Context().content);
                            const HeroProfileMenu* profile = client.Menus().GetHeroProfileMenu(false);
                            return piece != nullptr && piece->equipment && profile != nullptr
                                       ? profile->GetEquipmentSlotNode(piece->equipment->slot)
                                       : nullptr;
                        }},
                       {{"heroGearFirstItemTutorial_SelectItem", 0},
                        [](QaClient& client) -> const Node* {
                            const ItemConfig* piece = FirstNewGear(client.Context().content);
                            const EquipmentItemsMenu* picker = MenuOf(client.Menus().equipmentItemsMenu, false);
                            return piece != nullptr && picker != nullptr && picker->IsOpen()
                                       ? picker->GetItemNode(*piece)
                                       : nullptr;
                        }}}},
        // A piece of gear with a level, once the first piece has been put on, met as a player meets it: on the way
        // to the hero's spells, whose lessons lead over the profile to the spellbook and the spell's mastery. The
        // profile explains the level once the player is back on it, not over the screens that cover its slots.
        {.name = "gear with a level",
         .lessons = {"heroGearGearLevelTutorial"},
         .onTheMap = true,
         .shown = UsuallyShownAnd({FtueStep::HeroGear_FirstItemTutorialShown}),
         .start =
             [](ScreenSampleContext& context) {
                 SpellsWithRecipe(context, context.content.standardItems.sunSlotSpell, true);
                 SampleData::GiveAtLeast(context, &Required(FirstLevelledGear(context.content)), 1);
             },
         .then = {BackToTheHeroProfile},
         .screenUnder = [](MenuSystems& menus) -> const Node* {
             const HeroProfileMenu* profile = menus.GetHeroProfileMenu(false);
             return profile != nullptr && profile->IsOpen() ? &profile->GetNode() : nullptr;
         }},
        // A mold and its materials: the bottom bar's team, the idols tab, the idol its mold makes and its Craft.
        {.name = "idol crafting",
         .lessons = {"canCraftIdolGoToCollectionTutorial", "canCraftIdolGoToIdolsTutorial",
                     "canCraftIdolGoOpenMoldTutorial", "canCraftIdolCraftIdolTutorial"},
         .onTheMap = true,
         .start =
             [](ScreenSampleContext& context) {
                 const ItemConfig& mold = Required(FirstIdolMold(context.content));
                 SampleData::GiveAtLeast(context, &mold, 1);
                 GiveFor(context, mold.mold->idol->craftRecipe);
             }},
        // A sun spell that can be levelled: the top bar's hero, the profile's spells, the spell's Improve and the
        // mastery popup's Craft.
        {.name = "a spell to level",
         .lessons = {"heroSpells_UpgradeToHeroProfileTutorial", "heroSpells_UpgradeOnHeroProfileTutorial",
                     "heroSpells_UpgradeOnSpellListTutorial", "heroSpells_UpgradeDoUpgradeTutorial"},
         .onTheMap = true,
         .start =
             [](ScreenSampleContext& context) {
                 SpellsWithRecipe(context, context.content.standardItems.sunSlotSpell, true);
             }},
        // The moon spell unlocked: the next battle's pre-game screen points at its slot.
        {.name = "the moon spell",
         .lessons = {"heroSpells_FirstMoonSpellOnPreGameTutorial"},
         .onTheMap = true,
         .shown = UsuallyShownAnd(
             {FtueStep::HeroSpells_UpgradeTutorialShown, FtueStep::HeroSpells_CraftAndEquipTutorialShown}),
         .start =
             [](ScreenSampleContext& context) {
                 SampleData::HeroSpells(context);
                 LineUpOfEveryColourOwned(context);
             },
         .open = TapTheNextPlace},
        // A spell to craft: the next battle's pre-game screen points at the sun spell's slot, then the spell list its
        // craft and its choice.
        {.name = "a spell to craft",
         .lessons = {"heroSpells_CraftOnPreGameTutorial", "heroSpells_CraftOnSpellListCraftTutorial",
                     "heroSpells_CraftOnSpellListSelectTutorial"},
         .onTheMap = true,
         .shown = UsuallyShownAnd(
             {FtueStep::HeroSpells_UpgradeTutorialShown, FtueStep::HeroSpells_MoonSpellUnlockedTutorialShown}),
         .start =
             [](ScreenSampleContext& context) {
                 SpellsWithRecipe(context, context.content.standardItems.blindingLightSpell, false);
                 LineUpOfEveryColourOwned(context);
             },
         .open = TapTheNextPlace},
        // Stones bought in the store that let a creature of the rank-up lessons rank up: the store's prompt leads to
        // its profile.
        {.name = "stones from the store",
         .lessons = {"lootRewardNavigationPromptTutorial"},
         .onTheMap = true,
         .start = ReadyToRankUpByStones,
         .open = BuyTheStonesInTheStore},
        // The spells open, and a battle won: the post-game tells, at the end of its loot, that the spells grow.
        {.name = "a battle won with the spells open",
         .lessons = {"heroSpells_PostGameTutorial"},
         .onTheMap = true,
         .shown = SpellLessonsShown(),
         .start =
             [](ScreenSampleContext& context) {
                 SampleData::HeroSpells(context);
                 InTheCampaignsLineup(context);
             },
         .open = WinTheNextBattle,
         // The lesson speaks of the spells cast, and leaves every figure of the loot in sight.
         .screenUnder = ThePostGame,
         .inSight = {"GemLoot", "CurrencyLoot"}},
        // The stones of the first rank-up creature that the campaign's first places bring, enough for one of its
        // places: the post-game's prompt at the end of the loot leads to its profile, which points at an empty place
        // and, once a stone is in, says that the profile can be closed.
        {.name = "a battle's loot of a rank-up creature's stones",
         .lessons = {"postGameMenuNavigationPromptTutorial", "upgradeUnitTutorial"},
         .onTheMap = true,
         .shown = PostGameSpellLessonShown(),
         .game = true,
         .start = OneStoneOfTheFirstRankUpCreature,
         .open = WinTheFirstPlaceAgainForOnePlace,
         .then = {SlotInTheStone},
         // The prompt leaves in sight the creatures' stones of which it speaks and every other figure of the loot;
         // where the screen has no room for it beside them, it stands over the header.
         .screenUnder = ThePostGame,
         .inSight = {"GemLoot", "CurrencyLoot"},
         // The profile's first step asks for the empty slot.
         .litByCode = {{{"upgradeUnitTutorial", 0}, TheSlotToFill}}},
        // A treasure hunt whose collection lock the player meets before owning its creature: the lock's lesson, and
        // the word to come back with the creature.
        {.name = "a locked hunt, its creature not owned",
         .lessons = {"preGameCollectionLockTutorial", "preGameCollectionLockCantUnlockTutorial"},
         .onTheMap = true,
         .shown = ThroughTheFirstWorld(false),
         .start = TheLockedHuntRuns,
         .open = TapTheHunt},
        // Back at the hunt with the creature owned: the lesson lights the lock's Unlock, whose tap opens it.
        {.name = "a locked hunt, its creature owned",
         .lessons = {"preGameCollectionLockUnlockableTutorial"},
         .onTheMap = true,
         .shown = ThroughTheFirstWorld(true),
         .start =
             [](ScreenSampleContext& context) {
                 TheLockedHuntRuns(context);
                 ARareCreatureOwned(context);
             },
         .open = TapTheHunt},
    },
    {}};

}  // namespace
}  // namespace grix::lessons
