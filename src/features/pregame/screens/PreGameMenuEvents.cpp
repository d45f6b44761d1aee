/*
 * Puts the mode and event blocks of the pre-game screen in place and applies the chosen difficulty
 * of campaign elite and boss places. A block is made through its slot's Instantiate, which is
 * handed callbacks for the block and for its crest. The methods that show blocks read the
 * encounter's location unchecked, so an encounter with a location must be set first. The getters
 * at the end reach a block's content for the rest of the screen.
 */
#include <memory>
#include <string>

#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "features/guildboss/screens/PreGameMenuGuildBossContent.h"
#include "features/pregame/screens/PreGameContentTreasureCaves.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pregame/screens/PreGameMenuBountyContent.h"
#include "features/pregame/screens/PreGameMenuDifficulty.h"
#include "features/pregame/screens/PreGameMenuEventContents.h"
#include "features/pregame/screens/PrePostGameMenuCrests.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/rewards/RewardList.h"

namespace grix {

// The blocks of the live events' fights, and the difficulty of campaign places

void PreGameMenu::ShowEventContents() {
    // A hunt is told by its own encounter data, the other two events by the location type. A slot
    // that the screen lacks skips its block, and the blocks are tested independently of one
    // another.
    const LocationType type = encounter->location->type;
    if (treasureHuntContent && encounter->treasureHuntEncounter != nullptr && userProgression != nullptr) {
        // The drawing callbacks hold their own share of the encounter, so it outlives a change of
        // the member; the callbacks that run Init read the members through this.
        const std::shared_ptr<Encounter> shown = encounter;
        treasureHuntContent->Instantiate(
            std::string(kAssetBundleGroup),
            [this](PregameMenu::TreasureHuntContent& content) {
                content.Init(*menuSetup, *userProgression, *gameConfig, settings, std::string(kAssetBundleGroup));
            },
            [shown](PregameMenu::TreasureHuntContent& content) { content.Show(shown); },
            [this](TreasureHuntCrest& crest) { crest.Init(*menuSetup); },
            [shown](TreasureHuntCrest& crest) { crest.Show(*shown); });
    }
    // These two draw once, when they are made: the state of that moment until the screen opens again.
    if (treasureCavesEventContent && type == LocationType::TreasureCavesEvent &&
        !treasureCavesEventContent->IsInstantiated()) {
        // Both records are captured as shared pointers, so what the block draws is the pair found
        // here even if the screen moves on before the callback runs.
        const std::shared_ptr<LiveEventProgressionData> liveEvent = GetLiveEvent();
        const std::shared_ptr<Encounter> shown = encounter;
        treasureCavesEventContent->Instantiate(
            std::string(kAssetBundleGroup),
            [shown, liveEvent](PregameMenuTreasureCavesEventContent& content) {
                content.Show(*shown, liveEvent.get());
            },
            [this, shown](PrePostGameMenuTreasureCavesCrest& crest) {
                crest.Init(*menuSetup);
                crest.Show(*shown);
            });
    }
    if (rainbowEventContent && type == LocationType::RainbowEvent && !rainbowEventContent->IsInstantiated()) {
        const std::shared_ptr<Encounter> shown = encounter;
        rainbowEventContent->Instantiate(
            std::string(kAssetBundleGroup),
            [this, shown](PreGameMenuRainbowEventContent& content) {
                content.Init(*menuSetup, universe, *gameConfig, std::string(kAssetBundleGroup));
                content.Setup(shown);
            },
            [this, shown](RainbowCrests& crests) { crests.Setup(shown->level, *menuSetup); });
    }
}

void PreGameMenu::ShowModeContents() {
    // No IsInstantiated test stands in this method, so Instantiate is called on each pass, with
    // Init and the drawing kept as separate callbacks.
    const LocationType type = encounter->location->type;
    const std::shared_ptr<Encounter> shown = encounter;
    if (bountyContent && type == LocationType::Bounty && encounter->bounty != nullptr) {
        bountyContent->Instantiate(
            std::string(kAssetBundleGroup),
            [this](PreGameMenuBountyContent& content) {
                content.Init(menuSystems->menuReference, std::string(kAssetBundleGroup));
            },
            [shown](PreGameMenuBountyContent& content) { content.Show(*shown); },
            [this](PrePostGameMenuBountyCrest& crest) { crest.Init(*menuSetup); },
            [shown](PrePostGameMenuBountyCrest& crest) { crest.Show(*shown); });
    }
    if (treasureCavesContent && type == LocationType::TreasureCaves && userProgression != nullptr) {
        treasureCavesContent->Instantiate(
            std::string(kAssetBundleGroup),
            [this](PreGameContentTreasureCaves& content) {
                content.Init(userProgression->userProgressionData, *menuSetup, *gameConfig,
                             std::string(kAssetBundleGroup));
            },
            [shown](PreGameContentTreasureCaves& content) { content.Setup(*shown); },
            [this](PrePostGameMenuTreasureCavesCrest& crest) { crest.Init(*menuSetup); },
            [shown](PrePostGameMenuTreasureCavesCrest& crest) { crest.Show(*shown); });
    }
}

// Turns the switch's answer, 1 for heroic and 0 for normal, into the encounter's index, level and,
// for developers, strength and rules. Other location types keep the index they came with, as does
// a screen without the switch.
void PreGameMenu::ApplyDifficulty() {
    const PreGameMenuDifficulty* difficulty = difficultySelector.Get();
    const LocationConfig* location = encounter->location;
    if (difficulty == nullptr ||
        (location->type != LocationType::CampaignElite && location->type != LocationType::CampaignBoss)) {
        return;
    }
    const int index = difficulty->GetEncounterIndex(wasRetry);
    encounter->encounterIndex = index;
    if (const Level* level = LocationConfigExtension::GetLevelAsset(*location, index)) {
        encounter->level = level;
    }
    const std::vector<std::shared_ptr<const EncounterConfig>>& configs = location->GetEncountersInData();
    // Ordinary play ends here with index and level set. The range test guards the array: index 1
    // at a place with one config gives 1 >= 1 and returns before configs[1] is read.
    if (settings == nullptr || !settings->IsCheatMode() || index < 0 || index >= static_cast<int>(configs.size()) ||
        configs[static_cast<size_t>(index)] == nullptr) {
        return;
    }
    // Developers may play heroic before it unlocks: the encounter takes that difficulty's own strength and rules.
    const EncounterConfig& config = *configs[static_cast<size_t>(index)];
    encounter->persistedEnemyHp = false;
    encounter->ScaleToPower(config.enemyPower);
    encounter->lineupRestriction = config.lineupRestriction;
    // The id joins place and index, so the normal and heroic restrictions of one place differ:
    // place p gives p:0 and p:1.
    encounter->simpleLineupRestriction =
        LineupRestriction::Create(config.lineupRestriction, location->id + ":" + std::to_string(index));
}

// May be called before an encounter is set; then there is nothing to redraw.
void PreGameMenu::OnDifficultyChanged() {
    if (encounter != nullptr && encounter->location != nullptr) {
        UpdateShow();
    }
}

PreGameMenuGuildBossContent* PreGameMenu::GetGuildBossContent() const {
    return guildBossContent ? guildBossContent->Content() : nullptr;
}

// Hands the new encounter and guild state to the boss block and leaves this screen's own encounter
// untouched. Without the block it does nothing.
void PreGameMenu::UpdateGuildBossContent(std::shared_ptr<Encounter> newEncounter, const GuildState* guildState) {
    if (PreGameMenuGuildBossContent* content = GetGuildBossContent()) {
        content->Setup(std::move(newEncounter), guildState, HeroGear());
    }
}

// Null when the screen has no such slot, so callers must test the result; the same holds for the
// getters below.
PregameMenu::TreasureHuntContent* PreGameMenu::GetTreasureHuntContent() const {
    return treasureHuntContent ? treasureHuntContent->Content() : nullptr;
}

PreGameMenuRainbowEventContent* PreGameMenu::GetRainbowEventContent() const {
    return rainbowEventContent ? rainbowEventContent->Content() : nullptr;
}

PreGameMenuBountyContent* PreGameMenu::GetBountyContent() const {
    return bountyContent ? bountyContent->Content() : nullptr;
}

PreGameContentTreasureCaves* PreGameMenu::GetTreasureCavesContent() const {
    return treasureCavesContent ? treasureCavesContent->Content() : nullptr;
}

}  // namespace grix
