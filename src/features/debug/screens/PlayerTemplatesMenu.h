#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Button;
class Label;
class TextField;
class UiImage;
}  // namespace grix::engine

namespace grix {

class BuildSettings;
class GameServices;
class GameStateSynchronizer;
class MenuSystems;
class UserProgression;

/// One template of the list: its date and id, description and hero level.
class PlayerTemplateElement : public Component {
public:
    void Describe(Archive& archive) override;

    void SetSelected(bool selected);

    Ref<engine::Label> playerTemplateId;
    std::string actualPlayerTemplateId;
    Ref<engine::Label> description;
    Ref<engine::Label> level;
    Ref<engine::UiImage> background;
    Ref<engine::Button> button;
    Color color{1, 1, 1, 1};
    Color selectedColor{0.6f, 0.9f, 0.6f, 1};
};

/// The developers' popup of player templates: whole player states kept on the back end under a name, to save the
/// account's state as one, overwrite or delete one, or load one into the account.
class PlayerTemplatesMenu : public AModal, public IMenuView {
public:
    using AModal::IsOpen;
    using VoidFunction = std::function<void()>;

    static constexpr std::string_view uiTrackingId = "PlayerTemplatesMenu";

    void Describe(Archive& archive) override;

    void Init(MenuSystems& registry, UserProgression& progression, GameServices& services,
              GameStateSynchronizer* synchronizer, const BuildSettings& build);
    void Show(VoidFunction onBackAction);
    void Close() override;
    void Back();
    bool IsOpen() const override { return IsOpen(false); }
    void OnModalBackButtonPressed(bool& consume) override;

    void Populate();
    void Refresh();
    void OnRefresButton() { Refresh(); }
    void OnBackButton() { Back(); }
    void OnLoadButton();
    void OnSaveButton();
    void OnAddButton();
    void OnDeleteButton();

    const std::vector<PlayerTemplateElement*>& Elements() const { return elements; }
    PlayerTemplateElement* SelectedElement() const { return selectedElement; }
    void Select(PlayerTemplateElement* element);

    Ref<Node> elementBlueprint;
    Ref<Node> grid;
    Ref<engine::TextField> idInputField;
    Ref<engine::TextField> descriptionInputField;
    Ref<engine::Button> loadButton;
    Ref<engine::Button> saveButton;
    Ref<engine::Button> deleteButton;

protected:
    void OnFrame() override;

private:
    void ClearList();
    /// Null when a row of that id is listed already.
    PlayerTemplateElement* AddElement(const std::string& id, const std::string& descriptionText, int heroLevel,
                                      DateTime updatedOn);
    void ShowError(const std::string& text);
    /// False, saying why, while the build has no admin key.
    bool HasAdminKey();

    MenuSystems* menuSystems = nullptr;
    UserProgression* userProgression = nullptr;
    GameServices* gameServices = nullptr;
    GameStateSynchronizer* gameStateSynchronizer = nullptr;
    const BuildSettings* buildSettings = nullptr;
    std::vector<PlayerTemplateElement*> elements;
    PlayerTemplateElement* selectedElement = nullptr;
    VoidFunction onBack;
};

}  // namespace grix
