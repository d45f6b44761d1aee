#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "messages/responses/DeveloperResponses.h"

namespace grix::engine {
class Label;
class TextField;
class Toggle;
}  // namespace grix::engine

namespace grix {

class GameServices;
class MenuSystems;
class UserProgression;

/// The offers page of the debug settings menu: every product that the back end can offer, to schedule as the player's
/// offer for half an hour, make the active offer, discard, or show in the special-offer popup at once.
class DebugSettingsProductsSection : public Component {
public:
    static constexpr int MAX_LIST_ITEMS = 100;

    void Describe(Archive& archive) override;

    void Init(MenuSystems& registry, GameServices& services, UserProgression& progression);

    void Button_Refresh();
    void Button_ScheduleOfferWithProduct();
    void Button_SetSelectedActive();
    void Button_DiscardCurrentOffer();
    void Button_TriggerOffer();
    void OnItemClicked(int index, const std::string& productId);
    /// Rebuilds the rows from the list held, after this frame.
    void Populate();

    const std::vector<std::string>& SelectedProducts() const { return selectedProducts; }
    const std::vector<Node*>& Entries() const { return entries; }

    Ref<Node> elementBlueprint;
    Ref<Node> elementsRoot;
    Ref<engine::Label> statusText;
    Ref<engine::TextField> filterInput;
    Ref<engine::Toggle> forcePopupToggle;

private:
    Routine PopulateRoutine(std::string filter);
    Node* AddRow(int index, const std::string& label, const std::string& productId);
    void SetStatus(const std::string& text);

    MenuSystems* menuSystems = nullptr;
    GameServices* gameServices = nullptr;
    UserProgression* userProgression = nullptr;
    std::optional<GetAllOffersResponseDto> allOffersDto;
    std::vector<Node*> entries;
    std::vector<std::string> selectedProducts;
    RoutineHandle populating;
};

}  // namespace grix
