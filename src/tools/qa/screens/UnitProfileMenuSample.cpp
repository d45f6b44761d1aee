#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "base/Require.h"
#include "battle/definitions/UnitType.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemAmountConfig.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/items/logic/ItemProgression.h"
#include "features/store/screens/NotEnoughGoldPopup.h"
#include "features/units/logic/UnitProgression.h"
#include "features/units/screens/AbilityCard2.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitProgress.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/items/ItemCard.h"

namespace grix {
namespace {

/// The start creatures, owned: the list the collection pages through.
UnitProfileMenu::UnitList OwnStartUnits(ScreenSampleContext& context) {
    return SampleData::StartUnits(context);
}

/// Stones and gold for the next gem slot, and one slot filled already, as after a few battles. Given once, so that
/// a second show times only the screen.
void GiveProgress(ScreenSampleContext& context, const UnitTypeConfig& unit) {
    UserProgression& player = context.progression;
    const UnitProgress* progress = player.userProgressionData.units.GetUnitProgress(&unit);
    if (progress != nullptr && progress->IsAnyGemSlotFilled()) {
        return;
    }
    const int needed = player.userProgressionData.units.GetShardsNeededForUpgrade(&unit, unit.gem);
    player.unitProgression->Cheat_AddMissingItems(false, unit.gem, needed * 2 + 3, false, 5000);
    player.unitProgression->UpgradeUnit(&unit, 0, false, false);
}

/// The profile open while one of its lessons shows; closing it ends the lesson, then leaves the profile as the back
/// button does.
class LessonView : public IMenuView {
public:
    explicit LessonView(std::function<void(UnitProfileMenu&)> endLesson) : endLesson(std::move(endLesson)) {}

    void Close() override {
        if (menu == nullptr) {
            return;
        }
        endLesson(*menu);
        QaClient::StepSeconds(0.2f);
        menu->Back();
        // The sheet slides away; its screen is then put away as the screens' run puts away those on the stack.
        QaClient::StepSeconds(1);
        menu->GetNode().SetActive(false);
    }
    bool IsOpen() const override { return menu != nullptr && menu->IsOpen(); }

    UnitProfileMenu* menu = nullptr;

private:
    std::function<void(UnitProfileMenu&)> endLesson;
};

/// A lesson that waits for what the profile's flag names, which holds the back button back: closing puts the guide
/// away and lets the back button go.
class WaitingLessonView : public LessonView {
public:
    explicit WaitingLessonView(bool UnitProfileMenu::* waitsFor)
        : LessonView([waitsFor](UnitProfileMenu& profile) {
              if (BasicPopupContainer* guide = profile.GetTutorialPopup(); guide != nullptr && guide->IsOpen()) {
                  guide->CloseAndTrack();
              }
              profile.*waitsFor = false;
          }),
          waitsFor(waitsFor) {}

    IMenuView& Show(ScreenSampleContext& context, const UnitTypeConfig* unit) {
        menu = context.menus.GetUnitProfileMenu();
        menu->*waitsFor = true;
        menu->Show(unit, nullptr, {}, false, nullptr);
        return *this;
    }

private:
    bool UnitProfileMenu::* waitsFor;
};

/// The owned unit that the rank-up samples show: the second, where there is one.
const UnitTypeConfig* RankUpUnit(const UnitProfileMenu::UnitList& owned) {
    return owned.size() > 1 ? owned[1] : owned.front();
}

/// The rank-up samples' unit at its start rank, as before its first rank-up, whatever screens shown before did to it.
const UnitTypeConfig* NeverRankedUpUnit(ScreenSampleContext& context) {
    const UnitTypeConfig* unit = RankUpUnit(OwnStartUnits(context));
    UserProgression& player = context.progression;
    if (player.userProgressionData.units.GetUnitRank(unit) > unit->startRank) {
        player.unitProgression->Cheat_SetUnitRank({unit}, unit->startRank, false);
    }
    return unit;
}

/// Every gem slot of the unit's rank filled, and the gold for its rank-up.
void GiveRankUp(UserProgression& player, const UnitTypeConfig* unit) {
    player.unitProgression->Cheat_FillAllSlots(unit);
    const UnitProgressionData& units = player.userProgressionData.units;
    player.unitProgression->Cheat_AddMissingItems(true, unit->gem, 0, false,
                                                  units.GetRankUpGoldCostAtRank(unit, units.GetUnitRank(unit)));
}

/// The stones for two of the unit's places, and gold to spend on them.
void GiveUpgradeStones(UserProgression& player, const UnitTypeConfig* unit) {
    const int needed = player.userProgressionData.units.GetShardsNeededForUpgrade(unit, unit->gem);
    player.unitProgression->Cheat_AddMissingItems(false, unit->gem, needed * 2, false, 5000);
}

/// The first unit of a new player's collection, opened from the collection with the others to page through.
const ScreenSampleRegistration unitProfileMenu({.name = "UnitProfileMenu",
                                                .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                    const UnitProfileMenu::UnitList owned = OwnStartUnits(context);
                                                    GiveProgress(context, *owned.front());
                                                    UnitProfileMenu& menu = *context.menus.GetUnitProfileMenu();
                                                    menu.Show(owned.front(), &owned, {}, false, nullptr);
                                                    return menu;
                                                }});

/// A creature not owned yet whose first stones a win has just dropped, opened from the collection: the bar counts
/// its stones against those that find it, and the profile says what to do for the rest.
const ScreenSampleRegistration unitProfileMenuNotOwned(
    {.name = "UnitProfileMenu.NotOwned", .show = [](ScreenSampleContext& context) -> IMenuView& {
         const UnitTypeConfig* unit = context.content.GetUnit("unit_firefox");
         UserProgression& player = context.progression;
         if (player.userProgressionData.items.GetAmountOf(unit->gem) == 0) {
             player.itemProgression->Cheat_AddItem(unit->gem, 3, false);
         }
         UnitProfileMenu& menu = *context.menus.GetUnitProfileMenu();
         menu.Show(unit, nullptr, {}, false, nullptr);
         return menu;
     }});

/// A creature's first stones from a win, too few to summon it, as the post-game screen hands its profile to the player:
/// its stones towards the summon, its locked abilities and Back.
const ScreenSampleRegistration unitProfileMenuFirstStones(
    {.name = "UnitProfileMenu.FirstStones",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         const UnitTypeConfig* unit = context.content.GetUnit("unit_firefox");
         UserProgression& player = context.progression;
         if (player.userProgressionData.items.GetAmountOf(unit->gem) == 0) {
             player.itemProgression->Cheat_AddItem(unit->gem, 1, false);
         }
         UnitProfileMenu& menu = *context.menus.GetUnitProfileMenu();
         menu.ShowUnitOnly(unit, nullptr);
         menu.SetShardCount(player.userProgressionData.items.GetAmountOf(unit->gem),
                            unit->gem->gem ? unit->gem->gem->numGemsToUnlockUnit : 0);
         QaClient::StepSeconds(1);
         menu.ShowUI();
         menu.HideMenu();
         // Left by Back, as the player leaves it, which ends its hide and lets go of its backdrop.
         static auto* view = new LessonView([](UnitProfileMenu&) {});
         view->menu = &menu;
         return *view;
     },
     .settleSeconds = 1});

/// The same profile as the post-game screen opens it, while the first stone counts in: the new creature's plate, its
/// stones still at those held before, and Back already there.
const ScreenSampleRegistration unitProfileMenuFirstStonesCounting(
    {.name = "UnitProfileMenu.FirstStones.Counting",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         const UnitTypeConfig* unit = context.content.GetUnit("unit_firefox");
         UnitProfileMenu& menu = *context.menus.GetUnitProfileMenu();
         menu.ShowUnitOnly(unit, nullptr);
         if (const UnitType* asset = unit->GetUnitAsset()) {
             menu.ShowNewSunGemPopup(*asset);
         }
         menu.ShowUI();
         menu.HideMenu();
         menu.SetShardCount(0, unit->gem->gem ? unit->gem->gem->numGemsToUnlockUnit : 0);
         static auto* view = new LessonView([](UnitProfileMenu& shown) { shown.HideNewSunGemPopup(); });
         view->menu = &menu;
         return *view;
     },
     .settleSeconds = 0.2f});

/// The first unit's second stat page: what it adds to the hero, as a swipe across the stats shows it.
const ScreenSampleRegistration unitProfileMenuHeroStats(
    {.name = "UnitProfileMenu.HeroStats", .show = [](ScreenSampleContext& context) -> IMenuView& {
         const UnitProfileMenu::UnitList owned = OwnStartUnits(context);
         UnitProfileMenu& menu = *context.menus.GetUnitProfileMenu();
         menu.Show(owned.front(), &owned, {}, false, nullptr);
         if (engine::ScrollView* pages = menu.statsPagedView.Get()) {
             pages->SetHorizontalPosition(1);
         }
         return menu;
     }});

/// The second unit with every gem slot of its rank filled and gold for the rank-up: the rank-up section tells what
/// the next rank brings.
const ScreenSampleRegistration unitProfileMenuRankUp({.name = "UnitProfileMenu.RankUp",
                                                      .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                          const UnitProfileMenu::UnitList owned =
                                                              OwnStartUnits(context);
                                                          const UnitTypeConfig* unit = RankUpUnit(owned);
                                                          GiveRankUp(context.progression, unit);
                                                          UnitProfileMenu& menu = *context.menus.GetUnitProfileMenu();
                                                          menu.Show(unit, &owned, {}, false, nullptr);
                                                          return menu;
                                                      }});

/// The same unit as the navigation prompt after loot opens it, asked to wait for its first rank-up: the guide points at
/// Rank up.
const ScreenSampleRegistration unitProfileMenuRankUpLesson({.name = "UnitProfileMenu.RankUpLesson",
                                                            .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                                const UnitTypeConfig* unit = NeverRankedUpUnit(context);
                                                                UserProgression& player = context.progression;
                                                                GiveRankUp(player, unit);
                                                                static auto* view = new WaitingLessonView(
                                                                    &UnitProfileMenu::waitForRankUp);
                                                                return view->Show(context, unit);
                                                            },
                                                            .settleSeconds = 2});

/// The same lesson with the rank-up's gold one short and gems to pay for it: the player taps Rank up and closes the
/// offer of the missing gold, and the profile lets the player go back.
const ScreenSampleRegistration unitProfileMenuRankUpLessonGoldDeclined(
    {.name = "UnitProfileMenu.RankUpLesson.GoldDeclined",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         const UnitTypeConfig* unit = NeverRankedUpUnit(context);
         UserProgression& player = context.progression;
         player.unitProgression->Cheat_FillAllSlots(unit);
         ItemProgressionData& items = player.userProgressionData.items;
         const ItemConfig* gold = context.content.standardItems.goldItem;
         const UnitProgressionData& units = player.userProgressionData.units;
         items.TryConsumeItem(gold, items.GetAmountOf(gold));
         items.AddItem(gold, units.GetRankUpGoldCostAtRank(unit, units.GetUnitRank(unit)) - 1);
         items.AddItem(context.content.standardItems.hcItem, 500);
         static auto* view = new WaitingLessonView(&UnitProfileMenu::waitForRankUp);
         IMenuView& shown = view->Show(context, unit);
         QaClient::StepSeconds(1);
         UnitProfileMenu& menu = *context.menus.GetUnitProfileMenu();
         menu.OnRankUpButton();
         QaClient::StepSeconds(0.5f);
         NotEnoughGoldPopup* offer = context.menus.GetNotEnoughGoldPopup(false);
         if (offer == nullptr || !offer->IsOpen()) {
             throw std::runtime_error("Rank up offered no gold for gems");
         }
         offer->OnBackButtonPressed();
         return shown;
     },
     .settleSeconds = 2});

/// The first start creature with the stones for its empty places, asked to wait for its first upgrade: the guide
/// points at the first empty place.
const ScreenSampleRegistration unitProfileMenuUpgradeLesson({.name = "UnitProfileMenu.UpgradeLesson",
                                                             .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                                 const UnitProfileMenu::UnitList owned =
                                                                     OwnStartUnits(context);
                                                                 const UnitTypeConfig* unit = owned.front();
                                                                 UserProgression& player = context.progression;
                                                                 GiveUpgradeStones(player, unit);
                                                                 static auto* view = new WaitingLessonView(
                                                                     &UnitProfileMenu::waitForUpgrade);
                                                                 return view->Show(context, unit);
                                                             },
                                                             .settleSeconds = 2});

/// The last start creature with its first place filled and the stones for the next, as the prompt after a second win
/// opens it: the guide points at the second place, the first empty one.
const ScreenSampleRegistration unitProfileMenuUpgradeLessonSecondPlace(
    {.name = "UnitProfileMenu.UpgradeLesson.SecondPlace",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         const UnitProfileMenu::UnitList owned = OwnStartUnits(context);
         const UnitTypeConfig* unit = owned.back();
         UserProgression& player = context.progression;
         GiveUpgradeStones(player, unit);
         if (const UnitProgress* progress = player.userProgressionData.units.GetUnitProgress(unit);
             progress != nullptr && !progress->HasUpgradedSlot(0)) {
             player.unitProgression->UpgradeUnit(unit, 0, false, true);
         }
         static auto* view = new WaitingLessonView(&UnitProfileMenu::waitForUpgrade);
         return view->Show(context, unit);
     },
     .settleSeconds = 2});

/// The same lesson with the slot's gold one short: the player taps the guided place and its Apply, and closes the
/// offer of the missing gold and the place's card; the profile lets the player go back.
const ScreenSampleRegistration unitProfileMenuUpgradeLessonGoldDeclined(
    {.name = "UnitProfileMenu.UpgradeLesson.GoldDeclined",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         const UnitTypeConfig* unit = OwnStartUnits(context).front();
         UserProgression& player = context.progression;
         GiveUpgradeStones(player, unit);
         ItemProgressionData& items = player.userProgressionData.items;
         const ItemConfig* gold = context.content.standardItems.goldItem;
         const UnitProgressionData& units = player.userProgressionData.units;
         items.TryConsumeItem(gold, items.GetAmountOf(gold));
         items.AddItem(gold, units.GetSlotInGoldCostAtRank(unit, units.GetUnitRank(unit)) - 1);
         static auto* view = new WaitingLessonView(&UnitProfileMenu::waitForUpgrade);
         IMenuView& shown = view->Show(context, unit);
         QaClient::StepSeconds(1);
         UnitProfileMenu& menu = *context.menus.GetUnitProfileMenu();
         const std::vector<UnitProfileMenu::RuneSlot>& places = menu.GetRuneSlots();
         const auto empty =
             std::ranges::find_if(places, [](const UnitProfileMenu::RuneSlot& place) { return !place.filled; });
         if (empty == places.end()) {
             throw std::runtime_error("The upgrade lesson has no place to fill");
         }
         menu.OnRuneClicked(empty->runeSlot);
         QaClient::StepSeconds(0.5f);
         ItemCard* card = context.menus.GetItemCardPopupSimple(false);
         if (card == nullptr || !card->IsOpen()) {
             throw std::runtime_error("The guided place opened no card");
         }
         Node* apply = card->GetNode().FindDescendant("Apply");
         engine::Button* applyButton = apply != nullptr ? apply->GetComponent<engine::Button>() : nullptr;
         if (applyButton == nullptr) {
             throw std::runtime_error("The place's card has no Apply");
         }
         applyButton->onClick();
         QaClient::StepSeconds(0.5f);
         NotEnoughGoldPopup* offer = context.menus.GetNotEnoughGoldPopup(false);
         if (offer == nullptr || !offer->IsOpen()) {
             throw std::runtime_error("The place's Apply offered no gold for gems");
         }
         offer->OnBackButtonPressed();
         card->Close();
         return shown;
     },
     .settleSeconds = 2});

/// The first start creature just after its first stone went in, in the lesson of a new player who has not closed the
/// profile yet: the guide's last page says well done and asks the player to close the profile.
const ScreenSampleRegistration unitProfileMenuUpgradeLessonDone(
    {.name = "UnitProfileMenu.UpgradeLesson.Done",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         const UnitTypeConfig* unit = OwnStartUnits(context).front();
         UserProgression& player = context.progression;
         player.userProgressionData.ftue.TempRemoveFtueStep(FtueStep::CloseUnitProfileMenuFirstTime);
         GiveUpgradeStones(player, unit);
         static auto* view = new WaitingLessonView(&UnitProfileMenu::waitForUpgrade);
         IMenuView& shown = view->Show(context, unit);
         QaClient::StepSeconds(1);
         player.unitProgression->UpgradeUnit(unit, 0, false, true);
         return shown;
     },
     .settleSeconds = 2});

/// A unit that the player does not own yet, with all of its stones: the summon button shows.
const ScreenSampleRegistration unitProfileMenuSummon(
    {.name = "UnitProfileMenu.Summon", .show = [](ScreenSampleContext& context) -> IMenuView& {
         const UnitProfileMenu::UnitList startUnits = OwnStartUnits(context);
         UnitProgressionData& collection = context.progression.userProgressionData.units;
         const auto summonable = [&](const UnitTypeConfig& unit) {
             return unit.player && unit.available && unit.gem != nullptr && unit.gem->gem &&
                    std::ranges::find(startUnits, &unit) == startUnits.end();
         };
         // Screens shown before this one may own every creature; one of them is then given back.
         const bool anyLeft = std::ranges::any_of(context.content.units, [&](const auto& entry) {
             return summonable(*entry.second) && !collection.HasCollectedUnit(entry.second);
         });
         if (!anyLeft) {
             for (const auto& [id, unit] : context.content.units) {
                 if (summonable(*unit)) {
                     context.progression.unitProgression->Cheat_RemoveUnit(unit);
                     break;
                 }
             }
         }
         for (const auto& [id, unit] : context.content.units) {
             if (!summonable(*unit) || collection.HasCollectedUnit(unit)) {
                 continue;
             }
             context.progression.unitProgression->Cheat_AddMissingItems(false, unit->gem,
                                                                        unit->gem->gem->numGemsToUnlockUnit, true, 0);
             UnitProfileMenu& menu = *context.menus.GetUnitProfileMenu();
             menu.Show(unit, nullptr, {}, false, nullptr);
             return menu;
         }
         throw std::runtime_error("the sample content has no creature left to summon");
     }});

/// The creature that joins a new player after the first battle, at its first rank, opened from the collection during
/// its tutorial: the lesson of its ability shows.
const ScreenSampleRegistration unitProfileMenuAbilityLesson(
    {.name = "UnitProfileMenu.AbilityLesson",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         const UnitTypeConfig* unit = context.content.standardUnits.thirdUnit;
         if (unit == nullptr) {
             throw std::runtime_error("the sample content has no third unit");
         }
         UserProgression& player = context.progression;
         if (!player.userProgressionData.units.HasCollectedUnit(unit)) {
             player.unitProgression->SummonUnit(unit, false, false);
             QaClient::StepSeconds(0.5f);
         }
         static UnitProfileMenu::UnitList units;
         units = {unit};
         // Closing ends the lesson as its button does.
         static auto* view = new LessonView([](UnitProfileMenu& menu) { menu.CloseAbilityTutorialPopup(); });
         view->menu = context.menus.GetUnitProfileMenu();
         view->menu->Show(unit, &units, {}, true, nullptr);
         return *view;
     },
     .settleSeconds = 9.5f});

/// The spell of the first unit at rank 1 with dust and gold for its next level, as a tap on the profile's spell
/// icon opens it.
const ScreenSampleRegistration abilityCard2(
    {.name = "AbilityCard2", .show = [](ScreenSampleContext& context) -> IMenuView& {
         const UnitProfileMenu::UnitList owned = OwnStartUnits(context);
         const UnitTypeConfig* unit = owned.front();
         UserProgression& player = context.progression;
         if (player.userProgressionData.units.GetUnitRank(unit) < 1) {
             player.unitProgression->Cheat_SetUnitRank({unit}, 1, false);
         }
         const UnitAbilityLevelUpCostAtLevel& cost = unit->GetLevelUpCost(
             std::max(0, player.userProgressionData.units.GetAbilityLevel(unit, UnitAbility::Spell)));
         for (const ItemAmountConfig& amount : cost.cost) {
             const int missing = amount.amount - player.userProgressionData.items.GetAmountOf(amount.item);
             if (missing > 0) {
                 player.itemProgression->Cheat_AddItem(amount.item, missing, true);
             }
         }
         UnitProfileMenu& menu = *context.menus.GetUnitProfileMenu();
         menu.Show(unit, &owned, {}, false, nullptr);
         menu.OnSpellButton();
         return *menu.GetAbilityCard();
     }});

/// The creature whose spell card asks for its try-out battle, at the rank that wakes its spell, on its profile.
const UnitTypeConfig& TryOutCreatureAtRankOne(ScreenSampleContext& context) {
    const std::vector<const UnitType*>& forced = context.progression.universe.GetForcedAbilityTutorialsUnits();
    if (forced.empty() || forced.front() == nullptr) {
        throw std::runtime_error("the sample content names no creature whose spell card asks for its try-out battle");
    }
    const UnitTypeConfig& unit = Required(context.content.GetUnit(forced.front()->data.id, false));
    UserProgression& player = context.progression;
    if (!player.userProgressionData.units.HasCollectedUnit(&unit)) {
        player.unitProgression->SummonUnit(&unit, false, false);
        QaClient::StepSeconds(0.5f);
    }
    if (player.userProgressionData.units.GetUnitRank(&unit) != unit.startRank + 1) {
        player.unitProgression->Cheat_SetUnitRank({&unit}, unit.startRank + 1, false);
    }
    return unit;
}

/// The bear's spell card as the spell lesson of its first rank-up leads there by a tap on Spell: Try it is lit, the
/// card has no close, and the card's lesson asks for the try-out battle.
const ScreenSampleRegistration abilityCard2TryItLesson({.name = "AbilityCard2.TryItLesson",
                                                        .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                            const UnitTypeConfig& unit =
                                                                TryOutCreatureAtRankOne(context);
                                                            UnitProfileMenu& menu = *context.menus.GetUnitProfileMenu();
                                                            menu.Show(&unit, nullptr, {}, true, nullptr);
                                                            QaClient::StepSeconds(1);
                                                            menu.OnSpellButton();
                                                            return *menu.GetAbilityCard();
                                                        },
                                                        .settleSeconds = 2});

/// Back on the bear's profile from its first try-out battle: the profile's word on the try.
const ScreenSampleRegistration unitProfileMenuTryInBattleLesson(
    {.name = "UnitProfileMenu.TryInBattleLesson",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         const UnitTypeConfig& unit = TryOutCreatureAtRankOne(context);
         // Each show is the first return from a try-out: the step that the lesson marks is taken back.
         context.progression.userProgressionData.ftue.TempRemoveFtueStep(FtueStep::UnitCardAbilityTutorialTryInBattle1);
         // Closing ends the lesson as its button does.
         static auto* view = new LessonView([](UnitProfileMenu& menu) {
             if (BasicPopupContainer* lesson = menu.GetTutorialPopup(); lesson != nullptr && lesson->IsOpen()) {
                 lesson->CloseAndTrack();
             }
         });
         view->menu = context.menus.GetUnitProfileMenu();
         UnitProfileMenu::triedInBattle = &unit;
         view->menu->Show(&unit, nullptr, {}, false, nullptr);
         return *view;
     },
     .settleSeconds = 2});

/// The first unit's next empty gem slot with the stones and gold to fill it, as a tap on the slot opens its card.
const ScreenSampleRegistration itemCardGemSlot({.name = "ItemCard.GemSlot",
                                                .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                    const UnitProfileMenu::UnitList owned = OwnStartUnits(context);
                                                    GiveProgress(context, *owned.front());
                                                    UnitProfileMenu& menu = *context.menus.GetUnitProfileMenu();
                                                    menu.Show(owned.front(), &owned, {}, false, nullptr);
                                                    for (const UnitProfileMenu::RuneSlot& slot : menu.GetRuneSlots()) {
                                                        if (!slot.filled) {
                                                            menu.OnRuneClicked(slot.runeSlot);
                                                            break;
                                                        }
                                                    }
                                                    ItemCard* card = context.menus.GetItemCardPopupSimple(false);
                                                    if (card == nullptr || !card->IsOpen()) {
                                                        throw std::runtime_error(
                                                            "the first unit has no empty gem slot");
                                                    }
                                                    return *card;
                                                }});

/// A creature at the top rank whose last gem slot is filled with stones to spare: the celebration turns the spare
/// stones into keys and says so under the stones and the keys.
const ScreenSampleRegistration unitProfileMenuTransmute(
    {.name = "UnitProfileMenu.Transmute",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         const UnitProfileMenu::UnitList startUnits = OwnStartUnits(context);
         UserProgression& player = context.progression;
         UnitProgressionData& units = player.userProgressionData.units;
         // A creature of its own, past the start units that the other profiles show.
         const UnitTypeConfig* unit = nullptr;
         for (const UnitTypeConfig* candidate : context.content.playerUnits) {
             if (candidate != nullptr && candidate->player && candidate->available && candidate->gem != nullptr &&
                 candidate->gem->gem.has_value() && candidate->upgradeTable &&
                 std::ranges::find(startUnits, candidate) == startUnits.end()) {
                 unit = candidate;
                 break;
             }
         }
         if (unit == nullptr || context.content.standardItems.gemTransmutationItem == nullptr) {
             throw std::runtime_error("the sample content has no creature whose stones turn into keys");
         }
         if (!units.HasCollectedUnit(unit)) {
             // Summoned on both sides: the back end's record would otherwise take it back at the next sync.
             player.unitProgression->Cheat_SummonUnit(unit, true, true);
             QaClient::StepSeconds(0.5f);
         }
         if (!units.HasCollectedUnit(unit)) {
             throw std::runtime_error("the creature to max out could not be summoned");
         }
         const int top = unit->GetMaxRank();
         const int slots = unit->upgradeTable->GetNumSlots(top);
         if (units.GetUnitRank(unit) != top) {
             player.unitProgression->Cheat_SetUnitRank({unit}, top, true);
         }
         // A second show finds the creature maxed out by the first: its last slot is emptied again.
         if (const UnitProgress* progress = units.GetUnitProgress(unit);
             progress != nullptr && progress->HasUpgradedSlot(slots - 1)) {
             player.unitProgression->Cheat_ClearRuneSlotOnUnit(unit, slots - 1);
         }
         // The slots are filled as the player fills them, so that the back end's record matches.
         const int needed = units.GetShardsNeededForUpgrade(unit, unit->gem);
         player.unitProgression->Cheat_AddMissingItems(false, unit->gem, needed * slots + 35, false, 100000);
         for (int slot = 0; slot + 1 < slots; ++slot) {
             const UnitProgress* progress = units.GetUnitProgress(unit);
             if (progress != nullptr && !progress->HasUpgradedSlot(slot)) {
                 player.unitProgression->UpgradeUnit(unit, slot, false, false);
             }
         }
         QaClient::StepSeconds(0.5f);
         UnitProfileMenu& menu = *context.menus.GetUnitProfileMenu();
         menu.Show(unit, nullptr, {}, false, nullptr);
         QaClient::StepSeconds(0.5f);
         menu.OnRuneClicked(slots - 1);
         ItemCard* card = context.menus.GetItemCardPopupSimple(false);
         Node* apply = card != nullptr && card->IsOpen() ? card->GetNode().FindDescendant("Apply") : nullptr;
         auto* button = apply != nullptr ? apply->GetComponent<engine::Button>() : nullptr;
         if (button == nullptr) {
             throw std::runtime_error("the last gem slot opened no card to fill it");
         }
         button->onClick();
         return menu;
     },
     // Past the celebration and the count of the stones, while the stones turn into keys.
     .settleSeconds = 9.5f});

// Rank-up and summon spend the player's stones and gold: the tour looks, opens the abilities, the idol slots and the
// strength's breakdown, and goes back.
const TourStepRegistration unitProfileMenuTour({.screen = "UnitProfileMenu",
                                                .opens = {"Spell", "Attack", "LeftIdolSlot", "RightIdolSlot",
                                                          "FindItemButton", "Strength/Details"},
                                                .mainAction = "RankUpButton"});

// Levelling up spends dust and gold: the tour looks and goes back.
const TourStepRegistration abilityCard2Tour({.screen = "AbilityCard2", .mainAction = "LevelUpButton"});

const MenuOpenBenchmarkRegistration unitProfileMenuOpenBenchmark({.screen = "UnitProfileMenu"});
const MenuOpenBenchmarkRegistration abilityCard2OpenBenchmark({.screen = "AbilityCard2"});

}  // namespace
}  // namespace grix
