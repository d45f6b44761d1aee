#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/assets/AssetBundleReference.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/controls/Toggle.h"
#include "ui/widgets/paging/PageIndicators.h"
#include "ui/widgets/reddots/RedDot.h"

namespace grix::engine {
class Label;
class ScrollView;
class Sprite;
class UiImage;
}  // namespace grix::engine

namespace grix {

class MenuSetup;
class UserProgressionData;
struct CollectionLockConfig;
struct ItemConfig;

/// One tab of a `TabButtonBar`, made by the menus.
struct TabButtonBarButtonConfig {
    /// The tab's id, also that of its red dot.
    std::string id;
    /// Written on the tab as it stands.
    std::string label;
    /// The tab's term or content id, kept on its button.
    std::string locaString;
    std::function<void()> onToggleOn;
    bool interactable = true;
    const engine::Sprite* icon = nullptr;
    /// The tab's badge, when it has one.
    std::optional<RedDotConfig> redDotConfig;
    std::function<void()> onToggleOff;
};

/// One tab button: a toggle with a caption, an icon or an object in place of one, and a badge.
class TextToggle : public Component {
public:
    void Describe(Archive& archive) override;

    /// Binds the button to a tab. `onToggleOnCallback` runs first whenever the tab is switched on.
    void Setup(const TabButtonBarButtonConfig& config, std::function<void(Toggle&)> onToggleOnCallback);
    /// Shows the sprite on the image, or no icon without one.
    void SetIconSprite(const engine::Sprite* sprite);
    /// Shows the object under `iconRoot` in place of the image.
    void Show3DIconRoot();
    /// Makes `blueprint` the object under `iconRoot` and shows it.
    void ShowBlueprintIcon(const Node& blueprint);
    void SetLabel(std::string_view text);

    const std::string& LocaString() const { return locaString; }

    Ref<Toggle> toggle;
    OptionalRef<engine::Label> label;
    OptionalRef<engine::UiImage> icon;
    /// Shifts the caption aside while an icon shows.
    OptionalRef<Node> iconOffset;
    OptionalRef<Node> iconRoot;
    /// Shown and bound to the tab when its config has a badge.
    OptionalRef<RedDot> redDot;

private:
    std::string locaString;
};

/// A bar of tab buttons built from a list of tabs: a fixed first and last button and made middle ones, on a strip
/// that scrolls, with page indicators, when there are many tabs, and centres the tab that is chosen.
class TabButtonBar : public Component {
public:
    void Describe(Archive& archive) override;

    /// Rebuilds the bar for these tabs: the first on `firstToggle`, the last on `lastToggle`, the others made from
    /// the middle template. A single tab uses only the first button.
    void Setup(const std::vector<TabButtonBarButtonConfig>& buttonConfigs, const std::string& assetBundleGroup);
    /// Switches on the tab at `index` without raising any toggle's event and centres it when the bar scrolls.
    void SetOnToggle(int index);
    /// Index 0 (or below) is the first button, then the middle ones, then the last; beyond that none.
    TextToggle* GetToggle(int tabIndex) const;
    /// The first switched-on button, looked at in the order first, last, middle ones.
    TextToggle* GetSelectedToggle() const;
    /// The item's icon on that tab, or no icon for no item; nothing for a tab that is not there.
    void TryToShowItemOnTab(int tabIndex, const ItemConfig* item);
    /// A small collection lock in the tab's icon place, which cannot be opened from there.
    void TrySetCollectionLockOnTab(int tabIndex, const CollectionLockConfig& lockConfig,
                                   const UserProgressionData& userProgressionData, const MenuSetup& menuSetup);
    void TryToCenterScrollRectOnToggleIfNecessary(Toggle* toggle);
    void TryToCenterScrollRectOnSelectedToggleIfNecessary();
    void SetPageIndicatorsActive(bool active);
    void SetScrollActive(bool active);
    /// Whether the buttons lie strictly within `bounds` from left to right.
    bool ButtonsFitWithinBounds() const;

    const std::vector<TextToggle*>& MidToggles() const { return midToggles; }
    bool IsScrolling() const { return isScrolling; }

    Ref<Node> buttonsRoot;
    Ref<ToggleGroup> toggleGroup;
    AssetBundleBlueprintReference textToggleBlueprintReference;
    Ref<TextToggle> firstToggle;
    Ref<TextToggle> lastToggle;
    OptionalRef<PageIndicators> pageIndicators;
    OptionalRef<engine::ScrollView> scrollRect;
    Ref<Node> bounds;
    bool isScrollable = false;

protected:
    void OnFrame() override;

private:
    engine::Routine CenterOn(Toggle* toggle);
    void TweenStripTo(float position, float seconds);

    std::vector<TextToggle*> midToggles;
    engine::Tween centring;
    bool setScrollPositionInUpdate = false;
    float scrollPositionInUpdate = 0;
    bool isScrolling = false;
    bool hasScrollRect = false;
    bool hasPageIndicators = false;
};

}  // namespace grix
