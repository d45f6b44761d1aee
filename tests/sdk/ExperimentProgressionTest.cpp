/*
 * Runs ExperimentProgression against a recorder in place of the server and checks three results:
 * the messages sent, the groups held in the data and the number of saves. The fixture owns all of
 * these, and a progression works on them by reference, so a test can fill the data after building
 * one and still have it seen. The recorder answers within the call, so no frames need stepping
 * here.
 */
#include <string>

#include <gmock/gmock.h>

#include "base/Json.h"
#include "progress/small/ExperimentProgressionData.h"
#include "sdk/ExperimentsDto.h"
#include "sdk/experiments/ExperimentGroupResolver.h"
#include "sdk/experiments/ExperimentProgression.h"
#include "sdk/experiments/IExperimentSynchronizer.h"
#include "settings/ExperimentsOverrides.h"
#include "support/TestLog.h"
#include "support/logic/TestSdkClient.h"

namespace grix {
namespace {

/// Writes down what would go to the server.
class RecordingExperimentSynchronizer : public IExperimentSynchronizer {
public:
    // The flags are added as words only when set, forced before cheat, so one string such as
    // "assign new 2 cheat" checks all four arguments.
    void AssignToExperimentGroup(const std::string& experimentId, int group, bool forced, bool cheat) override {
        sent.push_back(
            fmt::format("assign {} {}{}{}", experimentId, group, forced ? " forced" : "", cheat ? " cheat" : ""));
    }
    void Debug_GetAllExperiments(AllExperimentsCallback callback) override {
        if (list) {
            callback(*list, std::nullopt);
        } else {
            callback(std::nullopt, Error("offline", "no list"));
        }
    }
    void AcknowledgeExperimentGroup(const std::string& experimentId, int group) override {
        sent.push_back(fmt::format("acknowledge {} {}", experimentId, group));
    }

    std::vector<std::string> sent;
    // Left empty, this makes the list request fail with an error; a test fills it to let the
    // request succeed.
    std::optional<GetAllExperimentsResponseDto> list;
};

class ExperimentProgressionTest : public testing::Test {
protected:
    ExperimentProgression Make(const ExperimentsOverrides* overrides = nullptr) {
        return ExperimentProgression(data, synchronizer, overrides, client.Api(), [this] { saves++; });
    }

    TestSdkClient client{RefusingUrl()};
    ExperimentProgressionData data;
    RecordingExperimentSynchronizer synchronizer;
    int saves = 0;
};

TEST_F(ExperimentProgressionTest, AnOverrideIsAppliedWhenBuiltAndThenAFullStateIsAskedFor) {
    // The data already holds group 1 for "same", so its override changes nothing and only "new"
    // leads to a message and a save.
    data.experiments = {{.experimentId = "same", .groupIndex = 1}};
    ExperimentsOverrides overrides;
    overrides.experimentOverrides = {{.experimentId = "new", .groupIndex = 2},
                                     {.experimentId = "same", .groupIndex = 1}};
    ExperimentProgression progression = Make(&overrides);

    EXPECT_THAT(synchronizer.sent, testing::ElementsAre("assign new 2 cheat"));
    EXPECT_TRUE(progression.IsAssignedToExperimentGroup("new", 2));
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(TestLog::Contains("Syncing GameConfigState"));

    int group = -1;
    EXPECT_TRUE(progression.TryGetGroupForExperiment(&overrides, "same", group));
    EXPECT_EQ(group, 1);
    // A miss also writes the output: the 1 left by the lookup before becomes 0.
    EXPECT_FALSE(progression.TryGetGroupForExperiment(&overrides, "unknown", group));
    EXPECT_EQ(group, 0);
    EXPECT_EQ(synchronizer.sent.size(), 1u);

    using Type = ExperimentGroupResolver::ExperimentResult::Type;
    // Override and data now disagree, 3 against 1, and the reported type shows which one was used.
    overrides.SetExperimentOverride("same", 3, nullptr);
    EXPECT_EQ(ExperimentGroupResolver::Get("same", &overrides, data).type, Type::Override);
    EXPECT_EQ(ExperimentGroupResolver::Get("same", nullptr, data).type, Type::UserProgression);
}

TEST_F(ExperimentProgressionTest, AGroupFromTheServerIsAcknowledgedOnceAndTheControlGroupForcedOnlyWhenUnseen) {
    ExperimentProgression progression = Make();
    data.experiments = {{.experimentId = "fromServer", .groupIndex = 2, .acknowledged = false},
                        {.experimentId = "seen", .groupIndex = 3}};
    // A group that is not acknowledged yet does not count as assigned, even though its index
    // matches.
    EXPECT_FALSE(progression.IsAssignedToExperimentGroup("fromServer", 2));
    progression.Update();
    // The first update marks the entry as acknowledged, so the second finds nothing left to send.
    progression.Update();
    EXPECT_THAT(synchronizer.sent, testing::ElementsAre("acknowledge fromServer 2"));
    EXPECT_TRUE(progression.IsAssignedToExperimentGroup("fromServer", 2));

    progression.ForceIntoControlIfNotAcknowledgedYet("seen");
    EXPECT_EQ(data.GetExperiment("seen")->groupIndex, 3);
    // This experiment has no entry in the data, which counts as unseen, so it gets one with group
    // 0.
    progression.ForceIntoControlIfNotAcknowledgedYet(ExperimentProgression::kNewFtueExperimentId);
    EXPECT_EQ(synchronizer.sent.back(), "assign HL50_NewFtue 0 forced");
    EXPECT_TRUE(progression.IsAssignedToExperimentGroup("HL50_NewFtue", 0));

    // Group 0 and an acknowledged entry are the defaults, and are left out of the save.
    EXPECT_EQ(ToJson(data, {.omitDefaults = true}),
              R"({"experiments":[{"experimentId":"fromServer","groupIndex":2},{"experimentId":"seen","groupIndex":3},)"
              R"({"experimentId":"HL50_NewFtue"}]})");
}

TEST_F(ExperimentProgressionTest, RandomGroupsComeFromTheServersListAndAMissingListIsOnlyAWarning) {
    ExperimentProgression progression = Make();
    progression.Cheat_SetRandomExperimentGroups();
    EXPECT_TRUE(TestLog::Contains("Failed getting experiment list"));
    EXPECT_TRUE(synchronizer.sent.empty());

    // e1 offers three groups, so its draw must be 0, 1 or 2; e2 offers none and gets no entry.
    synchronizer.list = GetAllExperimentsResponseDto{
        .experiments = {{.experimentId = "e1", .experimentGroups = {{}, {}, {}}}, {.experimentId = "e2"}}};
    progression.Cheat_SetRandomExperimentGroups();
    ASSERT_EQ(data.experiments.size(), 1u);
    EXPECT_GE(data.experiments[0].groupIndex, 0);
    EXPECT_LT(data.experiments[0].groupIndex, 3);
}

}  // namespace
}  // namespace grix
