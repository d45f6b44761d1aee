#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "base/Enum.h"
#include "content/items/ItemAmountConfig.h"
#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

class BasicPopupContainer;
struct ItemConfig;
struct LootResult;
class MenuSetup;
class MenuSystems;
struct MenuReference;
struct MetaTutorial;
class Settings;
struct Universe;
class UserProgression;
class UserProgressionData;
struct UnitTypeConfig;

/// After loot has been shown: when an item opens a first step (a creature that can now rank up or take a stone, the
/// hero's first piece of equipment), offers to go straight to the creature's profile or the hero's.
class NavigationPrompt : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    GRIX_NESTED_ENUM(TutorialType, None, RankupUnit, SlotGemUnit, EquipItem);

    static constexpr std::string_view kTrackingId = "NavigationPrompt";
    static constexpr int kModalDepth = 450;

    NavigationPrompt();
    ~NavigationPrompt() override;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference);

    /// True when the prompt shows; a caller goes on with its own next step otherwise. `metaTutorial` is the guide
    /// that the caller's design gives the prompt, and may be null; its panel stands off `inSight`, what the caller's
    /// screen leaves in sight of it, and off `inSightAtNeed`, which it covers only where nothing else leaves it room.
    bool TryShow(const MetaTutorial* metaTutorial, const LootResult* loot, std::function<void()> onNavigate,
                 std::vector<Ref<const Node>> inSight = {}, std::vector<Ref<const Node>> inSightAtNeed = {});
    bool TryShow(const MetaTutorial* metaTutorial, const std::vector<ItemAmountConfig>& loot,
                 std::function<void()> onNavigate, std::vector<Ref<const Node>> inSight = {},
                 std::vector<Ref<const Node>> inSightAtNeed = {});

    /// Whether the item opens a first step, so that something important follows the loot.
    static bool WillLootItemTriggerTutorial(const ItemConfig& item, const Universe& universe,
                                            UserProgression& userProgression);
    static TutorialType GetLootItemTutorialType(const ItemConfig& item, const Universe& universe,
                                                UserProgression& userProgression);

    /// The player follows the prompt.
    void OnAction();

    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    /// Only a developer in cheat mode may leave it so.
    void OnModalBackButtonPressed(bool& consume) override;

    bool GoesToPlayerMenu() const { return gotoPlayerMenu; }
    const UnitTypeConfig* GoesToUnitProfile() const { return gotoUnitProfile; }

private:
    /// Picks the first item of the loot that opens a step; false when none does.
    bool Calculate(const std::vector<ItemAmountConfig>& loot);
    void DestroyGuide();

    Ref<engine::Label> text;
    /// The prompt's own panel and shade, which a caller's guide replaces.
    Ref<Node> ownView;

    bool gotoPlayerMenu = false;
    const UnitTypeConfig* gotoUnitProfile = nullptr;
    TutorialType gotoUnitProfileTutorial = TutorialType::None;
    const ItemConfig* chosenItem = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    UserProgression* userProgression = nullptr;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const Universe* universe = nullptr;
    Settings* settings = nullptr;
    const MetaTutorial* metaTutorial = nullptr;
    /// The guided popup over the prompt, made per showing from the caller's meta tutorial.
    std::unique_ptr<BasicPopupContainer> guide;
    std::function<void()> onNavigate;
};

}  // namespace grix
