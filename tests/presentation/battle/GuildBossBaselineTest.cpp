#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/board/Board.h"
#include "battle/flow/GameRoundValues.h"
#include "core/assets/GrixAssets.h"
#include "engine/scene/Node.h"
#include "presentation/battle/baseline/BaseLinePresenterGuildBossContent.h"
#include "presentation/battle/baseline/GuildBossBaselineViewDefinition.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildBossEncounter.h"
#include "support/client/BattleViews.h"
#include "support/logic/SmallBattle.h"

namespace grix {
namespace {

// The guild boss levels' back line, as the battle lays it out: each crystal of the fight stands at its place around
// the keep, the blue, green and yellow ones low beside it and the red and purple ones behind, and the keep moves to
// where the back line stands.
TEST(GuildBossBaseline, TheCrystalsOfTheFightStandAtTheirPlacesAroundTheKeep) {
    RegisteredBattleViewTypes types;
    SmallBattle battle({7, 5});
    const Node* blueprint = GrixAssets::LoadBlueprint(
        AssetBundleBlueprintReference("battle/baseline/guild_boss_baseline.xml"), GrixAssets::kIngameGroup);
    ASSERT_NE(blueprint, nullptr);
    Node& baseline = engine::Instantiate(*blueprint);

    GameRoundValues round;
    round.encounter = std::make_shared<Encounter>();
    round.encounter->guildBoss = std::make_shared<GuildBossEncounter>();
    round.encounter->guildBoss->crystalStates = {{.type = GuildBossEncounterType::Blue, .healthPercent = 100},
                                                 {.type = GuildBossEncounterType::Red, .healthPercent = 40},
                                                 {.type = GuildBossEncounterType::Green, .healthPercent = 0},
                                                 {.type = GuildBossEncounterType::Purple, .healthPercent = 70}};
    const Vector3 backLine(0, 0, 9);
    BaseLinePresenterGuildBossContent content(*battle.enemyBoard, &round, baseline, backLine);

    std::vector<std::string> places;
    for (const Ref<GuildBossBaselineCrystalViewDefinition>& crystal : content.GetCrystals()) {
        const Node* shown = &crystal->GetNode();
        places.push_back(shown->Name() + " at " + (shown->Parent() != nullptr ? shown->Parent()->Name() : ""));
        EXPECT_TRUE(shown->IsActiveInHierarchy()) << places.back();
    }
    EXPECT_EQ(places, (std::vector<std::string>{"Blue at BotLeft", "Red at TopLeft", "Green at BotRight",
                                                "Purple at TopRight"}));
    const Node* root = baseline.FindDescendant("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Position(), backLine);
    baseline.Destroy();
}

}  // namespace
}  // namespace grix
