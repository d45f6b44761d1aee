#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

namespace engine {
class Label;
}  // namespace engine

class MenuSetup;
class MenuSystems;
class StingerPopUp;
class UserProgressionData;
struct ItemConfig;

/// A small popup that lists one family of items with how many of each the player has, as the top bar opens it for a
/// game mode's coins of every rarity or for the chest tokens. A tap on an item shows what it is.
class InventoryCard : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view kTrackingId = "InventoryCard";
    static constexpr std::string_view kAssetBundleGroup = "InventoryCard";
    static constexpr int kModalDepth = 300;

    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup, UserProgressionData& userProgression, MenuSystems& menuSystems);
    void Show(const std::vector<const ItemConfig*>& items, const std::string& title);
    void Close() override;
    void Back() { Close(); }
    bool IsOpen() const override { return IsOpen(false); }
    void OnModalBackButtonPressed(bool& consume) override;

    Ref<engine::Label> header;
    Ref<Node> itemRoot;
    Ref<StingerPopUp> stingerPopUp;

private:
    const MenuSetup* menuSetup = nullptr;
    UserProgressionData* userProgression = nullptr;
    MenuSystems* menuSystems = nullptr;
};

}  // namespace grix
