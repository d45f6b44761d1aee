#include <algorithm>
#include <functional>
#include <memory>
#include <ranges>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "content/GameConfig.h"
#include "content/store/Cost.h"
#include "content/store/Recipe.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "features/hero/logic/HeroProgression.h"
#include "features/hero/screens/CraftWidget.h"
#include "features/items/logic/ItemProgression.h"
#include "features/store/screens/NotEnoughGoldPopup.h"
#include "features/worldmap/screens/WorldMap.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "tools/qa/screens/TourBattles.h"
#include "ui/framework/AModal.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The won place whose battle the tour plays, one that the rounds open too.
constexpr const char* kBattlePlace = "world1_ms_0040";
/// For the back end to have answered what a leg gave or took, and for the map to show what it brings by itself.
constexpr float kLegSeconds = 2;
/// The back end refuses a duel of the arena won before a turn was played.
constexpr int kDuelTurnsBeforeTheWin = 2;
/// How long a button that is not there yet is waited for.
constexpr int kAppearFrames = 60;
/// The arena's panel on the game-modes screen: small beside a tournament that runs, wide while none does.
constexpr const char* kArenaPanel = "pvp_section/SmallNormal|pvp_section/Normal";

}  // namespace

void ScreenTour::TakeTheLegs() {
    const int errorsBefore = client.ErrorCount();
    ChallengeEnd();
    ChallengePreparation();
    PlayABattle();
    ShortOfGold();
    ModeCoins();
    ArenaDuel();
    ChallengeDuels();
    ChallengeDuelsByTaps();
    ShownByTheMap();
    for (const std::string& error : client.ErrorsSince(errorsBefore)) {
        Fault(fmt::format("the legs before the rounds logged an error: {}", error));
    }
}

void ScreenTour::PlayABattle() {
    // Mythical keys, which the content converts, as the map does once the battle's loot has come.
    ScreenSampleContext context = client.Context();
    if (const ItemConfig* key = context.content.GetItem("currency_mythical_key", false)) {
        context.progression.itemProgression->Cheat_AddItem(key, 3, true);
    }
    // The battle's experience completes the hero's level, whose level-up the post-game shows.
    client.Progression().heroProgression->Cheat_LevelUpNextWin();
    QaClient::StepSeconds(kLegSeconds);
    client.Print("a battle of {}, through the pre-game, the HUD, the pause menu and the post-game screens\n",
                 kBattlePlace);
    TourBattles battles(client, {.battles = 1, .location = kBattlePlace});
    battles.Battle(1);
    faults += battles.Faults();
    NoteReached(battles.Reached());
}

void ScreenTour::ModeCoins() {
    // In a mode's screen the top bar's gold stands for the mode's own coins, which it lists.
    client.Print("the top bar in the arena\n");
    std::vector<Trail> trail;
    if (TapAlong({"WorldMenu", "Play", kArenaPanel}, trail)) {
        Follow({"TopBar", "Currency"});
    }
    GoBackAlong(trail);
}

void ScreenTour::ArenaDuel() {
    client.Print(
        "a duel of the arena, from its Fight through the pre-game, the HUD, the pause menu and the post-game\n");
    std::vector<Trail> trail;
    if (!TapAlong({"WorldMenu", "Play", kArenaPanel}, trail)) {
        GoBackAlong(trail);
        return;
    }
    // The duel ends where it began, on the arena's screen, as a player comes back from it.
    std::set<std::string> before;
    for (const AModal* shown : ShownScreens()) {
        before.insert(std::string(shown->TypeName()));
    }
    const PvpProgressionData& pvp = client.Progression().userProgressionData.pvp;
    const int ratingBefore = pvp.rating;
    if (!TapAlong({"PvpMenu", "Fight"}, trail)) {
        GoBackAlong(trail);
        return;
    }
    TourBattles battles(client, {.battles = 1, .turnsBeforeTheWin = kDuelTurnsBeforeTheWin});
    if (battles.PlayFromPreGame(1, before)) {
        client.Print("  the won duel moved the arena's rating from {} to {}\n", ratingBefore, pvp.rating);
        if (pvp.rating <= ratingBefore) {
            Fault(fmt::format("the won duel left the arena's rating at {}", pvp.rating));
        }
    }
    faults += battles.Faults();
    NoteReached(battles.Reached());

    // The arena's screen was made again as the duel's battle loaded, so the trail no longer leads back: the screen
    // that shows now is left by the back key, through the list of modes, for the map.
    const std::vector<const AModal*> shown = ShownScreens();
    const auto arena =
        std::ranges::find_if(shown, [](const AModal* screen) { return ScreenName(*screen) == "PvpMenu"; });
    if (arena != shown.end() && !BackTo(trail.front().stackHeight, const_cast<AModal&>(**arena))) {
        Fault(fmt::format("after the duel the back key does not leave the arena; {}", WhatHoldsTheBackKey()));
    }
}

bool ScreenTour::TapAlong(const std::vector<std::string>& taps, std::vector<Trail>& trail) {
    std::string here = taps.front();
    const Node* on = nullptr;
    for (const ModalManager::LayerStack& entry : client.Menus().modalManager.Stack()) {
        if (const AModal* shown = entry.modal.Get(); shown != nullptr && ScreenName(*shown) == taps.front()) {
            on = &shown->GetNode();
        }
    }
    if (on == nullptr) {
        Fault(fmt::format("{} is not open on the map", here));
        return false;
    }
    for (size_t index = 1; index < taps.size(); ++index) {
        here += " > " + taps[index];
        const Ref<Node> kept(const_cast<Node*>(on));
        const Node* button = nullptr;
        // A step may name its button in more than one form, apart by '|': the first shown is tapped.
        std::vector<std::string> forms;
        for (const auto form : std::views::split(taps[index], '|')) {
            forms.emplace_back(form.begin(), form.end());
        }
        for (int frame = 0; button == nullptr && kept.Get() != nullptr && frame < kAppearFrames; ++frame) {
            for (const std::string& form : forms) {
                button = button != nullptr ? button : FindActive(*kept, form);
            }
            if (button == nullptr) {
                QaClient::Frame();
            }
        }
        const std::optional<Vector2> point =
            button != nullptr && ScrollIntoView(*button) ? ScreenPointOf(*button) : std::nullopt;
        if (!point) {
            Fault(fmt::format("{}: not shown", here));
            return false;
        }
        const size_t height = client.Menus().modalManager.Stack().size();
        const std::vector<const AModal*> before = ShownScreens();
        Tap(*point);
        QaClient::StepSeconds(kLegSeconds);
        AModal* opened = NewestScreenSince(before);
        if (opened == nullptr) {
            Fault(fmt::format("{}: no screen opened", here));
            return false;
        }
        const std::string name = ScreenName(*opened);
        client.Print("  {} opens {}\n", here, name);
        reached.insert(name);
        trail.push_back(Trail{.from = Ref<Node>(const_cast<Node*>(on)),
                              .opened = Ref<AModal>(opened),
                              .name = name,
                              .stackHeight = height,
                              .here = here});
        on = &opened->GetNode();
    }
    return true;
}

void ScreenTour::GoBackAlong(const std::vector<Trail>& trail) {
    // The last screen first, each left as the rounds leave it: by its way out where it names one, then by the back key.
    for (auto step = trail.rbegin(); step != trail.rend(); ++step) {
        AModal* opened = step->opened.Get();
        if (opened == nullptr || !opened->IsOpen(true)) {
            continue;
        }
        if (step->from.Get() != nullptr && !LeaveBy(*step->from, *opened, step->name)) {
            Fault(fmt::format("{}: {} does not lead back", step->here, step->name));
        }
        if (step->opened.Get() != nullptr && !BackTo(step->stackHeight, *step->opened)) {
            Fault(fmt::format("{}: the back key does not leave {}; {}", step->here, step->name, WhatHoldsTheBackKey()));
        }
    }
}

void ScreenTour::NoteReached(const std::set<std::string>& screens) {
    for (const std::string& screen : screens) {
        if (ScreenSamples::DeclaredScreens().contains(screen) || ScreenSamples::FindTourStep(screen) != nullptr) {
            reached.insert(screen);
        }
    }
}

void ScreenTour::ShortOfGold() {
    ScreenSampleContext context = client.Context();
    ItemProgression& items = *context.progression.itemProgression;
    const ItemProgressionData& held = context.progression.userProgressionData.items;
    const ItemConfig* gold = context.content.standardItems.goldItem;
    const int goldHeld = held.GetAmountOf(gold);
    items.Cheat_DiscardAll(gold);
    QaClient::StepSeconds(kLegSeconds);
    client.Print("with no gold, and then no gems\n");
    // An idol's craft costs gold, which the player is offered for gems; with the gold back, the idol is crafted.
    const std::vector<std::string> craft = {"WorldMenu",  "Team", "UnitCard", "LeftIdolSlot", "CraftToggle+Craftable",
                                            "CraftButton"};
    // The rest of what the craft asks is given as its tab shows it, so that only gold is missing.
    const auto giveTheReagents = [&items, gold] {
        for (const CraftWidget* widget : engine::Scene::FindComponents<CraftWidget>()) {
            if (widget->GetRecipe() == nullptr || !widget->GetNode().IsActiveInHierarchy()) {
                continue;
            }
            std::vector<CostAmount> reagents;
            for (const ItemAmountConfig& component : widget->GetRecipe()->components) {
                if (component.item != nullptr && component.item != gold) {
                    reagents.push_back(CostAmount{.item = component.item, .amount = component.amount});
                }
            }
            items.Cheat_AddMissingItems(reagents);
        }
    };
    // Once the missing gold is offered, the gems go too: its buy then offers the missing gems, which lead to the
    // store's gems.
    const ItemConfig* gems = context.content.standardItems.hcItem;
    const int gemsHeld = held.GetAmountOf(gems);
    MenuSystems& menus = client.Menus();
    const auto shortOfBoth = [&giveTheReagents, &items, &menus, gems] {
        giveTheReagents();
        const NotEnoughGoldPopup* offer = menus.GetNotEnoughGoldPopup(false);
        if (offer != nullptr && offer->IsOpen()) {
            items.Cheat_DiscardAll(gems);
        }
    };
    std::vector<std::string> toTheGems = craft;
    toTheGems.insert(toTheGems.end(), {"BuyButton", "GoToShopButton"});
    Follow(toTheGems, shortOfBoth);
    items.Cheat_AddItem(gold, goldHeld, true);
    if (const int taken = gemsHeld - held.GetAmountOf(gems); taken > 0) {
        items.Cheat_AddItem(gems, taken, true);
    }
    QaClient::StepSeconds(kLegSeconds);
    client.Print("with the gold back\n");
    Follow(craft, giveTheReagents);
    QaClient::StepSeconds(kLegSeconds);
}

void ScreenTour::ShownByTheMap() {
    ScreenSampleContext context = client.Context();
    // A season of the battle pass that ended an hour ago with five tiers reached and their rewards unclaimed.
    SampleData::BattlePass(context, true);
    client.Print("a battle pass's season ended with its rewards unclaimed\n");
    QaClient::StepSeconds(kLegSeconds);
    if (!client.AnswerArrival()) {
        Fault("what the map showed for the ended season does not leave");
    }
}

void ScreenTour::Follow(const std::vector<std::string>& steps, std::function<void()> beforeEachTap) {
    if (steps.empty()) {
        return;
    }
    route = &steps;
    onTheWay = std::move(beforeEachTap);
    if (steps.front() == "WorldMap") {
        for (const WorldMap* map : engine::Scene::FindComponents<WorldMap>()) {
            Play(map->GetNode(), "WorldMap", 0, "WorldMap");
        }
    } else {
        for (const ModalManager::LayerStack& entry : client.Menus().modalManager.Stack()) {
            if (AModal* shown = entry.modal.Get(); shown != nullptr && ScreenName(*shown) == steps.front()) {
                Play(shown->GetNode(), steps.front(), 0, steps.front());
                break;
            }
        }
    }
    route = nullptr;
    onTheWay = nullptr;
}

}  // namespace grix
