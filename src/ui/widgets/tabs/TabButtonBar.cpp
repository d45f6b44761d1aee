/*
 * Builds a row of tab buttons from a list of configs and scrolls the chosen tab towards the middle
 * when the row is too wide to fit. Setup reuses the first and last toggles and makes the ones
 * between anew from a blueprint; GetToggle maps a tab index onto these three sources. Switching a
 * tab on runs the handler installed by TextToggle::Setup, which requests the centring before it
 * calls the tab's own callback. Strip positions run from 0 to 1, with 0.5 for a row that fits.
 * Setup only records the starting position, and OnFrame applies it.
 */
#include "ui/widgets/tabs/TabButtonBar.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/animation/Ease.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Routine.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/layout/Layout.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/UiSounds.h"
#include "ui/widgets/locks/CollectionLock.h"
#include "ui/widgets/locks/CollectionLockMenuSetup.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {

namespace {

/// Tabs beyond this many make the strip scroll.
constexpr size_t kMaxTabsWithoutScrolling = 4;
constexpr float kPageHysteresis = 0.05f;
constexpr float kCentringSeconds = 0.2f;
// Slightly longer than kCentringSeconds, so the first tween has had its full time before the
// position is measured again.
constexpr float kCentringSettleSeconds = 0.21f;
constexpr float kCentringCorrectionSeconds = 0.05f;

/// The strip's position that puts the toggle in the middle of its view. Measured from the corners of both, so that it
/// holds however the row of tabs is anchored in the strip's content.
float CentringPosition(const engine::ScrollView& strip, const Node& toggle) {
    const RectTransform& content = strip.Content();
    const float window = strip.GetRect().Width();
    const auto contentCorners = content.WorldCorners();
    const auto toggleCorners = toggle.GetRect().WorldCorners();
    const float contentWorldWidth = contentCorners[2].x - contentCorners[0].x;
    // Content no wider than the view has nothing to scroll, so it gets the centre. The test also
    // keeps both divisions below from dividing by zero.
    if (contentWorldWidth <= 0 || content.Width() <= window) {
        return 0.5f;
    }
    const float toLocal = content.Width() / contentWorldWidth;
    // World distances are scaled back to the content's own units. With a content width of 1000
    // that measures 2000 in the world, a toggle whose middle lies 600 world units from the left
    // edge gives 300. In a view 400 wide the result is (300 - 200) / 600, about 0.17. A middle at
    // 100 would give a negative value, which the clamp turns into 0.
    const float middle = ((toggleCorners[0].x + toggleCorners[2].x) / 2 - contentCorners[0].x) * toLocal;
    return std::clamp((middle - window / 2) / (content.Width() - window), 0.0f, 1.0f);
}

}  // namespace

void TextToggle::Describe(Archive& archive) {
    GRIX_FIELDS(archive, toggle, label, icon, iconOffset, iconRoot, redDot, locaString);
}

// `onToggleOnCallback` must hold a function, as it is called unchecked, while the two handlers in
// the config may be empty.
void TextToggle::Setup(const TabButtonBarButtonConfig& config, std::function<void(Toggle&)> onToggleOnCallback) {
    SetLabel(config.label);
    locaString = config.locaString;
    // The first and last toggles are set up again for each new set of tabs, so without this the
    // handlers of the earlier set would still run. It removes every subscriber, including one
    // added from elsewhere.
    toggle->onValueChanged.Clear();
    // The handlers are copied into the closure, so a later toggle does not reach back into
    // `config`.
    toggle->onValueChanged.Subscribe(this, [this, onToggleOn = config.onToggleOn, onToggleOff = config.onToggleOff,
                                            onToggleOnCallback = std::move(onToggleOnCallback)](bool isOn) {
        if (!isOn) {
            if (onToggleOff) {
                onToggleOff();
            }
            return;
        }
        onToggleOnCallback(*toggle);
        if (auto* sound = GetNode().GetComponent<ClickSound>()) {
            sound->OnClick();
        }
        if (onToggleOn) {
            onToggleOn();
        }
    });
    toggle->SetInteractable(config.interactable);
    if (redDot) {
        // A button made again for a tab without a badge shows none of the tab it showed before.
        redDot->GetNode().SetActive(config.redDotConfig.has_value());
        if (config.redDotConfig) {
            redDot->InitTab(config);
        }
    }
    SetIconSprite(config.icon);
}

void TextToggle::SetLabel(std::string_view text) {
    if (engine::Label* caption = label.Get()) {
        caption->SetText(text);
    }
}

// A sprite and the contents of the icon root exclude each other: setting a sprite hides and
// empties the root. A null sprite hides the image and its offset but leaves the root alone, so a
// model shown there stays.
void TextToggle::SetIconSprite(const engine::Sprite* sprite) {
    const bool shown = sprite != nullptr;
    if (engine::UiImage* image = icon.Get()) {
        image->SetSprite(sprite);
        image->GetNode().SetActive(shown);
    }
    if (Node* offset = iconOffset.Get()) {
        offset->SetActive(shown);
    }
    if (Node* root = iconRoot.Get(); root != nullptr && shown) {
        root->SetActive(false);
        RenderUtil::DestroyChildren(root, true);
    }
}

void TextToggle::Show3DIconRoot() {
    if (Node* root = iconRoot.Get()) {
        root->SetActive(true);
    }
    // Switched on again here because SetIconSprite turns the offset off when a tab has no sprite.
    if (Node* offset = iconOffset.Get()) {
        offset->SetActive(true);
    }
    if (engine::UiImage* image = icon.Get()) {
        image->GetNode().SetActive(false);
    }
}

// Without an icon root the sprite stays as it is. With one, the sprite is hidden even if no
// blueprint instance could be made.
void TextToggle::ShowBlueprintIcon(const Node& blueprint) {
    Node* root = iconRoot.Get();
    if (root == nullptr) {
        return;
    }
    RenderUtil::DestroyChildren(root, true);
    if (Node* shown = RenderUtil::InstantiateBlueprint(&blueprint, root)) {
        shown->SetActive(true);
    }
    Show3DIconRoot();
}

void TabButtonBar::Describe(Archive& archive) {
    GRIX_FIELDS(archive, buttonsRoot, toggleGroup, textToggleBlueprintReference, firstToggle, lastToggle,
                pageIndicators, scrollRect, bounds, isScrollable);
}

void TabButtonBar::Setup(const std::vector<TabButtonBarButtonConfig>& buttonConfigs,
                         const std::string& assetBundleGroup) {
    // Remembered before the row is rebuilt, so that the first toggle can be put back at this index
    // once the middle buttons are in.
    const int firstIndex = firstToggle ? firstToggle->GetNode().SiblingIndex() : 0;
    for (TextToggle* middle : midToggles) {
        // Taken out of the group before it is destroyed, so that the group does not keep a toggle
        // that is going away.
        middle->toggle->SetGroup(nullptr);
        RenderUtil::DestroyAndUnparent(&middle->GetNode());
    }
    midToggles.clear();

    const auto centre = [this](Toggle& toggle) { TryToCenterScrollRectOnToggleIfNecessary(&toggle); };
    // Five configs, for example, put index 0 on the first toggle, 1 to 3 on new middle buttons and
    // 4 on the last toggle.
    for (size_t i = 0; i < buttonConfigs.size(); ++i) {
        TextToggle* button = nullptr;
        if (i == 0) {
            button = firstToggle.Get();
        } else if (i + 1 == buttonConfigs.size()) {
            button = lastToggle.Get();
        } else {
            button = RenderUtil::InstantiateBlueprint<TextToggle>(textToggleBlueprintReference, assetBundleGroup,
                                                                  buttonsRoot.Get(), static_cast<int>(i));
            if (button == nullptr) {
                continue;
            }
            button->toggle->SetGroup(toggleGroup.Get());
            midToggles.push_back(button);
        }
        button->Setup(buttonConfigs[i], centre);
    }

    firstToggle->GetNode().SetSiblingIndex(firstIndex);
    lastToggle->GetNode().SetAsLastSibling();
    Layout::RebuildNow(*buttonsRoot);

    hasScrollRect = scrollRect.Get() != nullptr;
    hasPageIndicators = pageIndicators.Get() != nullptr;
    if (!hasScrollRect || !hasPageIndicators) {
        return;
    }
    // Four tabs stay centred at 0.5 with the strip disabled; a fifth enables it and starts it at
    // 0. This part is reached only when the bar has both a strip and page indicators.
    isScrolling = buttonConfigs.size() > kMaxTabsWithoutScrolling;
    setScrollPositionInUpdate = true;
    scrollPositionInUpdate = isScrolling ? 0 : 0.5f;
    scrollRect->SetEnabled(isScrolling);
    pageIndicators->GetNode().SetActive(isScrolling);
    if (isScrolling) {
        pageIndicators->Setup(2);
    }
}

void TabButtonBar::OnFrame() {
    if (setScrollPositionInUpdate && scrollRect) {
        scrollRect->SetHorizontalPosition(scrollPositionInUpdate);
        setScrollPositionInUpdate = false;
        // The fit check waits for the next frame, so it does not override the starting position in
        // the frame that applies it.
        return;
    }
    if (!isScrollable || !scrollRect || !pageIndicators) {
        return;
    }
    // For a scrollable bar the measured widths decide from here on, and they can overrule the
    // choice Setup made from the number of tabs.
    SetScrollActive(!ButtonsFitWithinBounds());
    if (pageIndicators->GetNode().IsActive()) {
        pageIndicators->SetCurrentPage(scrollRect->HorizontalPosition(), kPageHysteresis);
    }
}

// The comparison is strict: buttons from -200 to 200 fit an area from -250 to 250, but buttons
// that reach exactly -250 or 250 do not.
bool TabButtonBar::ButtonsFitWithinBounds() const {
    const Rect buttons = buttonsRoot->GetRect().LocalRect();
    const Rect area = bounds->GetRect().LocalRect();
    return buttons.Min().x > area.Min().x && buttons.Max().x < area.Max().x;
}

void TabButtonBar::SetScrollActive(bool active) {
    if (engine::ScrollView* strip = scrollRect.Get()) {
        if (!active) {
            strip->SetHorizontalPosition(0.5f);
        } else if (!strip->IsEnabled()) {
            // Tabs that outgrow the bar start from the first one, which a centred strip would cut.
            strip->SetHorizontalPosition(0);
        }
        // Written after the test above has read the old state. OnFrame calls this every frame, so
        // the jump to 0 must happen only on the change from disabled to enabled, or the player
        // could never scroll away from the start.
        strip->SetEnabled(active);
    }
}

void TabButtonBar::SetPageIndicatorsActive(bool active) {
    if (PageIndicators* indicators = pageIndicators.Get()) {
        indicators->GetNode().SetActive(active);
    }
}

// With two middle toggles, 0 and anything below give the first, 1 and 2 the middle ones, 3 the
// last, and 4 or more null.
TextToggle* TabButtonBar::GetToggle(int tabIndex) const {
    if (tabIndex <= 0) {
        return firstToggle.Get();
    }
    if (tabIndex <= static_cast<int>(midToggles.size())) {
        return midToggles[tabIndex - 1];
    }
    return tabIndex == static_cast<int>(midToggles.size()) + 1 ? lastToggle.Get() : nullptr;
}

// A null item, or one without an asset, clears the tab's sprite.
void TabButtonBar::TryToShowItemOnTab(int tabIndex, const ItemConfig* item) {
    TextToggle* tab = GetToggle(tabIndex);
    if (tab == nullptr) {
        return;
    }
    const Item* asset = item != nullptr ? item->GetItemAsset() : nullptr;
    tab->SetIconSprite(asset != nullptr ? asset->icon.Get() : nullptr);
}

void TabButtonBar::TrySetCollectionLockOnTab(int tabIndex, const CollectionLockConfig& lockConfig,
                                             const UserProgressionData& userProgressionData,
                                             const MenuSetup& menuSetup) {
    TextToggle* tab = GetToggle(tabIndex);
    if (tab == nullptr || !tab->iconRoot) {
        return;
    }
    // Any earlier lock or model goes first, so repeated calls do not stack locks on the tab.
    RenderUtil::DestroyChildren(tab->iconRoot.Get(), true);
    const CollectionLockMenuSetup* lockSetup = menuSetup.collectionLockMenuSetup;
    auto* lock = RenderUtil::InstantiateBlueprint<CollectionLock>(
        lockSetup != nullptr ? lockSetup->GetSmallLock(lockConfig) : nullptr, tab->iconRoot.Get());
    if (lock != nullptr) {
        lock->Setup(lockConfig, userProgressionData, menuSetup, false, {}, false);
    }
    // Runs even when no lock could be made, which leaves the tab with an empty icon root and its
    // sprite hidden.
    tab->Show3DIconRoot();
}

// Returns null when no toggle is on.
TextToggle* TabButtonBar::GetSelectedToggle() const {
    if (firstToggle->toggle->IsOn()) {
        return firstToggle.Get();
    }
    if (lastToggle->toggle->IsOn()) {
        return lastToggle.Get();
    }
    for (TextToggle* middle : midToggles) {
        if (middle->toggle->IsOn()) {
            return middle;
        }
    }
    return nullptr;
}

void TabButtonBar::SetOnToggle(int index) {
    TextToggle* chosen = GetToggle(index);
    if (chosen == nullptr) {
        return;
    }
    // Off first, so that no group ever holds two toggles that are on.
    const auto setOff = [chosen](TextToggle* button) {
        if (button != chosen) {
            button->toggle->SetOnSilently(false);
        }
    };
    setOff(firstToggle.Get());
    setOff(lastToggle.Get());
    for (TextToggle* middle : midToggles) {
        setOff(middle);
    }
    chosen->toggle->SetOnSilently(true);
    // Requested directly here instead of relying on the handler that TextToggle::Setup installs.
    if (isScrollable) {
        TryToCenterScrollRectOnToggleIfNecessary(chosen->toggle.Get());
    }
}

void TabButtonBar::TryToCenterScrollRectOnSelectedToggleIfNecessary() {
    if (TextToggle* selected = GetSelectedToggle()) {
        TryToCenterScrollRectOnToggleIfNecessary(selected->toggle.Get());
    }
}

void TabButtonBar::TryToCenterScrollRectOnToggleIfNecessary(Toggle* toggle) {
    // A disabled strip means the tabs fit, so there is nothing to centre.
    if (toggle == nullptr || !scrollRect || !scrollRect->IsEnabled() || !GetNode().IsActiveInHierarchy()) {
        return;
    }
    StartRoutine(CenterOn(toggle));
}

engine::Routine TabButtonBar::CenterOn(Toggle* toggle) {
    // A function rather than a value, because the position is measured twice: once now and once
    // after the first tween, when the layout may have shifted.
    const auto target = [this, toggle] { return CentringPosition(*scrollRect, toggle->GetNode()); };
    TweenStripTo(target(), kCentringSeconds);
    co_await engine::Wait::Seconds(kCentringSettleSeconds);
    // A new set of tabs may have taken the toggle away meanwhile.
    const bool stillHere =
        toggle == firstToggle->toggle.Get() || toggle == lastToggle->toggle.Get() ||
        std::ranges::any_of(midToggles, [toggle](TextToggle* b) { return b->toggle.Get() == toggle; });
    // Until this test passes, `toggle` is only compared and never dereferenced, since a rebuild
    // during the wait may have destroyed it.
    if (!stillHere || !scrollRect) {
        co_return;
    }
    const float settled = target();
    TweenStripTo(settled, kCentringCorrectionSeconds);
    scrollRect->SetHorizontalPosition(settled);
}

void TabButtonBar::TweenStripTo(float position, float seconds) {
    // The running tween is stopped first, so that two tweens never pull the strip towards
    // different positions. The new one starts from wherever the strip stands now.
    centring.Stop();
    engine::ScrollView* strip = scrollRect.Get();
    centring = Tweens::Value(*strip, strip->HorizontalPosition(), position, seconds, [strip](float value) {
                   strip->SetHorizontalPosition(value);
               }).Eased(engine::Ease::ExpoOut);
}

}  // namespace grix
