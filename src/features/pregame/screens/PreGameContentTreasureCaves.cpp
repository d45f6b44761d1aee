/*
 * Fills the treasure cave block from three sources: the player's record of the cave, the harvest
 * set visible in it and the encounter's battle config. `Init` stores the shared data, `Setup`
 * draws one encounter and `Clear` empties the urn holders again. Each source may be missing, in
 * which case the parts that depend on it are skipped or shown with zeros.
 */
#include "features/pregame/screens/PreGameContentTreasureCaves.h"

#include <optional>
#include <string>

#include "base/Archive.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/modes/TreasureCavesConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/ui/canvas/Label.h"
#include "features/treasurecaves/screens/TreasureCavesWidgets.h"
#include "progress/UserProgressionData.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/TreasureCavesEncounter.h"
#include "ui/widgets/counters/AttemptsCounter.h"

namespace grix {

void PreGameContentTreasureCaves::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, smallUrnHolder, mediumUrnHolder, largeUrnHolder, treasureCavesHarvestNameText, goalLights,
                descriptionText, urnBlueprint);
}

// The three objects are kept as pointers and must outlive this component's use of them; the group
// name is copied.
void PreGameContentTreasureCaves::Init(const UserProgressionData& newUserProgressionData, const MenuSetup& newMenuSetup,
                                       const GameConfig& newGameConfig, const std::string& group) {
    userProgressionData = &newUserProgressionData;
    menuSetup = &newMenuSetup;
    gameConfig = &newGameConfig;
    menuAssetBundleGroup = group;
}

void PreGameContentTreasureCaves::Setup(const Encounter& encounter) {
    // Before `Init` there is no progression to read, so the call does nothing.
    if (userProgressionData == nullptr) {
        return;
    }
    // Held in a member, so the cave's record stays alive after this call.
    treasureCaveProgressionData =
        userProgressionData->treasureCaves.GetTreasureCave(encounter.GetTreasureCaveProgressId());
    const TreasureCaveProgressionData* cave = treasureCaveProgressionData.get();
    if (cave == nullptr) {
        return;
    }
    const TreasureCavesSetConfig* set = cave->GetVisibleSetConfig();
    if (set != nullptr) {
        // The set index counts from zero and the label from one: index 0 is shown as harvest 1.
        // Without a set the label keeps its earlier text.
        treasureCavesHarvestNameText->SetText(LocalizationUtil::GetString2("term:treasure_caves/harvest_set_number")
                                                  .Replace("harvest", set->globalSetIndex + 1)
                                                  .ToString());
    }

    const TreasureCavesEncounter* caves = encounter.treasureCavesEncounter.get();
    const TreasureCavesBattleConfig* battle = caves != nullptr ? caves->battleConfig.get() : nullptr;
    // The first score item stands for all of them on the urns and in the status text. It stays
    // null when the battle lists none.
    const ItemConfig* scoreItem = battle != nullptr && !battle->scoreItemIds.empty()
                                      ? gameConfig->GetItem(battle->scoreItemIds.front())
                                      : nullptr;
    if (battle != nullptr && cave->treasureCaveConfig != nullptr) {
        // An urn drops score items; each counts the cave's loot-to-score factor towards the harvest.
        const int factor = cave->treasureCaveConfig->lootToScoreFactor;
        const Rarity rarity = cave->treasureCaveConfig->rarity;
        using UrnSize = TreasureCavesSetup::UrnSize;
        const struct {
            Node* holder;
            UrnSize size;
            int score;
        } urns[] = {{smallUrnHolder.Get(), UrnSize::Small, battle->smallUrnScore},
                    {mediumUrnHolder.Get(), UrnSize::Medium, battle->mediumUrnScore},
                    {largeUrnHolder.Get(), UrnSize::Large, battle->largeUrnScore}};
        for (const auto& urn : urns) {
            // The score shown is the urn's own score times the factor: a score of 5 with a factor
            // of 10 shows 50.
            TreasureCavesUrnWithItem::Instantiate(urnBlueprint.Get(), rarity, urn.size, scoreItem, urn.score * factor,
                                                  *urn.holder, *menuSetup, menuAssetBundleGroup);
        }
    }

    // The index of the current encounter doubles as the number of wins: at index 2 in a set of
    // five, the block shows 2 of 5.
    const int wins = cave->encounterIndex;
    const int winsNeeded = set != nullptr ? static_cast<int>(set->encounters.size()) : 0;
    // The status text and the lights are optional in the layout, so each is checked before use.
    if (TreasureCavesStatusText* status = descriptionText.Get()) {
        status->Setup(scoreItem);
        status->ShowText(wins, winsNeeded, false, set != nullptr ? set->scoreTarget : 0);
    }
    if (CounterList* lights = goalLights.Get()) {
        lights->Setup(wins, winsNeeded);
    }
}

// Removes only the urns; the label, status text and lights keep what the last `Setup` gave them.
void PreGameContentTreasureCaves::Clear() {
    for (Node* holder : {smallUrnHolder.Get(), mediumUrnHolder.Get(), largeUrnHolder.Get()}) {
        RenderUtil::DestroyChildren(holder);
    }
}

}  // namespace grix
