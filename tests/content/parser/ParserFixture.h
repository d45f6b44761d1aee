#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "content/GameConfig.h"

namespace grix {

/// Parses a small sound game config with changes laid over it. The config lacks most of the properties and standard
/// records of a whole game; the errors about those are set aside, and any other that a test does not take fails it.
class ParserTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// `changes` is JSON: its objects are merged into the config's, and anything else, null too, replaces what is
    /// there.
    void Parse(std::string_view changes = "{}");

    /// The errors of the last parse that the unchanged config does not give, and any logged since.
    std::vector<std::string> TakeErrors();

    GameConfig content;

private:
    std::vector<std::string> usualErrors;
    size_t numErrorsTaken = 0;
};

}  // namespace grix
