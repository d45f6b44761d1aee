/*
 * Carries one load of the content from an emptied root to linked records. Reset sets the previous
 * generation aside, InitStandardItems runs in the middle of parsing, and Init then passes the root
 * through the steps of ContentInit, which share no state but the root itself. Their sequence is
 * fixed here, so a new step belongs after those whose results it reads.
 */
#include "content/GameConfig.h"

#include <utility>

#include "content/heroes/EquipmentConfig.h"
#include "content/init/ContentInit.h"

namespace grix {

// Moving a generation hands over its heap records without relocating them, so pointers into it
// survive, even when `retired` grows. The settings are overwritten in place instead, so a
// reference into them sees the new values.
void GameConfig::Reset() {
    ContentGeneration& current = *this;
    retired.push_back(std::exchange(current, ContentGeneration()));
    static_cast<ContentSettings&>(*this) = {};
}

void GameConfig::InitStandardItems() {
    ContentInit::InitStandardItems(*this);
}

void GameConfig::Init(std::shared_ptr<const ItemValueConfigDto> values) {
    using namespace ContentInit;

    itemValues = std::move(values);
    InitLocks(*this);
    InitStandardProducts(*this);
    InitGameModeStoreSpecificCurrencies(*this);

    InitLocations(*this);
    InitStandardLocations(*this);
    // Renumbers the campaign, so `orderedLocations`, which follows the numbers of the message, has
    // to be sorted by now.
    UpdateCampaignLocationOrder(*this, false);
    UpdateCampaignLocationOrder(*this, true);

    InitPlayerLevelXpTable(*this);
    InitPlayerAttunementXpTable(*this);
    InitPlayerAttunementLevelCapTable(*this);
    InitUnitLootNodes(*this);
    InitItems(*this);
    InitCrafting(*this);
    InitRecipes(*this);
    InitUnits(*this);
    InitUnitIdols(*this);
    InitStandardUnits(*this);
    InitStandardSchedulers(*this);

    InitEnergy(*this);
    InitProducts(*this);
    InitGuildDonationLevels(*this);
    InitPvp(*this);
    InitPowerCalculationFactors(*this);
    InitQuests(*this);
    InitDirectGoldPurchaseLevels(*this);
    InitDirectChestTokenProducts(*this);
    InitAiConfigs(*this);
    InitItemValues(*this);

    InitCrusades(*this);
    InitBounties(*this);
    InitTreasureCaves(*this);
    InitGuildChallenge(*this);

    InitStandardChests(*this);
    // Needs no null check, as a section that the message lacks is blank rather than null.
    equipmentConfig->Init(*this);
    InitSettings(*this);
    InitStoreLayoutCache(*this);
}

}  // namespace grix
