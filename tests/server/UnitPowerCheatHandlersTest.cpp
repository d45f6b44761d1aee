#include <gmock/gmock.h>

#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/items/ItemType.h"
#include "content/loading/ContentCheck.h"
#include "content/parser/GameConfigParser.h"
#include "core/files/ZTFileUtil.h"
#include "engine/device/DeviceClock.h"
#include "messages/config/GameConfigWrapperDto.h"
#include "messages/responses/DeveloperResponses.h"
#include "server/ServerTestClient.h"

namespace grix {
namespace {

using namespace servertest;

/// The packaged content as the client reads it, to tell what its own calculators make of a unit.
std::unique_ptr<GameConfig> PackagedContent() {
    const auto file = ProjectFolders::Build() / "package" / LocalServer::kGameConfigFile;
    const auto wrapper = FromJson<GameConfigWrapperDto>(ZTFileUtil::ReadAllBytes(file));
    auto content = std::make_unique<GameConfig>();
    GameConfigParser::Parse(*content, &wrapper, "", ContentCheck::kAppId);
    content->Init(nullptr);
    return content;
}

TEST(UnitPowerCheatHandlersTest, LootWeightsNameEveryCreatureStoneWithTheRollersWeight) {
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    TempFolder folder;
    LocalServer server(TestOptions(folder));
    RawClient raw(server.Start());
    const Login login = raw.Register("secret");
    const auto send = [&](const GameEvent& event) { return Results(raw.Batch(login, {event})).at(0); };

    EXPECT_EQ(Outcome(send(Plain("no-cheat", "CHEAT__DEBUG_UNIT_WEIGHTS", "{}"))), "not_allowed");
    const EventResultDto result = send(Cheat("weights", "CHEAT__DEBUG_UNIT_WEIGHTS", "{}"));
    ASSERT_EQ(Outcome(result), "SUCCESS");
    const auto answer = FromJson<UnitWeightsResponseDto>(result.eventResponseData.text);

    const std::unique_ptr<GameConfig> content = PackagedContent();
    const std::vector<const ItemConfig*> stones = content->GetItemsOfType(ItemType::CreatureStone);
    ASSERT_FALSE(stones.empty());
    EXPECT_EQ(answer.weightMap.TOTAL.size(), stones.size());
    for (const ItemConfig* stone : stones) {
        // Every stone of the sample content may drop, at the roller's plain weight.
        EXPECT_EQ(answer.weightMap.TOTAL.GetOr(stone->id, -1), 100) << stone->id;
    }
}

}  // namespace
}  // namespace grix
