#pragma once

#include <string>

namespace grix {

class GameConfig;

/// A designer's export that sets the value of what goes into each recipe against what comes out.
namespace OutputRecipesValuesAsFileUtil {

/// One tab-separated line per recipe: id, input value, output value, input buy value, output sell value and kind.
/// Numbers have a decimal comma, for the designers' spreadsheets.
std::string GetInputOutputValues(const GameConfig& gameConfig);

/// Writes that text into "tools_output" under the working folder.
void WriteInputOutputValuesToFile(const GameConfig& gameConfig);

}  // namespace OutputRecipesValuesAsFileUtil

}  // namespace grix
