#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class UiImage;
}

namespace grix {

class MenuSystems;
class ModalComponent;
struct Encounter;
struct UnitTypeConfig;

/// The ring that fills while the player holds a unit card, and opens the unit's profile once it is full. There is
/// one, made by the menu registry; the card shows it at itself when pressed and closes it when released.
class LongPressToUnitProfileMenuWidget : public Component, public IMenuView {
public:
    using LongPressEvent = std::function<void()>;

    void Describe(Archive& archive) override;

    void Init(MenuSystems& registry);
    /// `onUnitViewOpenedFromLongPress` runs if this press opens the profile; a close forgets it.
    void Show(const Node& target, const UnitTypeConfig* shownUnit, std::shared_ptr<Encounter> shownEncounter,
              LongPressEvent onUnitViewOpenedFromLongPress);
    void Close() override;
    bool IsOpen() const override;

    /// The ring over the target, in the plane of the menu.
    void AdjustToTargetPosition(const Node& target);
    /// The ring under the pointer.
    void AdjustToMousePosition();
    void ResetPressToOpenUnitProfile();

    /// Subscribes a handler of the profile's opening, until the next close: the handlers that `delegates` holds are
    /// the whole event, so a close removes them together.
    void onMenuOpened(LongPressEvent handler);
    void RemoveAllEvents();

    float PressedForSeconds() const { return pressedForSeconds; }

    OptionalRef<engine::UiImage> pressToOpenUnitProfileIndicator;
    /// The hold that opens the profile.
    float pressDurationThreshold = 0.6f;
    /// The ring stays empty this long, so that a tap never shows it.
    float fillDurationThreshold = 0.2f;

protected:
    void OnFrame() override;

private:
    void OpenUnitProfile();
    void SetFill(float amount);

    MenuSystems* menuSystems = nullptr;
    ModalComponent* modalComponent = nullptr;
    std::vector<LongPressEvent> delegates;
    float pressedForSeconds = 0;
    const UnitTypeConfig* unit = nullptr;
    std::shared_ptr<Encounter> encounter;
};

}  // namespace grix
