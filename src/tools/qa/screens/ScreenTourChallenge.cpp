#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/Enum.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guildchallenge/screens/GuildChallengeClaimChestPopup.h"
#include "features/guildchallenge/screens/GuildChallengeMenu.h"
#include "features/guildchallenge/screens/GuildChallengeSeasonResetPopup.h"
#include "features/guildchallenge/screens/GuildChallengeWipeOutPopup.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "tools/qa/screens/TourBattles.h"
#include "ui/framework/AModal.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"

namespace grix {
namespace {

/// For a popup to come over the screen, and for what a claim opened to settle.
constexpr float kChallengeLegSeconds = 5;
/// After the preparation's end, for the device to have the other guild's line-ups and open the duels.
constexpr int kDuelsSeconds = 60;
/// For the back end to answer a claim and its loot to open, and for the loot to leave the challenge's screen.
constexpr float kClaimSeconds = 20;
constexpr int kMaxBackPresses = 4;
/// The button of the result's popup and the chest's that claims it.
constexpr const char* kClaimButton = "Claim";
/// What the developers' cheat puts in the guild's chest of 20 before the ended challenge's points (6 for a win, 2 for
/// a loss) fill it.
constexpr int kChestPointsBeforeTheEnd = 18;
/// The row of the result's popup that stands for the guild's chest until the challenge's points have come.
constexpr const char* kWaitingForThePoints = "GuildChest/Waiting";
/// The list of modes, in whose place the challenge's screen stands.
constexpr const char* kModesList = "GameModesMenu";
/// How many times the loot that a claim opens may bring a creature's profile over it.
constexpr int kMaxLootPasses = 3;
const std::vector<std::string> kToTheChallenge = {"WorldMenu", "Play", "guild_challenge_section"};
/// The run's attempts at a time, one for each of the rival's line-ups: their wins wipe its guild out.
constexpr int kDuelAttempts = 3;
/// A rival's card on the challenge's screen, which shows its bout in place, and the bout's Attack.
constexpr const char* kRivalCard = "OpponentColumn/ContestantCard";
constexpr const char* kAttack = "PlayGroup/Play";
/// For the bout to show in place, and for the pre-game screen to open.
constexpr float kBoutSeconds = 2;
constexpr float kPreGameSeconds = 10;
/// The notices that the challenge's screen may show as it opens, one after the other.
constexpr int kMaxNotices = 3;
/// What the reward sequence shows behind the loot before the loot itself opens.
constexpr const char* kLootBackdrop = "PostGameBackdrop";
/// The wipe-out popup's button, which claims the wipes that it shows.
constexpr const char* kWipeOutContinue = "Continue";

/// The phase of the challenge of that run on the device; nothing while it holds none.
std::optional<GuildChallengePhase> PhaseOf(const UserProgressionData& player, const std::string& liveEventId) {
    const std::shared_ptr<LiveEventProgressionData> event = player.liveEvents.GetLiveEvent(liveEventId, false);
    if (event == nullptr || event->guildChallenge == nullptr) {
        return std::nullopt;
    }
    return event->guildChallenge->GetState().phase;
}

}  // namespace

bool ScreenTour::ClaimOverTheChallenge(const std::function<AModal*()>& popup, const std::string& what,
                                       std::string_view waiting) {
    AModal* shown = nullptr;
    QaClient::StepUntil(
        [&popup, &shown] {
            shown = popup();
            return shown != nullptr && shown->IsOpen(true);
        },
        kChallengeLegSeconds);
    // What the popup waits for comes from the back end, at its pace: the player reads the popup once it shows it.
    if (shown != nullptr && !waiting.empty() &&
        !QaClient::StepUntil(
            [&popup, waiting] { return popup() == nullptr || FindActive(popup()->GetNode(), waiting) == nullptr; },
            kClaimSeconds)) {
        Fault(fmt::format("the popup of {} still shows {} after {:.0f} s", what, waiting, kClaimSeconds));
    }
    const Node* claim = shown != nullptr && shown->IsOpen(true) ? FindActive(shown->GetNode(), kClaimButton) : nullptr;
    const std::optional<Vector2> point = claim != nullptr ? ScreenPointOf(*claim) : std::nullopt;
    if (!point) {
        Fault(fmt::format("the challenge's screen did not offer the claim of {}", what));
        return false;
    }
    const std::string name = ScreenName(*shown);
    reached.insert(name);
    client.Print("  the challenge's screen shows {}, whose {} claims {}\n", name, kClaimButton, what);
    const std::vector<const AModal*> before = ShownScreens();
    MenuSystems& menus = client.Menus();
    const auto challengeOpen = [&menus] {
        const GuildChallengeMenu* challenge = menus.GetGuildChallengeMenu(false);
        return challenge != nullptr && challenge->IsOpen();
    };
    const auto lootOpen = [&menus] {
        const LootOpeningMenu* loot = menus.GetLootOpeningMenu(false);
        return loot != nullptr && loot->IsOpen();
    };
    // The loot opens once the back end has answered the claim and the chest's model has loaded, at the back end's and
    // the loader's pace, which the frames do not step: the wait is bounded by the wall clock too.
    const auto started = std::chrono::steady_clock::now();
    const auto stepUntil = [&started](const std::function<bool()>& condition) {
        const auto until = started + std::chrono::duration<float>(kClaimSeconds);
        while (!condition() && std::chrono::steady_clock::now() < until) {
            QaClient::Frame();
        }
        return condition();
    };
    const Ref<AModal> claimed(shown);
    const auto answered = [&claimed] { return claimed.Get() == nullptr || !claimed->IsOpen(true); };
    Tap(*point);
    // The popup closes on the back end's answer; what the claim pays opens a moment later, once its chest has loaded.
    if (!stepUntil([&lootOpen, &challengeOpen, &answered] { return lootOpen() || !challengeOpen() || answered(); })) {
        Fault(fmt::format("the claim of {} was not answered within {:.0f} s", what, kClaimSeconds));
        return false;
    }
    if (QaClient::StepUntil(
            [this, &lootOpen, &challengeOpen, &before] {
                const AModal* newest = NewestScreenSince(before);
                return lootOpen() || !challengeOpen() || (newest != nullptr && ScreenName(*newest) != kLootBackdrop);
            },
            kChallengeLegSeconds) &&
        lootOpen()) {
        client.Print("  its loot opened {:.1f} s after the tap\n",
                     std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count());
    }
    // The loot may complete a creature's stones, whose profile then stands over it until its Back leaves it.
    for (int pass = 0; pass < kMaxLootPasses; ++pass) {
        GetPastLoot(before);
        const UnitProfileMenu* profile = menus.GetUnitProfileMenu(false);
        const Node* back = profile != nullptr && profile->IsOpen() ? FindActive(profile->GetNode(), "Back") : nullptr;
        const std::optional<Vector2> backAt = back != nullptr ? ScreenPointOf(*back) : std::nullopt;
        if (!backAt) {
            break;
        }
        reached.insert(ScreenName(*profile));
        Tap(*backAt);
        QaClient::StepSeconds(kChallengeLegSeconds);
    }
    QaClient::StepSeconds(kChallengeLegSeconds);
    return true;
}

void ScreenTour::LeaveTheChallenge(const std::vector<Trail>& trail) {
    MenuSystems& menus = client.Menus();
    const auto challengeOpen = [&menus] {
        const GuildChallengeMenu* challenge = menus.GetGuildChallengeMenu(false);
        return challenge != nullptr && challenge->IsOpen();
    };
    // The challenge's screen stands in the place of the list of modes, and is made again as a duel's battle loads: it
    // is left by the back key for the list, which its tab leaves for the map.
    for (int press = 0; press < kMaxBackPresses && challengeOpen(); ++press) {
        PressBack();
        QaClient::StepSeconds(kChallengeLegSeconds);
    }
    if (challengeOpen()) {
        Fault(fmt::format("the back key does not leave the challenge's screen; {}", WhatHoldsTheBackKey()));
        return;
    }
    const std::vector<const AModal*> shown = ShownScreens();
    const auto modes = std::ranges::find_if(shown, [](const AModal* screen) {
        return screen != nullptr && screen->IsOpen(true) && ScreenName(*screen) == kModesList;
    });
    if (modes != shown.end() && !trail.empty() && trail.front().from.Get() != nullptr &&
        !LeaveBy(*trail.front().from, **modes, kModesList)) {
        Fault("the list of modes does not lead back to the map after the challenge's screen");
    }
}

void ScreenTour::ChallengeEnd() {
    const UserProgressionData& player = client.Progression().userProgressionData;
    // The guild's chest is a few points short of full, which the ended challenge's points, a win's or a loss's, fill:
    // the challenge's screen offers it after the result's loot.
    client.Progression().guildProgression->Cheat_AddGuildScore(kChestPointsBeforeTheEnd, false);
    QaClient::StepSeconds(kChallengeLegSeconds);
    client.Print("a guild challenge that ended with its result unclaimed, whose points fill the guild's chest\n");
    std::vector<Trail> trail;
    if (TapAlong(kToTheChallenge, trail)) {
        MenuSystems& menus = client.Menus();
        if (ClaimOverTheChallenge([&menus] { return menus.GetGuildChallengeSeasonResetPopup(false); },
                                  "the ended challenge's result", kWaitingForThePoints)) {
            ClaimOverTheChallenge([&menus] { return menus.GetGuildChallengeClaimChestPopup(false); },
                                  "the guild's chest that the result's points filled");
        }
    }
    LeaveTheChallenge(trail);
    const std::shared_ptr<LiveEventProgressionData> ended = player.liveEvents.GetLiveEvent(endedChallenge, false);
    if (ended != nullptr && !ended->claimed) {
        Fault("the ended challenge's result is not claimed");
    }
}

void ScreenTour::ChallengePreparation() {
    const UserProgressionData& player = client.Progression().userProgressionData;
    if (PhaseOf(player, roundsChallenge) != GuildChallengePhase::Preparation) {
        Fault("the rounds' guild challenge was over its preparation before the legs looked at it");
        return;
    }
    client.Print("the rounds' guild challenge in its preparation\n");
    std::vector<std::string> route = kToTheChallenge;
    route.emplace_back("Defences");
    Follow(route);
}

void ScreenTour::ChallengeDuels() {
    const UserProgressionData& player = client.Progression().userProgressionData;
    const std::shared_ptr<LiveEventProgressionData> event = player.liveEvents.GetLiveEvent(roundsChallenge, false);
    if (event == nullptr || event->guildChallenge == nullptr) {
        Fault("the device holds no challenge of the rounds' run");
        return;
    }
    // The preparation ends on the back end's clock, which the frames do not step: the wait is bounded by it.
    const DateTime until = event->guildChallenge->preparationPhaseEndsOn + TimeSpan::FromSeconds(kDuelsSeconds);
    // The device follows the challenge's phases while its panel on the game-modes screen shows, and asks for the
    // other guild's line-ups as the duels begin: the player waits there.
    client.Print("the game-modes screen until the rounds' guild challenge is in its duels\n");
    std::vector<Trail> trail;
    if (TapAlong({"WorldMenu", "Play"}, trail)) {
        while (PhaseOf(player, roundsChallenge) != GuildChallengePhase::Duels && TimeManager::ServerTimeUtc() < until) {
            QaClient::Frame();
        }
        if (const std::optional<GuildChallengePhase> phase = PhaseOf(player, roundsChallenge);
            phase != GuildChallengePhase::Duels) {
            Fault(fmt::format("the rounds' guild challenge did not come to its duels: it stands in {}",
                              phase ? EnumName(*phase) : std::string("no phase, since the device holds none")));
        }
    }
    GoBackAlong(trail);
}

void ScreenTour::ChallengeDuelsByTaps() {
    const UserProgressionData& player = client.Progression().userProgressionData;
    // A run that did not come to its duels is the fault of the wait for them.
    if (PhaseOf(player, roundsChallenge) != GuildChallengePhase::Duels) {
        return;
    }
    client.Print(
        "the rounds' guild challenge's duels, each from the rival's bout through its pre-game, battle and "
        "post-game, until the rival's guild is wiped out\n");
    std::vector<Trail> trail;
    if (!TapAlong(kToTheChallenge, trail)) {
        GoBackAlong(trail);
        return;
    }
    MenuSystems& menus = client.Menus();
    const auto challengeScreen = [&menus]() -> GuildChallengeMenu* {
        GuildChallengeMenu* challenge = menus.GetGuildChallengeMenu(false);
        return challenge != nullptr && challenge->IsOpen() ? challenge : nullptr;
    };
    const auto wipeOut = [&menus]() -> GuildChallengeWipeOutPopup* {
        GuildChallengeWipeOutPopup* popup = menus.GetMenu<GuildChallengeWipeOutPopup>(false);
        return popup != nullptr && popup->IsOpen() && popup->GetNode().IsActiveInHierarchy() ? popup : nullptr;
    };
    const auto preGame = [&menus]() -> PreGameMenu* {
        PreGameMenu* menu = menus.GetPreGameMenu(false);
        return menu != nullptr && menu->IsOpen(false) ? menu : nullptr;
    };
    // The notice of the duels' start, which the screen shows at its first opening in them, is read and closed.
    const auto readNotices = [this, &menus] {
        for (int notice = 0; notice < kMaxNotices; ++notice) {
            const MessagePopup* message = menus.GetMessagePopup(false);
            const Node* ok =
                message != nullptr && message->IsOpen() ? FindActive(message->GetNode(), "OkButton") : nullptr;
            const std::optional<Vector2> point = ok != nullptr ? ScreenPointOf(*ok) : std::nullopt;
            if (!point) {
                return;
            }
            reached.insert(ScreenName(*message));
            Tap(*point);
            QaClient::StepSeconds(kChallengeLegSeconds);
        }
    };
    for (int duel = 1; duel <= kDuelAttempts && wipeOut() == nullptr; ++duel) {
        readNotices();
        GuildChallengeMenu* challenge = challengeScreen();
        if (challenge == nullptr) {
            Fault(fmt::format("duel {}: the challenge's screen is not open", duel));
            break;
        }
        const std::string here = fmt::format("duel {}: GuildChallengeMenu > {}", duel, kRivalCard);
        // After a duel the screen comes back on the bout that it was played from.
        const Node* attack = FindActive(challenge->GetNode(), kAttack);
        if (attack == nullptr) {
            const Node* card = FindActive(challenge->GetNode(), kRivalCard);
            const std::optional<Vector2> cardAt =
                card != nullptr && ScrollIntoView(*card) ? ScreenPointOf(*card) : std::nullopt;
            if (!cardAt) {
                Fault(fmt::format("{}: the rival's card is not shown", here));
                break;
            }
            Tap(*cardAt);
            QaClient::StepSeconds(kBoutSeconds);
            challenge = challengeScreen();
            attack = challenge != nullptr ? FindActive(challenge->GetNode(), kAttack) : nullptr;
        }
        const std::optional<Vector2> attackAt =
            attack != nullptr && ScrollIntoView(*attack) ? ScreenPointOf(*attack) : std::nullopt;
        if (!attackAt) {
            Fault(fmt::format("{} > {}: the bout shows no Attack", here, kAttack));
            break;
        }
        std::set<std::string> before;
        for (const AModal* shown : ShownScreens()) {
            before.insert(std::string(shown->TypeName()));
        }
        Tap(*attackAt);
        if (!QaClient::StepUntil([&preGame] { return preGame() != nullptr; }, kPreGameSeconds)) {
            Fault(fmt::format("{} > {}: no pre-game screen opened", here, kAttack));
            break;
        }
        reached.insert(ScreenName(*preGame()));
        TourBattles battles(client, {.battles = 1, .shownOnReturn = {"GuildChallengeWipeOutPopup"}});
        const bool played = battles.PlayFromPreGame(duel, before);
        faults += battles.Faults();
        NoteReached(battles.Reached());
        if (!played) {
            const std::shared_ptr<LiveEventProgressionData> event =
                player.liveEvents.GetLiveEvent(roundsChallenge, false);
            const GuildChallengeProgressionData* record = event != nullptr ? event->guildChallenge.get() : nullptr;
            client.Print(
                "  the rounds' run stands in {} with {} attempts left\n",
                record != nullptr ? EnumName(record->GetState().phase) : std::string("no record"),
                record != nullptr ? record->GetNumberOfAttemptsLeft(event.get(), TimeManager::ServerTimeUtc()) : 0);
            break;
        }
        client.Print("  duel {} won and back on the challenge's screen\n", duel);
    }
    // The screen shows the wipe-out once the device has seen every line-up of the rival down.
    QaClient::StepUntil([&wipeOut] { return wipeOut() != nullptr; }, kChallengeLegSeconds);
    if (GuildChallengeWipeOutPopup* popup = wipeOut()) {
        reached.insert(ScreenName(*popup));
        const Node* button = FindActive(popup->GetNode(), kWipeOutContinue);
        const std::optional<Vector2> point = button != nullptr ? ScreenPointOf(*button) : std::nullopt;
        client.Print("  the challenge's screen shows {}, whose {} claims the wipe\n", ScreenName(*popup),
                     kWipeOutContinue);
        if (point) {
            Tap(*point);
        }
        if (!QaClient::StepUntil([&wipeOut] { return wipeOut() == nullptr; }, kChallengeLegSeconds)) {
            Fault("the wipe-out popup stays after its Continue");
        }
        const std::shared_ptr<LiveEventProgressionData> event = player.liveEvents.GetLiveEvent(roundsChallenge, false);
        if (event != nullptr && event->guildChallenge != nullptr &&
            GuildChallengeWipeOutPopup::NeedsToShow(*event->guildChallenge)) {
            Fault("the wipe-out shown is not claimed on the device");
        }
    } else {
        Fault("the rival's guild was not wiped out: the challenge's screen shows no wipe-out popup");
    }
    LeaveTheChallenge(trail);
}

}  // namespace grix
