#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

class MenuSetup;
class ModalComponent;
class ModalManager;
class StatBuffIcon;
struct ItemVisuals;
struct StatContributionVisual;
struct StatWithContributions;

/// One row of a stat's breakdown: an icon, what the row is and how much it gives.
class StatListElement : public Component {
public:
    void Describe(Archive& archive) override;

    /// Shows the item's icon when there is one, else `iconNode` in a standard item icon at twice its size.
    void Setup(const std::string& value, const std::string& name, const ItemVisuals* item, const Node* iconNode,
               const MenuSetup& menuSetup, const std::string& assetBundleGroup);

    Ref<engine::Label> valueText;
    Ref<engine::Label> nameText;
    Ref<Node> iconRoot;
};

/// Lists where a stat's value comes from: the stat with its icon, its final value and how much of it buffs add, then
/// one row per source. It stands on the modal stack over the screen whose stat row opened it, and goes with a tap
/// beside it, its close button or the back key; the panel that opened it closes it when its screen goes.
class StatDetailsTooltip : public Component, public IMenuView {
public:
    static constexpr const char* kAssetBundleGroup = "StatDetailsTooltip";

    void Describe(Archive& archive) override;

    /// Called by the menu registry when it makes the tooltip.
    void Init(const MenuSetup& setup, ModalManager& modals);
    void Show(const StatWithContributions& stat);
    void Hide();
    void Close() override;
    bool IsOpen() const override;

    /// The text of a row's value: its fixed value, its change or its percentage change, or "0".
    static std::string ContributionText(const StatContributionVisual& contribution);
    /// Empty while buffs add less than 1; else "(base+difference)", the difference highlighted.
    static std::string BuffText(int valueWithoutBuffs, int valueWithBuffs);

    Ref<engine::Label> header;
    Ref<engine::Label> description;
    Ref<Node> statRoot;
    Ref<Node> rowsRoot;
    Ref<StatBuffIcon> statIconBlueprint;
    Ref<StatListElement> statListElementBuffBlueprint;
    Ref<StatListElement> statListElementBaseBlueprint;
    /// Its entry on the modal stack, added as it shows.
    Ref<ModalComponent> modalComponent;

private:
    void ShowStat(const StatWithContributions& stat);

    const MenuSetup* menuSetup = nullptr;
    ModalManager* modalManager = nullptr;
};

}  // namespace grix
