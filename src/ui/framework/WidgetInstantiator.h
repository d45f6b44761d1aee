#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/SceneFwd.h"
#include "ui/widgets/reddots/RedDot.h"

namespace grix {

class HeroGearManager;

class CooldownClock;
class GameConfig;
class MenuSetup;
class MenuSystems;
class SoundPlayer;
class UiComposerComponent;
class UserProgression;
struct EquipmentMap;
struct LiveEventProgressionData;
struct Product;
struct Universe;
class UserProgressionData;

namespace engine {
class Sprite;
}

/// Makes the small widgets that data-driven layouts place into named slots (creature models, item icons, chests,
/// templates, unit carousels, cooldown clocks, red dots, tool tips), so that designers can drop widgets into layouts
/// by text ids. One per run, made and kept by the menu registry. What builds one feature's own widget (the battle
/// pass's, the ads', the hero's equipment, the creature carousels) is in a source of that feature's screens.
///
/// Unless said otherwise an operation first empties its locator and adds the widget as its last child.
class WidgetInstantiator {
public:
    WidgetInstantiator(const GameConfig& gameConfig, const MenuSetup& menuSetup, MenuSystems& menuSystems,
                       const Universe* universe, UserProgression* userProgression,
                       UserProgressionData* userProgressionData, SoundPlayer* soundPlayer);

    void InstantiateCreatureSlot(std::string_view creatureId, Node& locator, const std::string& assetBundleGroup) const;
    void InstantiateItemSlot(std::string_view itemIdOrItemVisualId, Node& locator,
                             const std::string& assetBundleGroup) const;
    void InstantiateChestSlot(std::string_view chestId, Node& locator, const std::string& assetBundleGroup) const;
    /// The given template without an id, else the designed template of that name.
    void InstantiateBlueprintSlot(std::string_view blueprintId, const Node* blueprint, Node& locator) const;
    static void InstantiateBlueprint(const Node* blueprint, Node& locator);
    void InstantiateNamedBlueprint(std::string_view blueprintId, Node& locator) const;
    /// A model that cycles through the units of a list separated by ","; ids the content lacks are left out.
    void InstantiateUnitViewSlot(std::string_view creatureIdString, Node& locator) const;
    CooldownClock* InstantiateCooldownClockSlot(Node& locator) const;
    void InstantiateWidgetSlots(std::string_view widgetString, Node& locator,
                                const std::string& assetBundleGroup) const;
    /// By the widget id: "AdAttemptsWidget", "RedDot.<location>", "BattlePassPurchaseVipProductButtonWidget",
    /// "BattlePassVipPreviewWidget", "EquipmentSet.<set>[:<variant>]", "Equipment(<item>[:<variant>],…)",
    /// "ToolTip.<text>" or "CreatureCarouselBig(<unit>,…)". Null for an id that names none of them. It does not empty
    /// the locator itself.
    Node* InstantiateWidget(std::string_view widgetId, Node& locator, const std::string& assetBundleGroup) const;

    Node* InstantiateAdAttemptsWidget(Node& locator) const;
    Node* InstantiateRedDot(RedDot::RedDotLocation redDotLocation, Node& locator) const;
    /// Beside what the locator holds; the button hides itself after a purchase attempt, whatever its outcome.
    Node* InstantiateBattlePassPurchaseVipProductButtonWidget(const std::shared_ptr<const Product>& product,
                                                              Node& locator) const;
    Node* InstantiateCurrentBattlePassPurchaseVipProductButtonWidget(Node& locator) const;
    /// Beside what the locator holds.
    Node* InstantiateBattlePassVipPreviewWidget(const LiveEventProgressionData& liveEvent, Node& locator,
                                                const std::string& assetBundleGroup) const;
    Node* InstantiateCurrentBattlePassVipPreviewWidget(Node& locator, const std::string& assetBundleGroup) const;
    /// The designed set in one colour variant for all its slots.
    Node* InstantiateEquipmentSet(const std::string& setId, int variantIndex, Node& locator,
                                  const std::string& assetBundleGroup) const;
    Node* InstantiateEquipmentSet(const EquipmentMap& equipmentMap, Node& locator,
                                  const std::string& assetBundleGroup) const;
    /// Not shown until touched.
    Node* InstantiateToolTipWidget(std::string_view text, Node& locator) const;
    Node* InstantiateCreatureCarouselBig(const std::vector<std::string>& unitIds, Node& locator,
                                         const std::string& assetBundleGroup) const;

    /// "id:variant"; the variant is 0 when missing or not a number.
    static std::pair<std::string, int> ParseItemIdWithVariant(std::string_view input);

    const engine::Sprite* GetNamedSpriteFromUniverse(std::string_view spriteId) const;
    /// The template, not yet instantiated.
    const Node* LoadPromotionalAsset(std::string_view promotionalAssetId, const std::string& assetBundleGroup) const;
    /// Empties `root` at once and fills it with the promotional asset; null when there is none.
    UiComposerComponent* InstantiatePromotionalAsset(std::string_view id, Node& root,
                                                     const std::string& assetBundleGroup) const;

private:
    std::shared_ptr<LiveEventProgressionData> CurrentBattlePass() const;
    /// Unit ids of the content, in the order given.
    std::vector<std::string> KnownUnitIds(const std::vector<std::string>& unitIds) const;
    Node* InstantiateUnitViewChanging(const Node* blueprint, const std::vector<std::string>& unitIds,
                                      Node& locator) const;
    Node* InstantiateRedDotWidget(std::string_view widgetId, Node& locator) const;
    Node* InstantiateDesignedEquipmentSetWidget(std::string_view widgetId, Node& locator,
                                                const std::string& assetBundleGroup) const;
    Node* InstantiateItemEquipmentSetWidget(std::string_view widgetId, Node& locator,
                                            const std::string& assetBundleGroup) const;
    Node* InstantiateCreatureCarouselBigWidget(std::string_view widgetId, Node& locator,
                                               const std::string& assetBundleGroup) const;

    const GameConfig& gameConfig;
    const MenuSetup& menuSetup;
    MenuSystems& menuSystems;
    const Universe* universe;
    UserProgression* userProgression;
    UserProgressionData* userProgressionData;
    SoundPlayer* soundPlayer;
    /// The hero gear manager of the running client, which equipment set holders assemble the hero with; null
    /// without one.
    static HeroGearManager* HeroGear();
    /// Empties the locator and puts a copy of the template in as its last child.
    static Node* ReplaceContent(const Node* blueprint, Node& locator);
};

}  // namespace grix
