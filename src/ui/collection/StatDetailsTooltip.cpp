/*
 * Fills a popup with one stat's name, description, final value and a row for each source of that
 * value, and puts it on the modal stack. Init has to run before Show, which needs both the menu
 * setup and the modal manager. The same tooltip serves one stat after another, so each Show clears
 * the earlier icon and rows and builds new ones from blueprints. Row icons load under the
 * tooltip's own asset group, which Close releases and Hide does not.
 */
#include "ui/collection/StatDetailsTooltip.h"

#include <algorithm>
#include <string>

#include "base/Archive.h"
#include "base/Require.h"
#include "content/items/ItemVisuals.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "ui/collection/StatsWithContributions.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/ModalComponent.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/stats/StatBuffIcon.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {

void StatListElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, valueText, nameText, iconRoot);
}

namespace {

/// The standard item icon is drawn at its inventory size: in a row it shrinks to the row's place for it.
void FitInto(Node& icon, const Node& root) {
    const RectTransform* iconRect = icon.FindRect();
    const RectTransform* rootRect = root.FindRect();
    if (iconRect == nullptr || rootRect == nullptr) {
        return;
    }
    const Vector2 iconSize = iconRect->LocalRect().Size();
    const Vector2 rootSize = rootRect->LocalRect().Size();
    // A rectangle without width or height would make the division below meaningless, so the icon
    // then keeps its scale.
    if (iconSize.x <= 0 || iconSize.y <= 0) {
        return;
    }
    // The smaller ratio keeps the icon's proportions and fits both sides: a 200 by 200 icon in an
    // 80 by 100 place gets min(0.4, 0.5) = 0.4.
    icon.SetLocalScale(std::min(rootSize.x / iconSize.x, rootSize.y / iconSize.y));
}

}  // namespace

// The texts are set first, so a row still reads correctly when it has no icon or when the icon
// cannot be made. An item takes precedence over `iconNode`; with neither, the icon's place is
// switched off.
void StatListElement::Setup(const std::string& value, const std::string& name, const ItemVisuals* item,
                            const Node* iconNode, const MenuSetup& menuSetup, const std::string& assetBundleGroup) {
    valueText->SetText(value);
    nameText->SetText(name);
    RenderUtil::DestroyChildren(iconRoot.Get(), true);
    // A source without an icon writes its name from the row's start, not after an empty tile.
    iconRoot->SetActive(item != nullptr || iconNode != nullptr);
    if (item == nullptr && iconNode == nullptr) {
        return;
    }
    auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup.icon.Get(), iconRoot.Get());
    if (icon == nullptr) {
        return;
    }
    FitInto(icon->GetNode(), *iconRoot);
    if (item != nullptr) {
        icon->Init(*item, menuSetup, assetBundleGroup);
        return;
    }
    // Reached only without an item, so `iconNode` is not null here.
    icon->Init(nullptr, menuSetup, iconNode);
    icon->uiIconRoot->SetLocalScale(2);
}

void StatDetailsTooltip::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, header, description, statRoot, rowsRoot, statIconBlueprint, statListElementBuffBlueprint,
                statListElementBaseBlueprint, modalComponent);
    GRIX_METHODS(archive, Close);
}

void StatDetailsTooltip::Init(const MenuSetup& setup, ModalManager& modals) {
    menuSetup = &setup;
    modalManager = &modals;
    // Hide and not Close, as no icons have been loaded yet that would need releasing.
    Hide();
}

void StatDetailsTooltip::Show(const StatWithContributions& stat) {
    // The content is filled in before the node becomes active, so the previous stat is not seen
    // for a moment.
    ShowStat(stat);
    GetNode().SetActive(true);
    // Over whatever screen is on top, so that the back key reaches it first and a tap beside it closes it.
    modalComponent->Add(Required(modalManager, "the stat tooltip is initialised"));
}

void StatDetailsTooltip::Hide() {
    GetNode().SetActive(false);
}

// The rows' item icons were loaded under this group in ShowStat. They are released once the
// tooltip is hidden, and the next Show loads what it needs again.
void StatDetailsTooltip::Close() {
    Hide();
    GrixAssets::UnloadAssetBundleGroup(kAssetBundleGroup);
}

bool StatDetailsTooltip::IsOpen() const {
    return GetNode().IsActive();
}

// The first kind of value that reaches 1 decides, so a row with both a flat and a percentage
// change shows the flat one. A fixed value of 50 gives "50", a change of 12 gives "+12"; zero or
// negative values in all three fields give "0".
std::string StatDetailsTooltip::ContributionText(const StatContributionVisual& contribution) {
    if (contribution.fixedValue >= 1) {
        return std::to_string(contribution.fixedValue);
    }
    if (contribution.fixedChangeValue >= 1) {
        return "+" + std::to_string(contribution.fixedChangeValue);
    }
    if (contribution.percentageChangeValue < 1) {
        return "0";
    }
    return "+" + UIUtils::ToPercentString(contribution.percentageChangeValue);
}

std::string StatDetailsTooltip::BuffText(int valueWithoutBuffs, int valueWithBuffs) {
    // With 100 and 120 the difference is 20 and the text is "(100+<color=#D0FF00>20</color>)";
    // with 120 and 100 it is -20 and the text stays empty.
    const int difference = valueWithBuffs - valueWithoutBuffs;
    if (difference < 1) {
        return {};
    }
    return "(" + std::to_string(valueWithoutBuffs) + "+<color=#D0FF00>" + std::to_string(difference) + "</color>)";
}

void StatDetailsTooltip::ShowStat(const StatWithContributions& stat) {
    const MenuSetup& setup = Required(menuSetup, "the stat tooltip is initialised");
    header->SetText(stat.statInfo ? stat.statInfo->GetDisplayName() : std::string());
    const std::string about = stat.statInfo ? stat.statInfo->GetDescription() : std::string();
    description->SetText(about);
    // A stat that the content does not describe leaves no empty line under its name.
    description->GetNode().SetActive(!about.empty());
    RenderUtil::DestroyChildren(statRoot.Get(), true);
    RenderUtil::DestroyChildren(rowsRoot.Get(), true);

    if (auto* icon = RenderUtil::InstantiateBlueprint<StatBuffIcon>(&statIconBlueprint->GetNode(), statRoot.Get())) {
        if (icon->icon && stat.statInfo) {
            icon->icon->SetSprite(stat.statInfo->icon);
        }
        // A stat without display info counts as a plain number, not as a percentage.
        const bool percent = stat.statInfo && stat.statInfo->percent;
        icon->SetAmountWithBuff(
            percent ? UIUtils::ToPercentString(stat.valueWithBuffs) : std::to_string(stat.valueWithBuffs),
            BuffText(stat.valueWithoutBuffs, stat.valueWithBuffs));
    }

    for (const StatContributionVisual& contribution : stat.contributions) {
        // Sources marked as buffs get a row design of their own; the order of the rows is that of
        // the contributions.
        const StatListElement& blueprint =
            contribution.isBuff ? *statListElementBuffBlueprint : *statListElementBaseBlueprint;
        auto* row = RenderUtil::InstantiateBlueprint<StatListElement>(&blueprint.GetNode(), rowsRoot.Get());
        if (row == nullptr) {
            continue;
        }
        // Lives for this one iteration, which is enough for the Setup call below. When the
        // contribution names no item, null is passed instead, so that Setup turns to the fallback
        // icon, as with a unit's rank row.
        const ItemVisuals item{.visuals = contribution.statContributionVisualizationItem};
        row->Setup(ContributionText(contribution), contribution.statContributionName,
                   item.visuals != nullptr ? &item : nullptr, contribution.fallbackIcon, setup, kAssetBundleGroup);
    }
}

}  // namespace grix
