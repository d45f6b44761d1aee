#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

class MenuSystems;
class PublicReplayManager;
struct DebugMenuServices;
struct ReplayData;

/// One replay of the browser's list: its name on a button; local replays are tinted.
class PublicReplayElement : public Component {
public:
    void Describe(Archive& archive) override;

    Ref<engine::Button> button;
    Ref<engine::Label> text;
    Ref<engine::UiImage> image;
    /// The theme's selection frame, shown while the entry is the one selected.
    OptionalRef<Node> selected;
    /// The entry's place in the one index over local and server replays.
    int index = -1;
};

/// The developers' replay browser: the battles kept on this device in "Replays/" and those shared on the replay
/// service in one list, to play one (with the bot playing the enemy while Control is held), validate it, share the
/// battle just played under a name, delete a shared one, or play and validate the replay kept after a crash. Opened
/// from the debug settings menu and by F1.
class PublicReplaysMenu : public AModal, public IMenuView {
public:
    using AModal::IsOpen;
    using VoidFunction = std::function<void()>;

    static constexpr std::string_view uiTrackingId = "PublicReplaysMenu";
    static constexpr std::string_view kReplayFolder = "Replays";
    static constexpr std::string_view kInstantReplay = "Replays/instant.json";
    static constexpr std::string_view kCrashReplay = "Replays/auto_replay_nullexception.json";

    void Describe(Archive& archive) override;

    void Init(MenuSystems& registry, PublicReplayManager& manager, const DebugMenuServices* debugServices);
    void Show(VoidFunction onBackAction);
    void Close() override;
    void Back();
    bool IsOpen() const override { return IsOpen(false); }
    void OnModalBackButtonPressed(bool& consume) override;

    void Refresh();
    void OnItemClicked(int index);

    void OnBackButton() { Back(); }
    void OnPlayButton();
    void OnCrashPlayButton();
    void OnAddButton();
    void OnRefreshButton() { Refresh(); }
    void OnDeleteButton();
    void OnTestButton();
    void OnTestCrashButton();
    void Button_SwitchToDefault();
    void Button_SwitchToCi();
    void Button_SwitchToLive();
    void Button_SwitchToQa();

    /// The list as last rebuilt: local replays first, then the shared ones.
    const std::vector<PublicReplayElement*>& Entries() const { return entries; }
    /// -1 for none.
    int SelectedReplayIndex() const { return selectedReplayIndex; }
    const std::vector<std::shared_ptr<ReplayData>>& LocalReplays() const { return localReplays; }
    /// The battle that Add would share: the one the last battle recorded, else "Replays/instant.json".
    std::shared_ptr<ReplayData> GetUnsavedReplay() const;

    Ref<Node> elementBlueprint;
    Ref<Node> list;
    Ref<engine::TextField> nameInputField;
    Ref<engine::Label> selectedReplayText;
    Ref<engine::Label> unsavedReplayText;
    Ref<engine::Label> statusText;

protected:
    void OnFrame() override;

private:
    /// What an entry stands for, so that a selection outlives a refresh that reorders the list.
    struct Selection {
        bool local = false;
        /// The local replay's file, or the shared replay's id.
        std::string key;
    };

    void ReadLocalReplays();
    void RebuildList();
    void ClearSelection();
    void ShowSelection();
    /// The list index of the selection in the list as it stands now, -1 when it has gone.
    int ResolveSelection() const;
    void GetReplayData(int index, std::function<void(std::shared_ptr<ReplayData>)> onReplay);
    std::shared_ptr<ReplayData> ReadFetchedReplay(const std::string& replayJson) const;
    void PlayReplay(std::shared_ptr<ReplayData> replay);
    void Validate(std::shared_ptr<ReplayData> replay);
    void SetStatus(const std::string& text);
    void CallBack();

    MenuSystems* menuSystems = nullptr;
    PublicReplayManager* publicReplayManager = nullptr;
    const DebugMenuServices* debugMenuServices = nullptr;
    std::vector<PublicReplayElement*> entries;
    int selectedReplayIndex = -1;
    std::optional<Selection> selection;
    std::vector<std::shared_ptr<ReplayData>> localReplays;
    /// The file of each local replay.
    std::vector<std::string> localReplayFiles;
    VoidFunction onBack;
};

}  // namespace grix
