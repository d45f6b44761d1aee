#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/utils/UIUtilsStats.h"

namespace grix {

namespace engine {
class Label;
class UiImage;
}  // namespace engine

class ComparisonText;
class MenuSetup;
struct ItemConfig;

/// One stat in a row of stat icons: its icon and amount, or its change styled as better, same or worse. Made from a
/// template by the icon rows of UIUtils, and by the stat screens.
class StatBuffIcon : public Component {
public:
    void Describe(Archive& archive) override;

    /// Writes the plain amount when the icon has one, else the comparison text in the state's style.
    void SetAmount(const std::string& text, UIUtils::ComparisonState comparisonState = UIUtils::ComparisonState::Same);
    void SetAmountWithBuff(const std::string& text, const std::string& buffText);
    /// Shows a model instead of the sprite: `node` replaces what the model root holds.
    void CreateIcon(Node& node);
    /// Shows the idol's model on its rank plate under the idol root instead of the sprite.
    void CreateIdolIcon(const ItemConfig& idol, const MenuSetup& menuSetup, const std::string& assetBundleGroup);

    OptionalRef<engine::UiImage> icon;
    OptionalRef<engine::Label> amount;
    OptionalRef<ComparisonText> comparisonText;
    OptionalRef<engine::Label> buffText;
    OptionalRef<Node> modelRoot;
    OptionalRef<Node> idolRoot;
};

}  // namespace grix
