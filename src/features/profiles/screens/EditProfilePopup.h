#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Button;
class Label;
class TextField;
}  // namespace grix::engine

namespace grix {

class AvatarElement;
class MenuSystems;
class PlayerProfileService;
class Settings;
class UserProgression;
struct Universe;

/// Where the player sets the own name and avatar: from the own profile, before the first guild action or the first
/// duel (which explain why a name is wanted), and from the festival grounds. Other players see both at once.
class EditProfilePopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    GRIX_NESTED_ENUM(EditProfileSource, NonForced, NonForcedFirstTime, ForcedGuild, ForcedPvp, ForcedViewedProfile,
                     FestivalGrounds);

    static constexpr const char* kTrackingId = "EditProfilePopup";
    /// Line breaks are refused, and within Latin only letters, digits and the space.
    static constexpr int nameFilter = 3;

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, const Universe* universe, PlayerProfileService* playerProfileService,
              UserProgression& userProgression, Settings* settings);
    void Show(const std::string& currentName, const std::string& currentAvatar, EditProfileSource source,
              std::function<void(const std::string& name, const std::string& avatarId)> onNameChange,
              std::function<void()> onSetProfileDone);

    /// Before the first guild action of a player without a picture, once per player: the popup with the player's own
    /// name and picture, which tells why they are wanted. True when it opened, and the action waits for its done.
    static bool ShowPromptIfDue(MenuSystems& menuSystems, UserProgression& userProgression, EditProfileSource source,
                                std::function<void(const std::string& name, const std::string& avatarId)> onNameChange,
                                std::function<void()> onSetProfileDone);

    void OnOk();
    void OnCancel();
    void OnNameEdit();
    void OnCloseTouchscreenKeyboard();
    void OnAvatarClicked(int index);

    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    void OnModalBackButtonPressed(bool& consume) override;

    /// The avatar chosen now.
    const std::string& SelectedAvatarId() const { return selectedAvatarId; }

    Ref<engine::TextField> nameText;
    Ref<Node> avatarRoot;
    Ref<Node> avatarElementBlueprint;
    OptionalRef<Node> forcedTooltipRoot;
    OptionalRef<engine::Button> cancelButton;
    OptionalRef<Node> saveSpinner;
    Ref<engine::Button> saveButton;
    OptionalRef<Node> guildTooltipText;
    OptionalRef<Node> pvpTooltipText;
    OptionalRef<Node> viewedProfileTooltipText;
    OptionalRef<engine::Label> nameChangeHint;
    /// Says which characters a name may hold, once the field has refused one that was typed.
    OptionalRef<Node> nameCharactersHint;
    OptionalRef<Node> touchScreenKeyboardOverlay;

protected:
    void OnFrame() override;

private:
    void OnSetPlayerData(const std::string& name, const std::string& avatarId, bool wasShown, bool failed);
    void ShowMessage(const std::string& term, const std::string& parameter, int value);
    void Notify(const std::string& term);

    MenuSystems* menuSystems = nullptr;
    PlayerProfileService* playerProfileService = nullptr;
    UserProgression* userProgression = nullptr;
    const Universe* universe = nullptr;
    Settings* settings = nullptr;
    std::function<void(const std::string&, const std::string&)> onSave;
    std::vector<AvatarElement*> avatarElements;
    std::string selectedAvatarId;
    bool forcedWithTooltip = false;
    std::function<void()> onSetProfileDone;
    bool waitingForSave = false;
    std::string currentNameText;
};

}  // namespace grix
