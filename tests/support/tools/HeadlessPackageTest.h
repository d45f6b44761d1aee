#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace grix {

class HeadlessGlobals;
struct LevelTestResult;

/// The package's own content and catalogue, as the headless root loads them, for the bots to play with in a folder of
/// the test's own, which is the working folder while the test runs. A search that finds nothing ends the turn and logs
/// it, which the test allows.
class HeadlessPackageTest : public testing::Test {
protected:
    /// Whether the battles may log a drop that the battle refuses.
    enum class RefusedDrops { Fail, Allowed };

    explicit HeadlessPackageTest(RefusedDrops drops = RefusedDrops::Fail) : drops(drops) {}

    void SetUp() override;
    void TearDown() override;

    /// Plays the batch that `botRunConfig` (the balancing simulator's run configuration, as JSON) describes, from a
    /// file of that name in the test's folder, and answers each battle's result. A configuration that the simulator
    /// refuses fails the test with its reason and answers none.
    std::vector<LevelTestResult> PlayBotRuns(const std::string& botRunConfig);

    TempFolder folder;
    HeadlessGlobals* root = nullptr;

private:
    RefusedDrops drops;
    std::filesystem::path previous;
};

}  // namespace grix
