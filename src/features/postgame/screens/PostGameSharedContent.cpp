#include "features/postgame/screens/PostGameSharedContent.h"

#include "base/Archive.h"
#include "battle/definitions/levels/Level.h"
#include "battle/modes/GameEndData.h"
#include "content/catalogue/modes/BountyConfiguration.h"
#include "content/world/LocationConfig.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Control.h"
#include "progress/encounters/BountyEncounter.h"
#include "progress/encounters/Encounter.h"
#include "settings/Settings.h"
#include "ui/input/GlobalInput.h"

namespace grix {

namespace {

/// The modes whose post-game page is not the standard one of a level won or lost.
bool IsStandardMode(const LocationConfig* location) {
    if (location == nullptr) {
        return true;
    }
    const LocationType type = location->type;
    return type != LocationType::GuildBoss && type != LocationType::Crusade && type != LocationType::BossArena;
}

}  // namespace

void PostGameSharedContent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, retryButton, replayButton, continueButton, continueControl, replayControl, winningGroup,
                levelText, winText);
}

void PostGameSharedContent::Show(const GameEndData& gameEndData, bool wasRaid, bool canRetry) {
    const Encounter* encounter = gameEndData.gameRoundValues.encounter.get();
    const LocationConfig* location = encounter != nullptr ? encounter->location : nullptr;
    const bool standard = IsStandardMode(location);
    const bool treasureCaves = location != nullptr && location->type == LocationType::TreasureCaves;
    // A hunt's own block names its gnome and its result, and its crest row holds only the crest of a visual
    // override: without one, the empty row would push Continue past the bottom of the screen.
    const bool bareHunt = location != nullptr && location->type == LocationType::TreasureHuntEvent &&
                          encounter->prePostGameVisualOverrideId.empty();
    // A cave's own block names the cave and its harvest, and its page shows neither the level nor the common result:
    // the crest row would stand empty there, and with the bonus and the spells cast it would push them out of sight.
    winningGroup->SetActive(standard && !bareHunt && !treasureCaves);
    levelText->GetNode().SetActive(standard && !treasureCaves);
    // A rainbow rift's trolls stand in a row of their own over the level and its result, in place of the encounter's
    // crest beside them: the two lines stand centred under the row, as the pages without a crest show theirs.
    const bool trollsOverResult = location != nullptr && location->type == LocationType::RainbowEvent;
    if (Node* crest = winningGroup->FindDescendant("Crests")) {
        crest->SetActive(!trollsOverResult);
    }
    const Node* loseText = winningGroup->FindDescendant("LoseText");
    for (engine::Label* line :
         {levelText.Get(), winText.Get(), loseText != nullptr ? loseText->GetComponent<engine::Label>() : nullptr}) {
        if (line != nullptr) {
            engine::TextStyle style = line->Style();
            style.align = trollsOverResult ? engine::TextAlignment::Center : engine::TextAlignment::Left;
            line->SetStyle(style);
        }
    }

    const BountyEncounter* bounty = encounter != nullptr ? encounter->bounty.get() : nullptr;
    if (bounty != nullptr) {
        const std::string villain = bounty->villain != nullptr ? bounty->villain->GetTitle() : std::string();
        levelText->SetText(
            LocalizationUtil::GetString2("term:bounties/gang_captured").Replace("gang_name", villain).ToString());
    } else {
        levelText->SetText(encounter != nullptr && encounter->level != nullptr ? encounter->level->GetDisplayName()
                                                                               : std::string());
    }
    if (wasRaid) {
        winText->SetText(LocalizationUtil::GetString("term:ui/raid_completed"));
    } else if (bounty != nullptr) {
        winText->SetText(LocalizationUtil::GetString("term:bounties/bounty_completed"));
    } else {
        winText->SetText(LocalizationUtil::GetString("term:ui/you_win"));
    }

    const bool cheats = settings != nullptr && settings->IsCheatMode();
    retryButton->SetActive(canRetry && standard && (!gameEndData.IsVictory() || cheats));
    // A standard victory reveals continue only once its rewards have been shown.
    continueButton->SetActive(!(gameEndData.IsVictory() && standard));
    replayButton->SetActive(false);
}

const Node* PostGameSharedContent::WinText() const {
    return winText ? &winText->GetNode() : nullptr;
}

bool PostGameSharedContent::IsContinueAvailable() const {
    return continueButton->IsActive() && continueControl->IsInteractable();
}

void PostGameSharedContent::DisableButtonInteraction() {
    const std::string id(kNavigationBlockId);
    if (globalInput != nullptr && !globalInput->IsNavigationBlocked(id)) {
        globalInput->BlockNavigation(id, 0);
    }
    continueControl->SetInteractable(false);
    replayControl->SetInteractable(false);
}

void PostGameSharedContent::EnableButtonInteraction() {
    continueControl->SetInteractable(true);
    replayControl->SetInteractable(true);
    if (globalInput != nullptr) {
        globalInput->EnableNavigation(std::string(kNavigationBlockId));
    }
}

}  // namespace grix
