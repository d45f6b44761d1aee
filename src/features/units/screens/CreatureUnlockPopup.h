#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "content/catalogue/Universe.h"
#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

namespace engine {
class Label;
class UiImage;
}  // namespace engine

class GameConfig;
class ItemIcon;
class MenuSystems;
class ModalManager;
class UnitDiscoveryInfo;
class UserProgression;
class UserProgressionData;
struct Item;

/// Announces a creature that has just become obtainable for a while, with where its stones come from, and leads to
/// the store's offer of them.
///
///     if (const Universe::CreatureUnlock* unlock = CreatureUnlockPopup::GetUnlockToShow(universe, record, config,
///                                                                                      false)) {
///         popup.TryShowUnlock(*unlock);
///     }
class CreatureUnlockPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view kTrackingId = "CreatureUnlockPopup";
    static constexpr std::string_view kFtueStepPrefix = "unit_unlocked_";
    static constexpr int kModalDepth = 450;

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, const GameConfig& gameConfig, ModalManager& modalManager,
              UserProgression& userProgression, const Universe& universe);

    /// The first of the catalogue's creature unlocks whose requirements are met, whose stones have an unlock date and
    /// are unlocked now, within its time after that date, and that the player has not been shown. With
    /// `cheatTimeAndPreviouslyShown` only the requirements and the date count.
    static const Universe::CreatureUnlock* GetUnlockToShow(const Universe& universe,
                                                           const UserProgressionData& userProgressionData,
                                                           const GameConfig& gameConfig,
                                                           bool cheatTimeAndPreviouslyShown);
    /// Shows the unlock when the store offers its stones now; false and nothing shown without such an offer.
    bool TryShowUnlock(const Universe::CreatureUnlock& creatureUnlock);
    /// The first-time step that records the popup as seen for these stones.
    static std::string GetFtueStepName(const Item& shardItem);

    void Button_ToStore();
    void OnBackButton() { Close(); }
    void OnModalBackButtonPressed(bool& consume) override {
        consume = true;
        OnBackButton();
    }
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }

    const Universe::CreatureUnlock* GetUnlock() const { return unlock ? &*unlock : nullptr; }

    Ref<engine::Label> creatureNameText;
    OptionalRef<UnitDiscoveryInfo> discovery;
    OptionalRef<ItemIcon> creatureShardIcon;
    Ref<engine::Label> creatureShardText;
    OptionalRef<engine::Label> timerText;
    OptionalRef<engine::UiImage> featureImage;
    OptionalRef<Node> storeRoot;

private:
    UserProgression* userProgression = nullptr;
    ModalManager* modalManager = nullptr;
    MenuSystems* menuSystems = nullptr;
    const GameConfig* gameConfig = nullptr;
    const Universe* universe = nullptr;
    std::optional<Universe::CreatureUnlock> unlock;
};

}  // namespace grix
