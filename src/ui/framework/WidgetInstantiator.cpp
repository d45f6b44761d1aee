/*
 * Fills places in a layout with widgets chosen by text ids. The slot operations empty the place
 * and then hand over to the icon instantiator, to a template of the menu setup or to one looked up
 * in the universe. InstantiateWidget matches an id against fixed names and prefixes; private
 * helpers cut the argument out of the id, turn it into typed values and call the same operations
 * that code can call directly. An argument without the expected form gives null. The universe and
 * the player's progression data may be null, and lookups through them then give nothing.
 */
#include "ui/framework/WidgetInstantiator.h"

#include <optional>

#include "base/Enum.h"
#include "base/Numbers.h"
#include "base/Strings.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/heroes/EquipmentMap.h"
#include "content/items/ItemConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/composer/UiComposerLocators.h"
#include "ui/widgets/icons/Icon3DInstantiator.h"
#include "ui/widgets/popups/ToolTips.h"
#include "ui/widgets/timers/CooldownClock.h"

namespace grix {

namespace {

constexpr std::string_view kAdAttemptsWidget = "AdAttemptsWidget";
constexpr std::string_view kRedDot = "RedDot";
constexpr std::string_view kBattlePassPurchaseVipProductButtonWidget = "BattlePassPurchaseVipProductButtonWidget";
constexpr std::string_view kBattlePassVipPreviewWidget = "BattlePassVipPreviewWidget";
// A prefix of kEquipmentSet as well, so the order of the tests in InstantiateWidget matters.
constexpr std::string_view kEquipmentSet = "EquipmentSet";
constexpr std::string_view kEquipment = "Equipment";
// The dot belongs to the prefix, so cutting off its 8 characters leaves just the text:
// "ToolTip.Hi" gives "Hi".
constexpr std::string_view kToolTip = "ToolTip.";
constexpr std::string_view kCreatureCarouselBig = "CreatureCarouselBig";

/// The text after the first "." up to a second one; nothing without a ".".
std::optional<std::string_view> DottedArgument(std::string_view widgetId) {
    // The result is a view into `widgetId`, valid only as long as the caller's text. "RedDot."
    // gives an empty argument, which differs from the missing one of "RedDot".
    const std::size_t dot = widgetId.find('.');
    if (dot == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view rest = widgetId.substr(dot + 1);
    // Without a second dot, find gives npos and substr keeps the whole rest. "RedDot.A.B" has its
    // first dot at 6, so the rest is "A.B" and the result "A".
    return rest.substr(0, rest.find('.'));
}

/// The list between the first "(" and the first ")"; nothing without both.
std::optional<std::vector<std::string>> ParenthesisedList(std::string_view widgetId) {
    const std::size_t open = widgetId.find('(');
    const std::size_t close = widgetId.find(')');
    // A ")" in front of the "(" counts as malformed too; without this test the length computed
    // below would wrap around, as the positions are unsigned.
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
        return std::nullopt;
    }
    // The length leaves out both brackets. In "Equipment(a:1,b)" they stand at 9 and 15, so 15 - 9
    // - 1 = 5 characters, "a:1,b", are split into "a:1" and "b".
    return Split(widgetId.substr(open + 1, close - open - 1), ',');
}

// Takes null so that callers can pass on the result of an instantiation unchecked; they then test
// only the component.
template <class T>
T* ComponentOf(Node* node) {
    return node != nullptr ? node->GetComponent<T>() : nullptr;
}

// Accepts a location by its enum name or by its number, with the name tried first. Text that is
// neither gives nothing, and InstantiateRedDotWidget then makes no widget.
std::optional<RedDot::RedDotLocation> ParseRedDotLocation(std::string_view text) {
    if (auto byName = ParseEnum<RedDot::RedDotLocation>(text)) {
        return byName;
    }
    if (const std::optional<int> number = TryParse<int>(text)) {
        return EnumFromNumber<RedDot::RedDotLocation>(*number);
    }
    return std::nullopt;
}

}  // namespace

// Returns the new node rather than a component, so that callers can look up the component they
// need with ComponentOf and still return the node.
Node* WidgetInstantiator::ReplaceContent(const Node* blueprint, Node& locator) {
    RenderUtil::DestroyChildren(&locator);
    return RenderUtil::InstantiateBlueprint(blueprint, &locator);
}

// Keeps references and plain pointers without owning what they point to, so the objects passed in
// must outlive the instantiator.
WidgetInstantiator::WidgetInstantiator(const GameConfig& gameConfig, const MenuSetup& menuSetup,
                                       MenuSystems& menuSystems, const Universe* universe,
                                       UserProgression* userProgression, UserProgressionData* userProgressionData,
                                       SoundPlayer* soundPlayer)
    : gameConfig(gameConfig),
      menuSetup(menuSetup),
      menuSystems(menuSystems),
      universe(universe),
      userProgression(userProgression),
      userProgressionData(userProgressionData),
      soundPlayer(soundPlayer) {}

void WidgetInstantiator::InstantiateCreatureSlot(std::string_view creatureId, Node& locator,
                                                 const std::string& assetBundleGroup) const {
    RenderUtil::DestroyChildren(&locator);
    Icon3DInstantiator::InstantiateMenuUnitViewSimple(creatureId, locator, menuSetup.menuUnitViewScalableBlueprint,
                                                      menuSetup, gameConfig, assetBundleGroup);
}

void WidgetInstantiator::InstantiateItemSlot(std::string_view itemIdOrItemVisualId, Node& locator,
                                             const std::string& assetBundleGroup) const {
    RenderUtil::DestroyChildren(&locator);
    // The place has already been emptied here, so without a universe it stays empty instead of
    // keeping its former content.
    if (universe != nullptr) {
        Icon3DInstantiator::InstantiateItemIcon(itemIdOrItemVisualId, locator, gameConfig, menuSetup, *universe,
                                                assetBundleGroup);
    }
}

void WidgetInstantiator::InstantiateChestSlot(std::string_view chestId, Node& locator,
                                              const std::string& assetBundleGroup) const {
    RenderUtil::DestroyChildren(&locator);
    if (universe != nullptr) {
        Icon3DInstantiator::InstantiateChestContainer(chestId, locator, nullptr, menuSetup, gameConfig, *universe,
                                                      assetBundleGroup);
    }
}

void WidgetInstantiator::InstantiateBlueprintSlot(std::string_view blueprintId, const Node* blueprint,
                                                  Node& locator) const {
    // The id wins over the given template: `blueprint` is used only when the id is empty, and is
    // no fallback for a name that isn't found.
    if (blueprintId.empty()) {
        InstantiateBlueprint(blueprint, locator);
    } else {
        InstantiateNamedBlueprint(blueprintId, locator);
    }
}

void WidgetInstantiator::InstantiateBlueprint(const Node* blueprint, Node& locator) {
    RenderUtil::DestroyChildren(&locator);
    RenderUtil::InstantiateBlueprint(blueprint, &locator);
}

void WidgetInstantiator::InstantiateNamedBlueprint(std::string_view blueprintId, Node& locator) const {
    RenderUtil::DestroyChildren(&locator);
    if (universe != nullptr) {
        RenderUtil::InstantiateBlueprint(universe->GetNamedBlueprint(blueprintId), &locator);
    }
}

void WidgetInstantiator::InstantiateUnitViewSlot(std::string_view creatureIdString, Node& locator) const {
    RenderUtil::DestroyChildren(&locator);
    // An empty text asks for no units and just leaves the place empty.
    if (creatureIdString.empty()) {
        return;
    }
    // Spaces around the commas are trimmed before the ids are looked up, so "a, b" asks for "a"
    // and "b".
    const std::vector<std::string> unitIds = KnownUnitIds(Split(creatureIdString, ',', SplitOptions::Trim));
    // When no id is known, no view is made, so the changing view never starts from this slot with
    // an empty list.
    if (!unitIds.empty()) {
        InstantiateUnitViewChanging(menuSetup.unitViewChangingBlueprint, unitIds, locator);
    }
}

CooldownClock* WidgetInstantiator::InstantiateCooldownClockSlot(Node& locator) const {
    // Null when no clock component is found on the new node, so callers must test the result
    // before setting a time.
    return ComponentOf<CooldownClock>(ReplaceContent(menuSetup.cooldownClockWidget, locator));
}

void WidgetInstantiator::InstantiateWidgetSlots(std::string_view widgetString, Node& locator,
                                                const std::string& assetBundleGroup) const {
    // InstantiateWidget leaves the emptying to others, and some widgets are added beside what is
    // there. Emptying here makes sure that old content goes even when the id matches nothing.
    RenderUtil::DestroyChildren(&locator);
    InstantiateWidget(widgetString, locator, assetBundleGroup);
}

// Tests run from top to bottom and the first match decides, with no later attempt if that widget
// can't be made. Whole names are compared for ids without an argument, prefixes for those that
// carry one.
Node* WidgetInstantiator::InstantiateWidget(std::string_view widgetId, Node& locator,
                                            const std::string& assetBundleGroup) const {
    if (widgetId == kAdAttemptsWidget) {
        return InstantiateAdAttemptsWidget(locator);
    }
    if (widgetId.starts_with(kRedDot)) {
        return InstantiateRedDotWidget(widgetId, locator);
    }
    if (widgetId == kBattlePassPurchaseVipProductButtonWidget) {
        return InstantiateCurrentBattlePassPurchaseVipProductButtonWidget(locator);
    }
    if (widgetId == kBattlePassVipPreviewWidget) {
        return InstantiateCurrentBattlePassVipPreviewWidget(locator, assetBundleGroup);
    }
    // Before "Equipment", which it starts with.
    if (widgetId.starts_with(kEquipmentSet)) {
        return InstantiateDesignedEquipmentSetWidget(widgetId, locator, assetBundleGroup);
    }
    if (widgetId.starts_with(kEquipment)) {
        return InstantiateItemEquipmentSetWidget(widgetId, locator, assetBundleGroup);
    }
    if (widgetId.starts_with(kToolTip)) {
        // Passes on everything after the prefix instead of using DottedArgument, which would stop
        // at the next dot: "ToolTip.One. Two" keeps "One. Two".
        return InstantiateToolTipWidget(widgetId.substr(kToolTip.size()), locator);
    }
    if (widgetId.starts_with(kCreatureCarouselBig)) {
        return InstantiateCreatureCarouselBigWidget(widgetId, locator, assetBundleGroup);
    }
    return nullptr;
}

Node* WidgetInstantiator::InstantiateRedDot(RedDot::RedDotLocation redDotLocation, Node& locator) const {
    Node* widget = ReplaceContent(menuSetup.redDotWidget, locator);
    // The node is returned even when it has no such component; it is then just left uninitialised.
    if (auto* redDot = ComponentOf<RedDot>(widget)) {
        constexpr bool kShowNumber = false;
        redDot->Init(redDotLocation, kShowNumber);
    }
    return widget;
}

Node* WidgetInstantiator::InstantiateToolTipWidget(std::string_view text, Node& locator) const {
    Node* widget = ReplaceContent(menuSetup.toolTipWidget, locator);
    if (auto* toolTip = ComponentOf<ToolTipWidget>(widget)) {
        constexpr bool kActive = false;
        toolTip->Setup(text, kActive);
    }
    return widget;
}

Node* WidgetInstantiator::InstantiateCreatureCarouselBig(const std::vector<std::string>& unitIds, Node& locator,
                                                         const std::string&) const {
    RenderUtil::DestroyChildren(&locator);
    // Unlike the unit view slot, this passes the filtered list on even when no id is left in it.
    return InstantiateUnitViewChanging(menuSetup.unitViewChangingBigBlueprint, KnownUnitIds(unitIds), locator);
}

// "sword:2" gives {"sword", 2}, while "sword" and "sword:x" both give variant 0. Parts after a
// second colon are ignored, so "sword:2:5" is still variant 2.
std::pair<std::string, int> WidgetInstantiator::ParseItemIdWithVariant(std::string_view input) {
    const std::vector<std::string> parts = Split(input, ':');
    const int variant = parts.size() > 1 ? TryParse<int>(parts[1]).value_or(0) : 0;
    return {parts.front(), variant};
}

const engine::Sprite* WidgetInstantiator::GetNamedSpriteFromUniverse(std::string_view spriteId) const {
    return universe != nullptr ? universe->GetNamedSprite(spriteId) : nullptr;
}

const Node* WidgetInstantiator::LoadPromotionalAsset(std::string_view promotionalAssetId,
                                                     const std::string& assetBundleGroup) const {
    // The asset bundle group goes along with the id to the universe. Null without a universe,
    // which callers treat like an unknown asset.
    return universe != nullptr ? universe->GetPromotionalAssetBlueprint(promotionalAssetId, assetBundleGroup) : nullptr;
}

UiComposerComponent* WidgetInstantiator::InstantiatePromotionalAsset(std::string_view id, Node& root,
                                                                     const std::string& assetBundleGroup) const {
    // Takes the old children out of the tree as well as destroying them, so that a search below
    // `root` right afterwards meets only the new asset.
    RenderUtil::DestroyChildrenAndUnparent(&root);
    return RenderUtil::InstantiateBlueprint<UiComposerComponent>(LoadPromotionalAsset(id, assetBundleGroup), &root);
}

std::shared_ptr<LiveEventProgressionData> WidgetInstantiator::CurrentBattlePass() const {
    // Null without progression data as well as when there is no current battle pass, so callers
    // have one test for both.
    return userProgressionData != nullptr ? userProgressionData->liveEvents.GetCurrentBattlePassEvent() : nullptr;
}

// Repeated ids are kept: from "a,x,a" with "x" unknown the result is "a", "a".
std::vector<std::string> WidgetInstantiator::KnownUnitIds(const std::vector<std::string>& unitIds) const {
    std::vector<std::string> known;
    for (const std::string& unitId : unitIds) {
        // Looks the unit up as optional, since the ids come from designers' text and an unknown
        // one is simply skipped.
        constexpr bool kRequired = false;
        if (gameConfig.GetUnit(unitId, kRequired) != nullptr) {
            known.push_back(unitId);
        }
    }
    return known;
}

// Returns before InstantiateRedDot empties the place, so with a missing or unreadable location
// this method changes nothing in the locator.
Node* WidgetInstantiator::InstantiateRedDotWidget(std::string_view widgetId, Node& locator) const {
    const std::optional<std::string_view> argument = DottedArgument(widgetId);
    if (!argument) {
        return nullptr;
    }
    const std::optional<RedDot::RedDotLocation> location = ParseRedDotLocation(*argument);
    return location ? InstantiateRedDot(*location, locator) : nullptr;
}

Node* WidgetInstantiator::InstantiateDesignedEquipmentSetWidget(std::string_view widgetId, Node& locator,
                                                                const std::string& assetBundleGroup) const {
    const std::optional<std::string_view> argument = DottedArgument(widgetId);
    if (!argument) {
        return nullptr;
    }
    // For "EquipmentSet.knight:1" the argument is "knight:1", which becomes set "knight" in
    // variant 1; without ":1" it would be variant 0.
    const auto [setId, variant] = ParseItemIdWithVariant(*argument);
    return InstantiateEquipmentSet(setId, variant, locator, assetBundleGroup);
}

// Builds the equipment from single items, each with its own variant, where the designed set has
// one variant for all. "Equipment(sword:2,shield)" asks for the sword in variant 2 and the shield
// in variant 0.
Node* WidgetInstantiator::InstantiateItemEquipmentSetWidget(std::string_view widgetId, Node& locator,
                                                            const std::string& assetBundleGroup) const {
    const std::optional<std::vector<std::string>> entries = ParenthesisedList(widgetId);
    if (!entries) {
        return nullptr;
    }
    EquipmentMap equipment;
    for (const std::string& entry : *entries) {
        const auto [itemId, variant] = ParseItemIdWithVariant(entry);
        const ItemConfig* item = gameConfig.GetItem(itemId);
        // Unknown ids and items that aren't equipment are skipped one by one, so a wrong entry
        // doesn't cost the others. If none is left, the widget is still requested with an empty
        // map.
        if (item != nullptr && item->equipment) {
            equipment.SetEquipment(*item, variant);
        }
    }
    return InstantiateEquipmentSet(equipment, locator, assetBundleGroup);
}

Node* WidgetInstantiator::InstantiateCreatureCarouselBigWidget(std::string_view widgetId, Node& locator,
                                                               const std::string& assetBundleGroup) const {
    const std::optional<std::vector<std::string>> unitIds = ParenthesisedList(widgetId);
    // Only missing or reversed brackets stop here; ids the content lacks are filtered out later by
    // InstantiateCreatureCarouselBig.
    if (!unitIds) {
        return nullptr;
    }
    return InstantiateCreatureCarouselBig(*unitIds, locator, assetBundleGroup);
}

}  // namespace grix
