#include "presentation/battle/CampaignBattleStarter.h"

#include "app/Globals.h"
#include "app/Loader.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "core/logging/ZTLogger.h"
#include "core/math/GlobalRandom.h"
#include "core/time/TimeManager.h"
#include "presentation/battle/Main.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/EncounterUtil.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"

namespace grix {

void CampaignBattleStarter::Describe(Archive& archive) {
    (void)archive;
}

void CampaignBattleStarter::OnFrame() {
    // Scenes change only through a running loader, and it refuses another scene while it loads.
    if (!waiting || !Loader::Started() || Loader::IsLoading()) {
        return;
    }
    waiting = false;
    StartNextBattle();
}

bool CampaignBattleStarter::StartNextBattle() {
    Globals* globals = Globals::Get();
    const GameConfig* gameConfig = globals->gameConfig.get();
    UserProgressionData* player = globals->userProgressionData.get();
    std::string problem;
    std::shared_ptr<Encounter> encounter;
    if (gameConfig == nullptr || player == nullptr) {
        problem = "The game's content is not loaded yet.";
    } else {
        for (const LocationConfig* location : gameConfig->orderedLocations) {
            if (encounter || location == nullptr || !location->IsNormalCampaignLocation() || location->dev) {
                continue;
            }
            const int count = static_cast<int>(location->GetEncountersInData().size());
            for (int index = 0; index < count && !encounter; ++index) {
                // The first battle freezes location states, so completion is asked of the encounter itself.
                if (!player->locations.HasCompletedEncounterOnce(location, index)) {
                    encounter = EncounterUtil::CreateCampaignEncounter(*location, index);
                }
            }
        }
        if (!encounter) {
            problem = "Every battle of the campaign is won.";
        } else if (encounter->level == nullptr) {
            problem = "The next battle has no level.";
            encounter.reset();
        }
    }
    if (!encounter) {
        ZTLogger::LogWarning("No campaign battle to start: {}", problem);
        MessagePopup* popup = globals->menuSystems ? globals->menuSystems->GetMessagePopup() : nullptr;
        if (popup != nullptr) {
            popup->Show(problem, false, Bind(this, &CampaignBattleStarter::TryAgain));
        }
        return false;
    }

    // TODO(UserProgression): take the line-up from UnitProgression.GetUnitLineup and the spells from
    // GetSpellInLineup, the Sun spell first, and start the encounter through EncounterProgression.
    std::vector<const UnitTypeConfig*> lineup;
    for (const UnitElement element : encounter->level->playerUnitColors) {
        const UnitTypeConfig* unit = player->units.GetFirstUnlockedUnitOfColor(element);
        if (unit == nullptr) {
            unit = gameConfig->GetAnyPlayerUnitOfElement(element);
        }
        if (unit != nullptr) {
            lineup.push_back(unit);
        }
    }
    encounter->UpdatePlayerUnits(lineup, lineup, *player, *gameConfig);
    encounter->InitDefaultSpells(*player, *gameConfig);
    const int gameplaySeed = SeedGenerator::GetSeed();
    const int unitLootSeed = SeedGenerator::GetSeed();
    auto context =
        std::make_shared<StartEncounterContext>(std::string(), gameplaySeed, unitLootSeed, TimeManager::ServerTimeUtc(),
                                                std::vector<std::string>{}, std::vector<BuffConfig>{}, false);
    Main::LoadLevel2(std::move(context), std::move(encounter));
    return true;
}

}  // namespace grix
