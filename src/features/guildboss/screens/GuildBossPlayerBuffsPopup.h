#pragma once

#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

class AdsManager;
class GameConfig;
class HeroGearManager;
class MenuSetup;
class MenuSystems;
class PurchaseStatusView;
class Settings;
class SoundPlayer;
class StoreSection;
class StoreSpecialOffer;
class UserProgression;
struct Product;
struct Universe;

/// The raid's two buffs, the critical hit and the block, as cards: either the player's own, to buy before a fight,
/// with the booster offers beside them, or the guild's, with the members who gave them this season. Opened by the
/// buff buttons of the set being fought.
class GuildBossPlayerBuffsPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr const char* kTrackingId = "GuildBossPlayerBuffsPopup";
    static constexpr const char* kAssetBundleGroup = "GuildBossPlayerBuffsPopup";
    static constexpr const char* kStoreLayoutId = "guild_boss_booster_popup";
    static constexpr int kDepth = 650;

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, MenuSystems& menuSystems, const GameConfig& gameConfig,
              const MenuSetup& menuSetup, const Universe* universe, SoundPlayer* soundPlayer, Settings* settings,
              AdsManager* adsManager, HeroGearManager* heroGearManager);
    void Show(bool playerBuffs);
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    void OnModalBackButtonPressed(bool& consume) override {
        consume = true;
        Close();
    }
    void OnCloseButton() { Close(); }
    void OnPurchase(const std::shared_ptr<const Product>& product, StoreSpecialOffer& offer);

    Ref<Node> buffCardRoot;
    Ref<Node> buffCardBlueprint;
    Ref<Node> contributorsGroup;
    Ref<Node> contributorsRoot;
    Ref<Node> contributorBlueprint;
    std::vector<Ref<Node>> playerBuffNodes;
    std::vector<Ref<Node>> guildBuffNodes;
    OptionalRef<StoreSection> storeSection;
    OptionalRef<PurchaseStatusView> purchaseStatusView;

private:
    void AddCard(const std::shared_ptr<const Product>& product, const std::shared_ptr<const Product>& costItemProduct,
                 const std::shared_ptr<const Product>& fallbackProduct, bool playerBuffs);
    void ShowContributors();
    void ShowStoreSection();

    UserProgression* userProgression = nullptr;
    MenuSystems* menuSystems = nullptr;
    const GameConfig* gameConfig = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const Universe* universe = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    Settings* settings = nullptr;
    AdsManager* adsManager = nullptr;
    HeroGearManager* heroGearManager = nullptr;
};

}  // namespace grix
