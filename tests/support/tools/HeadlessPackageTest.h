#pragma once

#include <filesystem>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace grix {

class HeadlessGlobals;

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

    TempFolder folder;
    HeadlessGlobals* root = nullptr;

private:
    RefusedDrops drops;
    std::filesystem::path previous;
};

}  // namespace grix
