#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progress/guild/GuildMember.h"

namespace grix {

class AModal;
class GuildEdit;
struct GuildState;
struct MenuReference;

namespace engine {
class Button;
class TextField;
}  // namespace engine

/// The guild edit popup of the leader and the officers, a layer of the guild screen: the guild form, saved with one
/// button, and the guild's bulletin with its own set and clear buttons. Made by the info tab on first use.
class GuildEditPopup : public Component {
public:
    using Completion = std::function<void(bool success)>;

    static constexpr std::string_view uiTrackingId = "GuildEditPopup";
    static constexpr int bulletinFilter = 1;

    /// A button with its spinner and its mark of no connection.
    struct ButtonUI {
        Ref<engine::Button> button;
        OptionalRef<Node> spinner;
        OptionalRef<Node> noConnectionIcon;

        void Describe(Archive& archive);
    };
    struct BulletinUI {
        Ref<Node> container;
        Ref<engine::TextField> inputField;
        ButtonUI setButton;
        ButtonUI resetButton;

        void Describe(Archive& archive);
    };

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, AModal& guildMenuModal);
    void Show(const GuildState* guildState, GuildMemberRole role);
    void Hide();
    bool IsShowing() const { return GetNode().IsActive(); }
    void UpdateButtons();
    void SaveAll(Completion completion);
    void SaveGuild(Completion completion);
    void SaveBulletin(Completion completion);
    void ClearBulletin(Completion completion);
    void OnSaveButtonPressed();
    void OnSetBulletinPressed();
    void OnResetBulletinPressed();

    GuildEdit& Edit() const { return *guildEdit; }

    Ref<Node> guildEditContainer;
    Ref<Node> guildEditTemplate;
    Ref<engine::Button> saveButton;
    OptionalRef<Node> saveButtonSpinner;
    OptionalRef<Node> saveNoConnectionIcon;
    BulletinUI bulletin;

protected:
    void OnFrame() override;

private:
    void RedrawGuildMenu();
    void Notify(std::string_view term);

    Ref<GuildEdit> guildEdit;
    /// What the on-screen keyboard holds for the bulletin, filtered as it is typed.
    std::string currentbulletinField;
    bool isBulletinChanged = false;
    bool waitingForSave = false;
    AModal* guildMenuModal = nullptr;
    const MenuReference* menuReference = nullptr;
};

}  // namespace grix
