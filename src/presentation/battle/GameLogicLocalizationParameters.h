#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/text/StringReplaceParameters.h"

namespace grix {

class GameLogic;
struct GameRoundValues;
class UserProgressionData;

/// The text parameters of a battle's tutorial texts: the names of the player's units by element ("red_unit",
/// "GREEN_UNITS"), and in a skill try-out the values of the ability that it demonstrates ("power", "max_evolve").
/// Registered with the localisation's global parameters from construction to `Destroy`.
class GameLogicLocalizationParameters : public IStringReplaceParameters {
public:
    GameLogicLocalizationParameters(const GameLogic& gameLogic, const GameRoundValues& gameRoundValues,
                                    const UserProgressionData& userProgressionData);
    GameLogicLocalizationParameters(const GameLogicLocalizationParameters&) = delete;
    GameLogicLocalizationParameters& operator=(const GameLogicLocalizationParameters&) = delete;
    ~GameLogicLocalizationParameters() override;

    void Destroy();

    std::optional<std::string> GetParameterValue(std::string_view parameterName) const override;
    std::optional<int> GetNumericParameterValue(std::string_view parameterName) const override;

private:
    std::optional<std::string> GetUnitName(std::string_view parameterName) const;

    const GameLogic& gameLogic;
    StringReplaceParameters srr;
    bool registered = false;
};

}  // namespace grix
