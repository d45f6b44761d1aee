#pragma once

#include <string>
#include <vector>

namespace grix {

class GameConfig;
struct DynamicProductDto;

/// Writes a table of every product's price and value, one line per content tier, for content designers.
namespace ProductValuesPrinter {

/// The content's products, then the offers given; fields separated by tabs.
std::string GetProductValues(const std::vector<DynamicProductDto>& dynamicProducts, const GameConfig& gameConfig);
/// Into "tools_output/products.csv" under the working folder.
void OutputProductValues(const std::vector<DynamicProductDto>& dynamicProducts, const GameConfig& gameConfig);

}  // namespace ProductValuesPrinter
}  // namespace grix
