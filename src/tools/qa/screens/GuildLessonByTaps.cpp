/*
 * Drives the guild lesson through real taps and reports the first stage that fails as a sentence,
 * or an empty string when all went through. Control runs strictly forward: the introduction's
 * close, the first guild row, the opened sheet, then the completed step in the player's
 * progression. Each wait steps the client until a condition holds or patience runs out. The
 * conditions share one director pointer, refreshed as they are evaluated, while the helpers above
 * only read the lesson it shows.
 */
#include "tools/qa/screens/GuildLessonByTaps.h"

#include <fmt/format.h>

#include "engine/scene/Node.h"
#include "engine/ui/controls/Button.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/guild/screens/GuildElement.h"
#include "features/guild/screens/GuildFindMenu.h"
#include "features/guild/screens/GuildInfoSlideUp.h"
#include "features/guild/screens/GuildMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/ftue/FtueStep.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MenuSystems.h"

namespace grix::GuildLessonByTaps {
namespace {

using State = WorldFtueTutorialManager::TutorialState;

/// The close of the lesson's last panel, when it shows.
const Node* LessonsClose(const WorldFtueTutorialManager& director) {
    const BasicPopupContainer* lesson = director.GetCurrentTutorial();
    const TutorialPopup* popup = lesson != nullptr ? lesson->GetTutorialPopup() : nullptr;
    // The list must hold a panel before its last one is taken below.
    if (popup == nullptr || popup->Popups().empty()) {
        return nullptr;
    }
    const TutorialPopupPopup& last = *popup->Popups().back();
    const Node* close = last.closeButton.Get() != nullptr ? &last.closeButton->GetNode() : nullptr;
    // A close that exists but is inactive, itself or through a parent, counts as absent, so the
    // caller keeps waiting for it.
    return close != nullptr && close->IsActiveInHierarchy() ? close : nullptr;
}

// Without a lesson the answer is -1, which matches neither step 0 nor step 1.
int StepOf(const WorldFtueTutorialManager& director) {
    const BasicPopupContainer* lesson = director.GetCurrentTutorial();
    return lesson != nullptr ? lesson->GetCurrentTutorialModalId() : -1;
}

}  // namespace

std::string Pass(QaClient& client, float patienceSeconds) {
    MenuSystems& menus = client.Menus();
    WorldMenu* shell = menus.WorldMenu();
    GuildMenu* guildMenu = menus.GetGuildMenu(false);
    if (shell == nullptr || shell->GetWorldFtueTutorialManager() == nullptr || guildMenu == nullptr ||
        !guildMenu->IsOpen()) {
        return "the guild screen is not open";
    }
    // The shell builds its director anew once, early in a new player's game: it is asked for each time.
    const WorldFtueTutorialManager* director = shell->GetWorldFtueTutorialManager();
    // Writes the captured pointer, so it has to run before a condition reads the director.
    const auto current = [&] {
        director = shell->GetWorldFtueTutorialManager();
        return director != nullptr;
    };
    // The state is compared as well as the step, since a step number alone does not tell which
    // lesson is up.
    const auto shows = [&](int step) {
        return current() && director->GetTutorialState() == State::ShowingGuildsTutorial && StepOf(*director) == step;
    };
    // Patience counts anew for each of the three waits: with 10 seconds, they and the two
    // one-second pauses can take about 32.
    if (!QaClient::StepUntil([&] { return shows(0) && LessonsClose(*director) != nullptr; }, patienceSeconds)) {
        return fmt::format("the guild's lesson did not show its introduction's close; the director shows {}",
                           EnumName(director->GetTutorialState()));
    }
    // The panel's appear animation ends before a player reads it.
    QaClient::StepSeconds(1);
    // Looked up again because the client has run for a second since the wait found the close.
    if (!current() || LessonsClose(*director) == nullptr || !ScreenTour::TapOn(*LessonsClose(*director))) {
        return "the introduction's close is not on the screen";
    }

    const GuildFindMenu* find = guildMenu->FindMenu();
    // Null until the second step shows and a finished search has left at least one row; the first
    // row is then taken as the guild pointed at.
    const auto pointedAt = [&]() -> const GuildElement* {
        if (!shows(1) || find == nullptr || find->IsSearching() || find->Rows().empty()) {
            return nullptr;
        }
        return find->Rows().front().Get();
    };
    if (!QaClient::StepUntil([&] { return pointedAt() != nullptr; }, patienceSeconds)) {
        return fmt::format("the lesson's second step found no guild to point at; the director shows {} at step {}",
                           EnumName(director->GetTutorialState()), StepOf(*director));
    }
    // The rows slide in one after another.
    QaClient::StepSeconds(1);
    // A match on step 1 also proves that a current tutorial exists, so it can be asked for its
    // anchor.
    if (!shows(1) || director->GetCurrentTutorial()->IsMissingAnchor()) {
        return "the lesson's second step did not find the guild it points at";
    }
    if (!ScreenTour::TapOn(pointedAt()->GetNode())) {
        return "the guild that the lesson points at is not on the screen";
    }
    const GuildInfoSlideUp* sheet = nullptr;
    // The open sheet and the ended lesson must hold at the same moment; either alone keeps the
    // wait going.
    const bool opened = QaClient::StepUntil(
        [&] {
            sheet = menus.GetGuildInfoSlideUp(false);
            return sheet != nullptr && sheet->IsOpen() && current() && !director->IsShowingTutorial();
        },
        patienceSeconds);
    if (!opened) {
        return fmt::format("the tap on the guild did not open it and end the lesson; the director shows {}",
                           EnumName(director->GetTutorialState()));
    }
    // The lesson leaving the screen does not prove that its completion was recorded, so the
    // progression is asked separately.
    if (!client.Progression().ftueProgression->IsStepCompleted(FtueStep::GuildTutorialShown)) {
        return "the lesson ended without being marked as shown";
    }
    return "";
}

}  // namespace grix::GuildLessonByTaps
