/*
 * Sets up what handler tests stand on: a clock fixed before the server starts, developer events
 * that prepare the player, lookups in a hero's state, and the packaged content. Events go out
 * through the raw client and come back as results whose outcome is compared with "SUCCESS".
 * Problems are recorded as test failures, so a caller still has to look at what it got back. The
 * package helpers read the package in the build folder, which must exist before they run.
 */
#include "server/HandlerTest.h"

#include <vector>

#include <fmt/format.h>

#include "content/GameConfig.h"
#include "content/LogicTypes.h"
#include "content/catalogue/Universe.h"
#include "content/loading/ContentCheck.h"
#include "content/loading/GameConfigInitExtension.h"
#include "content/parser/GameConfigParser.h"
#include "core/assets/GrixAssets.h"
#include "core/files/ZTFileUtil.h"
#include "engine/device/DeviceClock.h"
#include "messages/config/GameConfigWrapperDto.h"
#include "messages/responses/DeveloperResponses.h"
#include "progression/GlobalData.h"
#include "server/LiveEventCatalogue.h"

namespace grix::servertest {

EventResultDto HandlerTest::PlayerEvent(const Login& who, const std::string& type, const std::string& data) {
    const auto answer =
        raw.PlayerEvent(fmt::format("/player2/userId/{}/sessionId/{}", who.userId, who.sessionId), type, data);
    // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value;
    // without an answer the caller gets a default result beside the recorded failure.
    EXPECT_TRUE(answer);
    return answer ? FromJson<PlayerEventResultWrapper>(answer->body).eventResult.value() : EventResultDto{};
}

// Runs while the fixture's members are still being initialised, after `server` and before `login`,
// so it is static and the declaration order in the header matters. The clock is set first, so that
// the server already starts at the fixed time.
int HandlerTest::StartAtGameTime(LocalServer& server) {
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    return server.Start();
}

std::string HandlerTest::StartForADay(const std::string& configId) {
    const int64_t now = engine::DeviceClock::UtcNow().ToUnixMilliseconds();
    // Both dates are in milliseconds: the end lies 24 * 3600000 = 86400000 after the start. The
    // doubled braces are fmt's escape for the JSON's own.
    const EventResultDto started = Send(
        Cheat("start", "CHEAT__START_LIVE_EVENT_2",
              fmt::format(R"({{"liveEventConfigId":"{}","liveEventScheduleId":"","startDate":"{}","endDate":"{}"}})",
                          configId, now, now + 24 * 3600000)));
    if (Outcome(started) != "SUCCESS") {
        ADD_FAILURE() << configId << " did not start: " << Outcome(started);
        return "";
    }
    // The response is JSON carried as text within the result, hence the second parse.
    return FromJson<CheatStartLiveEventResponseDto>(started.eventResponseData.text).liveEventId;
}

void HandlerTest::FieldStrongCreatures() {
    // A whole JSON array, spliced unquoted into each of the three requests.
    constexpr const char* kUnits = R"(["unit_nisse","unit_bear","unit_landwight","unit_beaver_warrior"])";
    const std::vector<GameEvent> events{
        Cheat("strong-units", "CHEAT__UNLOCK_UNITS", fmt::format(R"({{"unitIds":{}}})", kUnits)),
        Cheat("strong-ranks", "CHEAT__SET_UNITS_RANK", fmt::format(R"({{"unitIds":{},"rank":99}})", kUnits)),
        Cheat("strong-abilities", "CHEAT__SET_UNITS_ABILITY_LEVELS",
              fmt::format(R"({{"unitIds":{},"attackLevel":99,"spellLevel":99}})", kUnits)),
    };
    for (const EventResultDto& result : Results(raw.Batch(login, events))) {
        // A failed ASSERT leaves only this helper; the calling test runs on unless it checks for a
        // fatal failure itself.
        ASSERT_EQ(Outcome(result), "SUCCESS") << result.eventResponseData.text;
    }
}

int Held(const HeroPlayerStateDto& hero, const std::string& itemId) {
    for (const ItemAmountDto& item : hero.inventory->items) {
        if (item.itemId == itemId) {
            return item.amount;
        }
    }
    return 0;
}

// The pointer leads into `hero`, so the state must outlive its use.
const UnitPlayerStateDto* UnitOf(const HeroPlayerStateDto& hero, const std::string& unitId) {
    for (const UnitPlayerStateDto& unit : hero.units->units) {
        if (unit.unitId == unitId) {
            return &unit;
        }
    }
    return nullptr;
}

std::filesystem::path PackageWithLiveEvents(const TempFolder& folder,
                                            const std::vector<LiveEventConfigEntryDto>& entries) {
    const std::filesystem::path built = ProjectFolders::Build() / "package";
    const std::filesystem::path package = folder.Path() / "package";
    // A real folder rather than a link, so that Server can be left out of it and what is written
    // below lands in the temporary folder, not in the build. Linking throws on a name that exists,
    // so one folder takes one such package.
    std::filesystem::create_directories(package / "Resources");
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(built)) {
        if (entry.path().filename() != "Resources") {
            std::filesystem::create_symlink(entry.path(), package / entry.path().filename());
        }
    }
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(built / "Resources")) {
        if (entry.path().filename() != "Server") {
            std::filesystem::create_symlink(entry.path(), package / "Resources" / entry.path().filename());
        }
    }
    for (const LiveEventConfigEntryDto& entry : entries) {
        folder.Write(
            std::filesystem::path("package") / LiveEventCatalogue::kFolder / (entry.liveEventConfigId + ".json"),
            ToJson(entry));
    }
    return package;
}

std::unique_ptr<GameConfig> PackagedContent(bool withVisuals) {
    const auto file = ProjectFolders::Build() / "package" / LocalServer::kGameConfigFile;
    const auto wrapper = FromJson<GameConfigWrapperDto>(ZTFileUtil::ReadAllBytes(file));
    auto content = std::make_unique<GameConfig>();
    // Parsing fills the content that Init then works on, and the visuals are bound last, to
    // content already initialised.
    GameConfigParser::Parse(*content, &wrapper, "", ContentCheck::kAppId);
    content->Init(nullptr);
    if (withVisuals) {
        RegisterLogicTypes();
        GrixAssets::InitHeadless();
        const GlobalData* globalData = GlobalDataProvider::GetGlobalData();
        // Without global data or a multiverse the content is returned all the same, just without
        // its visuals.
        if (globalData != nullptr && globalData->multiverse != nullptr) {
            GameConfigInitExtension::InitVisuals(*content, globalData->multiverse->universe);
        }
    }
    return content;
}

}  // namespace grix::servertest
