#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/Enum.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "features/guildchallenge/screens/GuildChallengeMenu.h"
#include "features/guildchallenge/screens/GuildChallengeSeasonResetPopup.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/AModal.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// For a popup to come over the screen, and for what a claim opened to settle.
constexpr float kChallengeLegSeconds = 5;
/// After the preparation's end, for the device to have the other guild's line-ups and open the duels.
constexpr int kDuelsSeconds = 60;
/// For the back end to answer a claim and its loot to open, and for the loot to leave the challenge's screen.
constexpr float kClaimSeconds = 20;
constexpr int kMaxBackPresses = 4;
/// The button of the result's popup that claims it.
constexpr const char* kClaimButton = "Claim";
const std::vector<std::string> kToTheChallenge = {"WorldMenu", "Play", "guild_challenge_section"};

/// The phase of the challenge of that run on the device; nothing while it holds none.
std::optional<GuildChallengePhase> PhaseOf(const UserProgressionData& player, const std::string& liveEventId) {
    const std::shared_ptr<LiveEventProgressionData> event = player.liveEvents.GetLiveEvent(liveEventId, false);
    if (event == nullptr || event->guildChallenge == nullptr) {
        return std::nullopt;
    }
    return event->guildChallenge->GetState().phase;
}

}  // namespace

void ScreenTour::ClaimOverTheChallenge(const std::function<AModal*()>& popup, const std::string& what) {
    AModal* shown = nullptr;
    QaClient::StepUntil(
        [&popup, &shown] {
            shown = popup();
            return shown != nullptr && shown->IsOpen(true);
        },
        kChallengeLegSeconds);
    const Node* claim = shown != nullptr && shown->IsOpen(true) ? FindActive(shown->GetNode(), kClaimButton) : nullptr;
    const std::optional<Vector2> point = claim != nullptr ? ScreenPointOf(*claim) : std::nullopt;
    if (!point) {
        Fault(fmt::format("the challenge's screen did not offer the claim of {}", what));
        return;
    }
    const std::string name = ScreenName(*shown);
    reached.insert(name);
    client.Print("  the challenge's screen shows {}, whose {} claims {}\n", name, kClaimButton, what);
    const std::vector<const AModal*> before = ShownScreens();
    // The loot opens once the back end has answered the claim, and leaves the challenge's screen for the game-modes
    // screen that the way back leaves.
    MenuSystems& menus = client.Menus();
    const auto challengeOpen = [&menus] {
        const GuildChallengeMenu* challenge = menus.GetGuildChallengeMenu(false);
        return challenge != nullptr && challenge->IsOpen();
    };
    const auto lootOpen = [&menus] {
        const LootOpeningMenu* loot = menus.GetLootOpeningMenu(false);
        return loot != nullptr && loot->IsOpen();
    };
    // The claim's answer and the loot's chest come at the back end's and the loader's pace, which the frames do not
    // step: these waits are bounded by the wall clock.
    const auto stepUntil = [](const std::function<bool()>& condition) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(kClaimSeconds);
        while (!condition() && std::chrono::steady_clock::now() < until) {
            QaClient::Frame();
        }
        return condition();
    };
    Tap(*point);
    stepUntil([&lootOpen, &challengeOpen] { return lootOpen() || !challengeOpen(); });
    GetPastLoot(before);
    if (!stepUntil([&challengeOpen] { return !challengeOpen(); })) {
        Fault(fmt::format("the challenge's screen stays after the claim of {}", what));
        // Left by the back key, as a player leaves it, so that the legs after it start from the map.
        for (int press = 0; press < kMaxBackPresses && challengeOpen(); ++press) {
            PressBack();
            QaClient::StepSeconds(kChallengeLegSeconds);
        }
    }
    QaClient::StepSeconds(kChallengeLegSeconds);
}

void ScreenTour::ChallengeEnd() {
    const UserProgressionData& player = client.Progression().userProgressionData;
    client.Print("a guild challenge that ended with its result unclaimed\n");
    std::vector<Trail> trail;
    if (TapAlong(kToTheChallenge, trail)) {
        MenuSystems& menus = client.Menus();
        ClaimOverTheChallenge([&menus] { return menus.GetGuildChallengeSeasonResetPopup(false); },
                              "the ended challenge's result");
    }
    GoBackAlong(trail);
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

}  // namespace grix
