/*
 * Writes a festival's promotion text with its countdown and fills a carousel with the promoted
 * creatures. Init stores what it is given and draws once, then OnFrame has UpdateState rebuild the
 * whole text whenever the scheduler is due. Any of the event, the progression and the menu systems
 * may be null, and the part that depends on it is then left out or falls back to a default.
 */
#include "features/guildboss/screens/GuildBossPromoPanel.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/Archive.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "features/guildboss/logic/GuildBossProgression.h"
#include "features/units/screens/UnitViewChanging.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"
#include "ui/widgets/utils/TimeStringUtil.h"

namespace grix {

namespace {

/// The days a season lasts in the promotion's count.
constexpr int kSeasonDays = 14;

}  // namespace

void GuildBossPromoPanel::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, unitsPlaceholder, text);
    GRIX_METHODS(archive, OnPressed);
}

void GuildBossPromoPanel::Init(std::shared_ptr<LiveEventProgressionData> event, const MenuReference& menuReference) {
    menuSystems = menuReference.menuSystems;
    userProgression = menuReference.userProgression;
    liveEvent = std::move(event);
    // No event or no festival gives an empty list, and the carousel is then not set up.
    const std::vector<std::string> promoted = liveEvent != nullptr && liveEvent->festival
                                                  ? liveEvent->festival->GetPromotedCreatureIds()
                                                  : std::vector<std::string>();
    if (unitsPlaceholder && !promoted.empty() && menuSystems != nullptr && menuReference.menuSetup != nullptr &&
        menuReference.gameConfig != nullptr) {
        if (UnitViewChanging* carousel = unitsPlaceholder->Get<UnitViewChanging>()) {
            carousel->Setup(promoted, *menuSystems, *menuReference.menuSetup, *menuReference.gameConfig);
        }
    }
    UpdateState();
}

void GuildBossPromoPanel::UpdateState() {
    // Without a festival the number falls back to 0, so the text names seasons 1 and 2.
    const int next = liveEvent != nullptr && liveEvent->festival ? liveEvent->festival->nextGuildBossSeasonNumber : 0;
    StringReplaceParameters parameters;
    // The text shows season numbers one higher than the stored ones: a next season of 6 is
    // announced as seasons 7 and 8.
    parameters.AddParameter("season1", next + 1);
    parameters.AddParameter("season2", next + 2);
    std::string shown = LocalizationUtil::GetString("term:events/event_units_buffed_in_coming_season", parameters);

    const GuildState* state =
        userProgression != nullptr ? userProgression->userProgressionData.guild.GetGuildState() : nullptr;
    const GuildBossProgressionData* boss = state != nullptr ? state->guildBoss.get() : nullptr;
    // A season number of -1 means that there is none to count from, and the countdown is left out.
    const int current = userProgression != nullptr ? userProgression->guildBossProgression->GetSeasonNumber() : -1;
    if (boss != nullptr && current != -1 && boss->currentSeason && boss->currentSeason->endsOn) {
        // The promotion runs to the end of the second season it names.
        const DateTime end =
            *boss->currentSeason->endsOn + TimeSpan::FromDays((next - current) * kSeasonDays + kSeasonDays);
        // Held at zero, so a promotion that has run out does not show a negative time.
        const TimeSpan left = std::max(TimeSpan::Zero(), end - TimeManager::ServerTimeUtc());
        shown += ": " + TimeStringUtil::GetPrimaryTimeLeft(left);
    }
    text->SetText(shown);
}

void GuildBossPromoPanel::OnFrame() {
    // The scheduler is fed the frame's time on every frame, and the text is rebuilt only when its
    // interval has passed.
    if (scheduler.IsScheduled(engine::Time::Delta())) {
        UpdateState();
    }
}

void GuildBossPromoPanel::OnPressed() {
    if (menuSystems != nullptr) {
        menuSystems->ToGameMode(GameMode::GuildBoss);
    }
}

}  // namespace grix
