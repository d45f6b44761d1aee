#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "base/Require.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/store/Cost.h"
#include "content/store/Product.h"
#include "content/units/UnitTypeConfig.h"
#include "content/units/UnitUpgradeTableConfig.h"
#include "core/time/TimeManager.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "features/postgame/screens/LevelUpMenu.h"
#include "features/postgame/screens/NavigationPrompt.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/screens/SpecialOfferPopup.h"
#include "features/store/screens/StoreMenu.h"
#include "features/store/screens/StoreSpecialOffer.h"
#include "features/store/screens/StoreSpecialOfferPlaceholder.h"
#include "features/units/logic/UnitProgression.h"
#include "features/units/screens/AbilityCard2.h"
#include "features/units/screens/CollectionMenu.h"
#include "features/units/screens/UnitCard.h"
#include "features/units/screens/UnitPresentation.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/units/screens/UnitProfileMenuRankUpSection.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/battle/Main.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/UserProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "server/ServerOffers.h"
#include "support/tools/OnScreenClient.h"
#include "tools/qa/lessons/LessonWalk.h"
#include "tools/qa/screens/QaBattle.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/buttons/OnlineButton.h"

namespace grix::lessons {
namespace {

/// A tap on the button of that name on the screen; empty when it was made, else what stood in its way.
std::string TapTheButton(const Node& screen, std::string_view name) {
    const Node* button = ScreenTour::FindActive(screen, name);
    if (button == nullptr || !ScreenTour::TapOn(*button)) {
        return fmt::format("{} is not on the screen", name);
    }
    QaClient::StepSeconds(1);
    return "";
}

/// The player closes the creature's ability card, when it shows, and leaves its profile by Back.
std::string LeaveTheProfile(QaClient& client) {
    UnitProfileMenu* profile = client.Menus().GetUnitProfileMenu(false);
    if (profile == nullptr || !profile->IsOpen()) {
        return "the creature's profile is not open";
    }
    if (profile->IsAbilityCardOpen()) {
        if (std::string refused = TapTheButton(profile->GetNode(), "Close"); !refused.empty()) {
            return "the ability card's " + refused;
        }
    }
    if (!QaClient::StepUntil([profile] { return !profile->IsAbilityCardOpen(); }, kPatience)) {
        return "the ability card stays open";
    }
    if (std::string refused = TapTheButton(profile->GetNode(), "Back"); !refused.empty()) {
        return "the profile's " + refused;
    }
    return "";
}

/// The first of the player's creatures whose spell has a try-out battle.
const UnitTypeConfig* CreatureWithATryOut(const ScreenSampleContext& context) {
    for (const UnitTypeConfig* unit : context.content.playerUnits) {
        const UnitType* asset = unit != nullptr ? unit->GetUnitAsset() : nullptr;
        if (asset != nullptr && !asset->spells.empty() && asset->spells.front() != nullptr &&
            !asset->spells.front()->skillTutorials.empty()) {
            return unit;
        }
    }
    return nullptr;
}

/// The creature whose spell has a try-out battle, owned at its first rank, which wakes its spell.
void TryOutCreatureRankedUp(ScreenSampleContext& context) {
    const UnitTypeConfig* unit = &Required(CreatureWithATryOut(context));
    UserProgression& player = context.progression;
    if (player.userProgressionData.units.GetUnitProgress(unit) == nullptr) {
        player.unitProgression->Cheat_SummonUnit(unit, true, true);
    }
    player.unitProgression->Cheat_SetUnitRank({unit}, unit->startRank + 1, true);
}

/// The player opens the team from the map and taps the creature's card, scrolled into view.
std::string OpenTheCreature(QaClient& client, const UnitTypeConfig* unit) {
    if (std::string refused = TapTheBottomBar(client, &WorldMenu::teamButton); !refused.empty()) {
        return refused;
    }
    const MainNavigationMenus* navigation = client.Menus().MainNavigationMenus();
    CollectionMenu* collection = navigation != nullptr ? navigation->GetTeamMenu() : nullptr;
    if (collection == nullptr || !QaClient::StepUntil([collection] { return collection->IsOpen(); }, kPatience)) {
        return "the team's collection does not open";
    }
    QaClient::StepSeconds(1);
    UnitCard* card = nullptr;
    for (UnitCard* shown : collection->GetVisibleUnitCards()) {
        if (shown->GetUnit() == unit) {
            card = shown;
        }
    }
    if (card == nullptr || !ScreenTour::ScrollIntoView(card->GetNode()) || !ScreenTour::TapOn(card->GetNode())) {
        return "the collection shows no card of the creature to tap";
    }
    const auto profileOpen = [&client] {
        const UnitProfileMenu* profile = client.Menus().GetUnitProfileMenu(false);
        return profile != nullptr && profile->IsOpen();
    };
    if (!QaClient::StepUntil(profileOpen, kPatience)) {
        return "the creature's card opens no profile";
    }
    QaClient::StepSeconds(1);
    return "";
}

std::string WinTheTryOut(QaClient& client);

/// On the creature's profile, the player opens its spell's card, taps Try it and wins the short battle; the game then
/// brings the player back to the profile.
std::string TryTheSpellInBattle(QaClient& client) {
    UnitProfileMenu* profile = client.Menus().GetUnitProfileMenu(false);
    if (profile == nullptr || !profile->IsOpen()) {
        return "the creature's profile is not open";
    }
    if (!profile->IsAbilityCardOpen()) {
        if (std::string refused = TapTheButton(profile->GetNode(), "Spell"); !refused.empty()) {
            return "the profile's " + refused;
        }
    }
    if (!QaClient::StepUntil([profile] { return profile->IsAbilityCardOpen(); }, kPatience)) {
        return "Spell opens no card";
    }
    if (std::string refused = TapTheButton(profile->GetNode(), "TryIt"); !refused.empty()) {
        return "the spell's card's " + refused;
    }
    return WinTheTryOut(client);
}

/// The try-out battle that the spell card's Try it started is won, its own lessons read on the way, and the game brings
/// the player back to the creature's profile.
std::string WinTheTryOut(QaClient& client) {
    const auto inTheBattle = [] { return engine::Scene::FindComponent<Main>() != nullptr && !Loader::IsLoading(); };
    if (!QaClient::StepUntil(inTheBattle, kPatience * 2)) {
        return "Try it starts no battle";
    }
    // The battle's own lessons, which teach the spell, are read on the way, and the win key ends it.
    if (!QaBattle::WinOnScreen([&] { return !inTheBattle(); })) {
        return "the try-out battle does not end";
    }
    const bool back = QaClient::StepUntil(
        [&client] {
            if (!QaClient::IsOnTheMap()) {
                return false;
            }
            const UnitProfileMenu* shown = client.Menus().GetUnitProfileMenu(false);
            if (shown != nullptr && shown->IsOpen()) {
                return true;
            }
            OnScreen::TapPastThePostGame(client.Menus());
            return false;
        },
        kPatience * 2);
    return back ? "" : "the game does not come back to the creature's profile after the try-out battle";
}

/// The creature whose spell has a try-out battle, owned and not ranked up yet, and the campaign's first place lost on
/// the back end, which offers the stones of that creature for gems: a new player's first defeat.
void FirstDefeatOffered(ScreenSampleContext& context) {
    const UnitTypeConfig* unit = &Required(CreatureWithATryOut(context));
    UserProgression& player = context.progression;
    if (player.userProgressionData.units.GetUnitProgress(unit) == nullptr) {
        player.unitProgression->Cheat_SummonUnit(unit, true, true);
    }
    const std::shared_ptr<const Product> offer = SampleData::LoseTheFirstPlace(context);
    // The popup that brings it on the way back to the map has been seen: the offer stands among the store's.
    if (player.userProgressionData.store.NeedsToUnlockProduct(offer.get(), TimeManager::ServerTimeUtc())) {
        player.productProgression->UnlockProduct(offer, player.universe.fallbackOfferTrigger.id, true);
    }
    const Cost price = Required(offer).GetCost(1, 0, 1);
    for (const CostAmount& part : {price.itemCost1, price.itemCost2}) {
        if (!part.IsFree()) {
            SampleData::GiveAtLeast(context, part.item, part.amount);
        }
    }
}

/// What a reward brings is tapped through, as a player taps it, until the prompt after loot shows; the prompt's own
/// button is tapped, where no lesson speaks for it.
std::string FollowThePrompt(QaClient& client) {
    const auto promptOpen = [&client] {
        const NavigationPrompt* prompt = client.Menus().GetNavigationPrompt(false);
        return prompt != nullptr && prompt->IsOpen();
    };
    if (!QaClient::StepUntil(
            [&] {
                if (promptOpen()) {
                    return true;
                }
                // The store's Buy shows the offer in its popup first, whose own Buy pays for it.
                if (const SpecialOfferPopup* popup = client.Menus().GetSpecialOfferPopup(false);
                    popup != nullptr && popup->IsOpen()) {
                    const Node* pay = ScreenTour::FindActive(popup->GetNode(), "OfferButton");
                    if (pay == nullptr) {
                        pay = ScreenTour::FindActive(popup->GetNode(), "BuyButton");
                    }
                    if (pay != nullptr) {
                        ScreenTour::TapOn(*pay);
                        QaClient::StepSeconds(2);
                    }
                }
                OnScreen::TapPastThePostGame(client.Menus());
                QaClient::StepSeconds(0.5f);
                return false;
            },
            kPatience * 2)) {
        return "no prompt follows the loot, over " + OnScreen::OpenScreens(client.Menus());
    }
    QaClient::StepSeconds(1);
    if (const Node* action =
            ScreenTour::FindActive(client.Menus().GetNavigationPrompt(false)->GetNode(), "ActionButton")) {
        ScreenTour::TapOn(*action);
    }
    return "";
}

/// The offers that the store lists, and where the first defeat's offer stands on the device: for a failure to say why
/// the store leaves it out.
std::string WhatTheStoreLists(QaClient& client, const StoreMenu& store) {
    std::string listed;
    for (const StoreSpecialOfferPlaceholder* place :
         store.GetNode().GetComponentsInChildren<StoreSpecialOfferPlaceholder>()) {
        const std::shared_ptr<const Product>& product = place->GetProduct();
        listed += fmt::format("{}{}", listed.empty() ? "" : ", ", product != nullptr ? product->productId : "none");
    }
    StoreProgressionData& records = client.Progression().userProgressionData.store;
    const std::shared_ptr<const Product> offer = records.GetProduct(ServerOffers::kFirstDefeatOffer);
    const DateTime now = TimeManager::ServerTimeUtc();
    const char* state = offer == nullptr                                 ? "the device has no such offer"
                        : records.IsProductUnlocked(offer.get())         ? "the device holds the offer unlocked"
                        : records.NeedsToUnlockProduct(offer.get(), now) ? "the device holds the offer locked"
                        : offer->IsActiveAtTime(now) ? "the device holds the offer, needing no unlock"
                                                     : "the offer is not on yet by the device's clock";
    return fmt::format("which lists {}; {}", listed.empty() ? "nothing" : listed, state);
}

/// The player opens the store from the map and buys the first defeat's offer among its special offers by its Buy,
/// scrolled into view; the loot that it opens is tapped through until the prompt after loot shows, and the prompt's
/// own button is tapped, where no lesson speaks for it.
std::string BuyTheFirstDefeatsOffer(QaClient& client) {
    if (std::string refused = TapTheBottomBar(client, &WorldMenu::storeButton); !refused.empty()) {
        return refused;
    }
    StoreMenu* store = nullptr;
    if (!QaClient::StepUntil([&] { return (store = client.Menus().GetStoreMenu(false)) != nullptr && store->IsOpen(); },
                             kPatience)) {
        return "the store does not open";
    }
    QaClient::StepSeconds(1);
    // The list culls what lies out of its view: the offer is scrolled to, and then its Buy.
    const StoreSpecialOffer* offer = nullptr;
    for (const StoreSpecialOffer* shown : store->GetNode().GetComponentsInChildren<StoreSpecialOffer>()) {
        const std::shared_ptr<const Product>& product = shown->GetProduct();
        if (product != nullptr && product->productId == ServerOffers::kFirstDefeatOffer && offer == nullptr) {
            offer = shown;
        }
    }
    if (offer == nullptr || !ScreenTour::ScrollIntoView(offer->GetNode())) {
        return "the store's special offers show no offer of the first defeat, " + WhatTheStoreLists(client, *store);
    }
    // The offer's buy button, which the offer names after its role once it is shown.
    const Node* buy = offer->GetNode().FindDescendant("OfferButton");
    if (buy != nullptr) {
        ScreenTour::ScrollIntoView(*buy);
        QaClient::StepSeconds(1);
    }
    if (buy == nullptr || !buy->IsActiveInHierarchy() || !ScreenTour::TapOn(*buy)) {
        return "the first defeat's offer shows no Buy to tap";
    }
    return FollowThePrompt(client);
}

/// The creature's rank-up plays its celebration, the spell that it wakes and the experience that it brings, which the
/// player watches until the profile speaks of the spell.
std::string WatchTheRankUp(QaClient& client) {
    const bool spoken = QaClient::StepUntil(
        [&client] {
            const UnitProfileMenu* profile = client.Menus().GetUnitProfileMenu(false);
            const BasicPopupContainer* lesson = profile != nullptr ? profile->GetAbilityTutorialPopup() : nullptr;
            if (lesson != nullptr && lesson->IsOpen()) {
                return true;
            }
            // The woken spell's announcement waits for a tap; a level of the hero that the experience brings, too.
            if (const ShowUpgradeMenu* spell = client.Menus().GetShowUpgradeMenu(false);
                spell != nullptr && spell->IsOpen()) {
                if (const Node* onwards = ScreenTour::FindActive(spell->GetNode(), "TapToContinue")) {
                    ScreenTour::TapOn(*onwards);
                }
            } else if (const LevelUpMenu* level = client.Menus().GetLevelUpMenu(false);
                       level != nullptr && level->IsOpen()) {
                ScreenTour::Tap(Vector2(engine::Screen::Width(), engine::Screen::Height()) * 0.5f);
            }
            QaClient::StepSeconds(1);
            return false;
        },
        kPatience * 2);
    return spoken ? "" : "the rank-up ends without a word on the spell, over " + OnScreen::OpenScreens(client.Menus());
}

/// The second of the creatures whose first rank-up the profile follows with a spell lesson, owned at its start rank
/// with every place of that rank filled, as the player fills them, and the gold for its rank-up: its lesson is the one
/// for a creature past the first.
void SecondRankUpCreatureReady(ScreenSampleContext& context) {
    UserProgression& player = context.progression;
    const std::vector<const UnitType*>& lessonCreatures = player.universe.GetRankUpTutorialUnits();
    Require(lessonCreatures.size() > 1, "the content names a second creature for the rank-up's spell lesson");
    const UnitTypeConfig* unit = &Required(context.content.GetUnit(Required(lessonCreatures[1]).data.id, false));
    UnitProgressionData& units = player.userProgressionData.units;
    if (units.GetUnitProgress(unit) == nullptr) {
        player.unitProgression->Cheat_SummonUnit(unit, true, true);
    }
    const int rank = units.GetUnitRank(unit);
    const int places = unit->upgradeTable ? unit->upgradeTable->GetNumSlots(rank) : 0;
    SampleData::GiveAtLeast(context, unit->gem, places * units.GetShardsNeededAtRank(unit, rank));
    SampleData::GiveAtLeast(
        context, context.content.standardItems.goldItem,
        places * units.GetSlotInGoldCostAtRank(unit, rank) + units.GetRankUpGoldCostAtRank(unit, rank));
    for (int place = 0; place < places; ++place) {
        player.unitProgression->UpgradeUnit(unit, place, false, true);
    }
}

/// The player opens the second rank-up creature's profile from the team and taps its Rank up.
std::string RankUpTheSecondCreature(QaClient& client) {
    ScreenSampleContext context = client.Context();
    const UnitType* asset = context.progression.universe.GetRankUpTutorialUnits()[1];
    if (std::string refused = OpenTheCreature(client, context.content.GetUnit(asset->data.id, false));
        !refused.empty()) {
        return refused;
    }
    UnitProfileMenu* profile = client.Menus().GetUnitProfileMenu(false);
    if (std::string refused = TapTheButton(profile->GetNode(), "RankUpButton"); !refused.empty()) {
        return "the profile's " + refused;
    }
    return WatchTheRankUp(client);
}

/// The creature profile's Spell, which its spell lessons light for their taps.
const Node* TheProfilesSpell(QaClient& client) {
    const UnitProfileMenu* profile = client.Menus().GetUnitProfileMenu(false);
    return profile != nullptr && profile->IsOpen() ? &profile->spellButton->GetNode() : nullptr;
}

/// The creature profile's lessons that a new player meets, and the collection's once the first creature is inspected.
const WaysOf kWays{
    {
        // A new player's first visit to the team, which the map points at: the collection points at the first
        // creature, whose profile tells of its spell and lights Spell; back on the collection, it points at Play.
        {.name = "the first creature inspected",
         .lessons = {"abilityTutorial", "navigateAwayFromCollectionTutorial"},
         .onTheMap = true,
         .shown = UsuallyShownBut(FtueStep::CollectionTutorial),
         .start = CollectTheThirdCreature,
         .then = {LeaveTheProfile},
         .litByCode = {{{"abilityTutorial", 0}, TheProfilesSpell}}},
        // A creature whose spell has a try-out battle: its spell's card offers Try it, and back from the battle the
        // profile says a word on it, and another after the next try.
        {.name = "the spell tried in battle",
         .lessons = {"tryUnitInBattleTutorial", "tryUnitInBattleTutorial2"},
         .game = true,
         .start = TryOutCreatureRankedUp,
         .open =
             [](QaClient& client) {
                 const UnitTypeConfig* unit = CreatureWithATryOut(client.Context());
                 if (std::string refused = OpenTheCreature(client, unit); !refused.empty()) {
                     return refused;
                 }
                 return TryTheSpellInBattle(client);
             },
         .then = {TryTheSpellInBattle}},
        // The offer after a new player's first defeat, of the stones of a creature not ranked up yet, enough for every
        // place of its rank: the prompt after its loot leads to the creature's profile, which points at each empty
        // place in turn and then at Rank up; the rank-up wakes the creature's spell, whose card lights Try it, and the
        // try-out battle brings the player back to the profile.
        {.name = "the first defeat's offer bought",
         .lessons = {"upgradeUnitTutorialWithoutClosePrompt", "rankUpUnitTutorial", "abilityCardTutorial"},
         .game = true,
         .start = FirstDefeatOffered,
         .open = BuyTheFirstDefeatsOffer,
         .then = {SlotInTheStone, SlotInTheStone, SlotInTheStone, WatchTheRankUp, WinTheTryOut},
         // The profile's steps ask for the empty slot and for Rank up, the spell card's for Try it.
         .litByCode = {{{"upgradeUnitTutorialWithoutClosePrompt", 0}, TheSlotToFill},
                       {{"rankUpUnitTutorial", 0},
                        [](QaClient& client) -> const Node* {
                            const UnitProfileMenu* profile = client.Menus().GetUnitProfileMenu(false);
                            return profile != nullptr && profile->IsOpen()
                                       ? &profile->rankUpSection->rankUpButton->GetNode()
                                       : nullptr;
                        }},
                       {{"abilityCardTutorial", 0},
                        [](QaClient& client) -> const Node* {
                            UnitProfileMenu* profile = client.Menus().GetUnitProfileMenu(false);
                            AbilityCard2* card = profile != nullptr && profile->IsAbilityCardOpen()
                                                     ? profile->GetAbilityCard()
                                                     : nullptr;
                            return card != nullptr ? &card->tryItButton->GetNode() : nullptr;
                        }}}},
        // The second creature of the rank-up's spell lessons, its places filled: its first rank-up, tapped on its
        // profile, wakes its spell, and the profile speaks of it as of a creature past the first.
        {.name = "the second creature's first rank-up",
         .lessons = {"abilityTutorial_slu1LessTutorials_generic"},
         .start = SecondRankUpCreatureReady,
         .open = RankUpTheSecondCreature,
         .litByCode = {{{"abilityTutorial_slu1LessTutorials_generic", 0}, TheProfilesSpell}}},
    },
    {
        {"abilityTutorial_slu1LessTutorials_bear",
         "never due: the profile shows it for the bear ranked up as a later creature of the rank-up's spell lessons, "
         "and the content's bear is their first, whose first rank-up shows the first spell lesson"},
        {"upgradeUnitTutorial2",
         "never due: the rank-up's wait shows it only when the creature can neither rank up nor fill its next place, "
         "and the prompt after loot asks for that wait only with the stones for every place and the rank-up's gold"},
    }};

}  // namespace
}  // namespace grix::lessons
