#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Sprite;
class UiImage;
}  // namespace grix::engine

namespace grix {

class MenuSetup;
class MenuSystems;
class SelectableFlagElement;

/// The flags of the menu setup's countries, grouped by region, to pick a guild's or a search's country. Made once;
/// its owner gives it the country shown and hears when the player picks another.
class CountryPickerPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr const char* kTrackingId = "CountryPickerPopup";
    static constexpr int kDepth = 10;

    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup, MenuSystems& menuSystems);
    void Show(std::function<void()> onPick);
    /// Takes the setup's spelling of the code, or none for a code that no country has.
    void SetCountry(const std::optional<std::string>& countryCode);
    const std::optional<std::string>& GetCountryCode() const { return countryCode; }

    void Close() override;
    void OnBackButton() { Close(); }
    bool IsOpen() const override { return IsOpen(false); }
    void OnModalBackButtonPressed(bool& consume) override;

    const std::vector<SelectableFlagElement*>& Elements() const { return elements; }

    Ref<Node> headerElement;
    Ref<Node> flagGridElement;
    Ref<Node> listRoot;
    Ref<Node> selectableFlagBlueprint;

private:
    std::optional<std::string> countryCode;
    std::function<void()> onPick;
    const MenuSetup* menuSetup = nullptr;
    MenuSystems* menuSystems = nullptr;
    std::vector<SelectableFlagElement*> elements;
    /// The flag of each element, in the same order.
    std::vector<const engine::Sprite*> flags;
};

/// The chosen country's flag in a guild's create, edit and search screens; a press opens the picker.
class CountryPickerWidget : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(std::function<void()> onPick, const MenuSetup& menuSetup, MenuSystems& menuSystems);
    void SetCountry(const std::optional<std::string>& countryCode);
    const std::optional<std::string>& GetCountryCode() const { return countryCode; }
    void Button_Edit();
    void OnPick();
    void Hide();

    Ref<engine::UiImage> flagImage;

private:
    std::optional<std::string> countryCode;
    std::function<void()> onPick;
    const MenuSetup* menuSetup = nullptr;
    MenuSystems* menuSystems = nullptr;
};

}  // namespace grix
