/*
 * Values each recipe four ways and writes the results as a table. GetInputOutputValues builds the
 * text in memory, and WriteInputOutputValuesToFile saves it. The helpers skip null items and
 * missing recipes, which thus add 0 instead of stopping the export.
 */
#include "content/store/OutputRecipesValuesAsFileUtil.h"

#include <utility>

#include "base/Numbers.h"
#include "base/Strings.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/Recipe.h"
#include "core/files/ZTFileUtil.h"

namespace grix::OutputRecipesValuesAsFileUtil {
namespace {

constexpr std::pair<std::string_view, std::string_view> kKindsByIdPrefix[] = {
    {"recipe_sell", "Sell"},
    {"recipe_buy", "Buy"},
    {"recipe_craft", "Craft"},
    {"recipe_dism", "Dismantle"},
};

std::string_view GetKind(const Recipe& recipe) {
    // The kind is read from the id alone: "recipe_dism_x" gives Dismantle, and an id with no
    // listed prefix gives Unknown.
    for (const auto& [prefix, kind] : kKindsByIdPrefix) {
        if (recipe.id.starts_with(prefix)) {
            return kind;
        }
    }
    return "Unknown";
}

double GetValue(const std::vector<ItemAmountConfig>& amounts) {
    double value = 0;
    for (const ItemAmountConfig& entry : amounts) {
        if (entry.item != nullptr) {
            value += entry.GetValue();
        }
    }
    return value;
}

// Looks one recipe further back: it adds up what the buy recipes of the components take. A
// component without a buy recipe adds 0.
double GetInputBuyValue(const Recipe& recipe) {
    double value = 0;
    for (const ItemAmountConfig& component : recipe.components) {
        if (component.item != nullptr && component.item->buyRecipe != nullptr) {
            value += GetValue(component.item->buyRecipe->components);
        }
    }
    return value;
}

// The mirror of GetInputBuyValue: adds up what the sell recipes of the results yield.
double GetOutputSellValue(const Recipe& recipe) {
    double value = 0;
    for (const ItemAmountConfig& entry : recipe.result) {
        if (entry.item != nullptr && entry.item->sellRecipe != nullptr) {
            value += GetValue(entry.item->sellRecipe->result);
        }
    }
    return value;
}

/// Fifteen significant digits with a decimal comma, and never an exponent.
std::string FormatCell(double value) {
    // The trip through text drops digits beyond the fifteenth, so noise such as
    // 0.30000000000000004 is written as 0,3.
    const double rounded = TryParse<double>(NumberToString(value)).value_or(0);
    return Replace(FormatNumber(rounded, "0.####################"), ".", ",");
}

}  // namespace

std::string GetInputOutputValues(const GameConfig& gameConfig) {
    std::string text;
    for (const auto& [id, recipe] : gameConfig.recipes) {
        const double values[] = {GetValue(recipe->components), GetValue(recipe->result), GetInputBuyValue(*recipe),
                                 GetOutputSellValue(*recipe)};
        text += fmt::format("{}\t{}\t{}\n", id, Join(values, "\t", FormatCell), GetKind(*recipe));
    }
    return text;
}

void WriteInputOutputValuesToFile(const GameConfig& gameConfig) {
    // The folder has to exist before the write.
    ZTFileUtil::CreateDirectoryIfNotExists("tools_output");
    ZTFileUtil::WriteAllBytes("tools_output/recipies_input_output_values.txt", GetInputOutputValues(gameConfig));
}

}  // namespace grix::OutputRecipesValuesAsFileUtil
