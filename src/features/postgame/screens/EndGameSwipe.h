#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Ref.h"
#include "features/hints/logic/EgpProgression.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

class PurchaseStatusView;
class StoreSection;
class StoreSpecialOffer;
struct Product;

namespace engine {
class Label;
class Sprite;
class UiImage;
}  // namespace engine

class GameConfig;
class MenuSetup;
class MenuSystems;
class Settings;
class SoundPlayer;
class SoundSetup;
class UserProgression;
struct Universe;

/// The slide-up after a lost battle with a hint of what to do next: three pictures with their texts, or the one
/// suggestion to change the line-up. Its OK leads on to what follows the defeat.
class EndGameSwipe : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view kTrackingId = "EndGameHint";
    static constexpr std::string_view kAssetBundleGroup = "end-game-hint";
    static constexpr int kModalDepth = 1000;
    /// How many hints have a three-part set of their own; the last hint shows the generic node.
    static constexpr int kHintSets = 11;

    /// The designed look of one hint: its three pictures, texts (term keys) and illustrations.
    struct HintSet {
        const engine::Sprite* icon = nullptr;
        std::string text;
        const engine::Sprite* middleIcon = nullptr;
        std::string middleText;
        const engine::Sprite* rightIcon = nullptr;
        std::string rightText;
        OptionalRef<Node> blueprint;
        OptionalRef<Node> middleBlueprint;
        OptionalRef<Node> rightBlueprint;
    };

    void Describe(Archive& archive) override;

    void Init(const SoundSetup* soundSetup, UserProgression* userProgression, SoundPlayer* soundPlayer,
              MenuSystems& menuSystems, const GameConfig& gameConfig, const Universe* universe,
              const MenuSetup& menuSetup, Settings* settings);
    void Show(EgpProgression::Hint hint, std::function<void()> onOk, std::function<void()> onCheatNextHint);
    /// Says, under the title, that the battle was lost because its turns ran out, and turns the suggestion of another
    /// line-up into one of striking harder each turn; `Show` takes both back.
    void ShowTurnsRanOut();

    void OnOk();
    /// Buys an offer of the store section through the store's flow, the hint stepping aside for what it brings.
    void OnPurchase(const std::shared_ptr<const Product>& product, StoreSpecialOffer& elementView);
    /// A developer's button: the next hint, in cheat mode only.
    void OnCheatNextHint();
    void Close() override;
    void EndGame() { Close(); }
    bool IsOpen() const override { return IsOpen(false); }
    void OnModalBackButtonPressed(bool& consume) override {
        consume = true;
        OnOk();
    }

    const HintSet& GetHintSet(EgpProgression::Hint hint) const { return hintSets.at(static_cast<size_t>(hint)); }

protected:
    void OnFrame() override;
    void OnDisable() override;

private:
    void ShowTheAdviceOfTurnsRanOut(bool ranOut);
    void ShowPart(const engine::Sprite* sprite, const std::string& term, const OptionalRef<Node>& blueprint,
                  engine::UiImage& icon, engine::Label& text, Node& container);

    Ref<Node> hintGroup;
    Ref<engine::UiImage> leftIcon;
    Ref<Node> leftContainer;
    Ref<engine::Label> leftText;
    Ref<engine::UiImage> middleIcon;
    Ref<Node> middleContainer;
    Ref<engine::Label> middleText;
    Ref<engine::UiImage> rightIcon;
    Ref<Node> rightContainer;
    Ref<engine::Label> rightText;
    Ref<Node> defaultHints;
    Ref<Node> genericHint;
    /// The two advices of the generic hint: another line-up, or, once the turns ran out, harder blows each turn.
    OptionalRef<Node> lineupAdvice;
    OptionalRef<Node> turnsAdvice;
    OptionalRef<Node> turnsRanOut;
    /// The offers of the store layout of this screen, and the status of their purchases.
    OptionalRef<StoreSection> storeSection;
    OptionalRef<PurchaseStatusView> purchaseStatusView;
    std::array<HintSet, kHintSets> hintSets;

    std::function<void()> onOk;
    std::function<void()> onCheatNextHint = [] {};

    const SoundSetup* soundSetup = nullptr;
    UserProgression* userProgression = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    MenuSystems* menuSystems = nullptr;
    const GameConfig* gameConfig = nullptr;
    const Universe* universe = nullptr;
    const MenuSetup* menuSetup = nullptr;
    Settings* settings = nullptr;
};

}  // namespace grix
