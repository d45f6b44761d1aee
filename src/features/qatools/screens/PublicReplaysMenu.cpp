/*
 * Lists the replays kept on this device together with those shared on a server, and plays,
 * validates, shares or deletes them. Refresh reads the local files at once and asks the manager
 * for the shared headers, whose arrival rebuilds the rows. Rows use one index range, local replays
 * first, while the selection is remembered by file or replay id so that it survives a rebuild.
 * Buttons turn that key back into an index, and GetReplayData hands over the replay, directly when
 * local, after a fetch and checks when shared. Init must come before Show.
 */
#include "features/qatools/screens/PublicReplaysMenu.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Bind.h"
#include "base/Json.h"
#include "battle/flow/BattleConfig.h"
#include "battle/replay/ReplayData.h"
#include "battle/replay/ReplayManager.h"
#include "core/engine/KeyboardInputUtil.h"
#include "core/engine/RenderUtil.h"
#include "core/files/SaveLoad.h"
#include "core/logging/GrixLogger.h"
#include "engine/scene/Methods.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "features/debug/screens/DebugMenuServices.h"
#include "features/debug/screens/DebugSettingsMenu.h"
#include "features/qatools/logic/PublicReplayManager.h"
#include "features/settings/screens/SettingsMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/battle/scene/GlobalEventsReplay.h"
#include "settings/GlobalGameData.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/input/GlobalInput.h"
#include "ui/widgets/UIUtils.h"

namespace grix {
namespace {

namespace Keys = KeyboardInputUtil;

/// The mark of a replay kept on this device.
constexpr Color kLocalReplayColor{0, 1, 1, 1};

/// A shared replay's name without the number that was added to it as it was shared.
std::string ListedName(const std::string& replayName) {
    // Cut at the last dash, so that dashes within the name itself stay: "boss-run-42" is listed as
    // "boss-run". A name without a dash is shown whole.
    const size_t dash = replayName.rfind('-');
    return dash == std::string::npos ? replayName : replayName.substr(0, dash);
}

std::string DescribeReplay(const std::string& name, int actions, const std::string& levelId) {
    return fmt::format("{} : {} actions\nlvl:{}", name, actions, levelId);
}

}  // namespace

void PublicReplayElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, button, text, image, selected);
}

void PublicReplaysMenu::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, elementBlueprint, list, nameInputField, selectedReplayText, unsavedReplayText, statusText);
    GRIX_METHODS(archive, OnBackButton, OnPlayButton, OnCrashPlayButton, OnAddButton, OnRefreshButton, OnDeleteButton,
                 OnTestButton, OnTestCrashButton, Button_SwitchToDefault, Button_SwitchToCi, Button_SwitchToLive,
                 Button_SwitchToQa);
}

// The registry and the manager are kept as bare pointers, so both must outlive the screen's use of
// them. The debug services may be null; Validate checks for that.
void PublicReplaysMenu::Init(MenuSystems& registry, PublicReplayManager& manager,
                             const DebugMenuServices* debugServices) {
    menuSystems = &registry;
    publicReplayManager = &manager;
    debugMenuServices = debugServices;
}

// Each opening starts without a selection or a typed name, and its way back replaces the one given
// at the opening before.
void PublicReplaysMenu::Show(VoidFunction onBackAction) {
    onBack = std::move(onBackAction);
    ClearSelection();
    nameInputField->SetText("");
    Refresh();
    menuSystems->modalManager.Show(*this, std::string(uiTrackingId), 0, false, true, false, false,
                                   ModalGroup::SlideUps);
}

void PublicReplaysMenu::OnFrame() {
    // Typing a replay's name must not trigger the developer keys.
    if (menuSystems != nullptr && menuSystems->services.globalInput != nullptr) {
        menuSystems->services.globalInput->DisableKeyboardInput();
    }
}

// Does not call the way back; Back does both. The selection is gone afterwards, so whatever a
// caller needs from it must be read first.
void PublicReplaysMenu::Close() {
    ClearSelection();
    UIUtils::Hide(this, true, false, false);
}

void PublicReplaysMenu::Back() {
    Close();
    CallBack();
}

void PublicReplaysMenu::CallBack() {
    if (onBack) {
        // A copy is called because the callback may open this screen again, and Show would then
        // replace onBack while it runs.
        VoidFunction callback = onBack;
        callback();
    }
}

void PublicReplaysMenu::OnModalBackButtonPressed(bool& consume) {
    consume = true;
    Back();
}

void PublicReplaysMenu::SetStatus(const std::string& text) {
    statusText->SetText(text);
}

// Key and index go together: a key left behind would bring the selection back at the next rebuild.
void PublicReplaysMenu::ClearSelection() {
    selection.reset();
    selectedReplayIndex = -1;
    selectedReplayText->SetText("-");
    ShowSelection();
}

void PublicReplaysMenu::Refresh() {
    SetStatus("Refreshing...");
    ReadLocalReplays();
    publicReplayManager->Refresh(Bind(this, [this](bool failed) {
        if (failed) {
            SetStatus("Failed to refresh!");
            return;
        }
        SetStatus("Refreshed");
        RebuildList();
    }));
}

// The two lists run in parallel: a file's name is added only with its replay, so an index into one
// fits the other. A file that does not load is left out of both.
void PublicReplaysMenu::ReadLocalReplays() {
    localReplays.clear();
    localReplayFiles.clear();
    const GameConfig& gameConfig = menuSystems->gameConfig;
    const Universe* universe = menuSystems->services.universe;
    if (universe == nullptr) {
        return;
    }
    for (const std::string& file : SaveLoad::List(kReplayFolder)) {
        if (std::shared_ptr<ReplayData> replay = ReplayManager::LoadReplay(gameConfig, *universe, file)) {
            localReplays.push_back(std::move(replay));
            localReplayFiles.push_back(file);
        }
    }
}

// The replay that OnAddButton shares: the current recording if it holds at least one action, else
// the instant replay file, else null. The recording is passed through its JSON, so the result is a
// replay of its own, and naming it leaves the recording as it is.
std::shared_ptr<ReplayData> PublicReplaysMenu::GetUnsavedReplay() const {
    const Universe* universe = menuSystems->services.universe;
    if (universe == nullptr) {
        return nullptr;
    }
    if (const ReplayManager* recording = GlobalGameData::replayManager) {
        std::shared_ptr<ReplayData> recorded =
            ReplayManager::LoadReplayJson(menuSystems->gameConfig, *universe, recording->GetReplayJson());
        if (recorded != nullptr && !recorded->record.empty()) {
            return recorded;
        }
    }
    if (!SaveLoad::Exists(kInstantReplay)) {
        return nullptr;
    }
    return ReplayManager::LoadReplay(menuSystems->gameConfig, *universe, kInstantReplay);
}

void PublicReplaysMenu::RebuildList() {
    if (const std::shared_ptr<ReplayData> unsaved = GetUnsavedReplay()) {
        const ReplayHeaderData header = unsaved->GetHeader();
        unsavedReplayText->SetText(fmt::format("{} moves on {}", header.movesCount, header.levelId));
    }

    // The row list is emptied along with the rows, as ShowSelection walks it and must not meet a
    // destroyed one.
    for (PublicReplayElement* entry : entries) {
        entry->GetNode().Destroy();
    }
    entries.clear();

    // The index is that of the replay, not of the row's place in entries, so a row that could not
    // be made shifts none of the others.
    const auto addEntry = [this](const std::string& name, int index) -> PublicReplayElement* {
        auto* entry = RenderUtil::InstantiateBlueprint<PublicReplayElement>(elementBlueprint.Get(), list.Get());
        if (entry == nullptr) {
            return nullptr;
        }
        entry->GetNode().SetActive(true);
        entry->index = index;
        entry->text->SetText(name);
        entry->button->onClick.Subscribe(this, [this, index] { OnItemClicked(index); });
        entries.push_back(entry);
        return entry;
    };
    for (size_t i = 0; i < localReplays.size(); ++i) {
        if (PublicReplayElement* entry = addEntry(localReplays[i]->name, static_cast<int>(i))) {
            entry->image->SetColor(kLocalReplayColor);
        }
    }
    const auto& headers = publicReplayManager->GetReplayHeaders();
    for (size_t i = 0; i < headers.size(); ++i) {
        const ReplayHeaderData header = PublicReplayManager::ParseHeader(headers[i].replayHeaderData);
        // Shared replays follow the local ones: with 3 local replays, the shared header 2 gets
        // index 5.
        addEntry(ListedName(header.replayName), static_cast<int>(localReplays.size() + i));
    }

    // The list may have changed under the selection: it follows its replay, or goes with it.
    selectedReplayIndex = ResolveSelection();
    if (selectedReplayIndex < 0 && selection.has_value()) {
        ClearSelection();
    }
    ShowSelection();
}

// Compares each row's own index; with -1 selected no row matches and the frames all go off. A row
// without a frame is passed over.
void PublicReplaysMenu::ShowSelection() {
    for (PublicReplayElement* entry : entries) {
        if (Node* frame = entry->selected.Get()) {
            frame->SetActive(entry->index == selectedReplayIndex);
        }
    }
}

// Finds the selection's present index by its key, since a refresh can move it: a file name among
// the local replays, or a replay id among the shared ones, where the local count is added. Gives
// -1 without a selection or when its replay is no longer listed.
int PublicReplaysMenu::ResolveSelection() const {
    if (!selection.has_value()) {
        return -1;
    }
    if (selection->local) {
        const auto found = std::ranges::find(localReplayFiles, selection->key);
        return found == localReplayFiles.end() ? -1 : static_cast<int>(found - localReplayFiles.begin());
    }
    const int serverIndex = publicReplayManager->IndexOf(selection->key);
    return serverIndex < 0 ? -1 : static_cast<int>(localReplays.size()) + serverIndex;
}

void PublicReplaysMenu::OnItemClicked(int index) {
    const int localCount = static_cast<int>(localReplays.size());
    const auto& headers = publicReplayManager->GetReplayHeaders();
    if (index < 0 || index >= localCount + static_cast<int>(headers.size())) {
        return;
    }
    selectedReplayIndex = index;
    ShowSelection();
    if (index < localCount) {
        const ReplayData& replay = *localReplays[index];
        selection = Selection{.local = true, .key = localReplayFiles[index]};
        selectedReplayText->SetText(DescribeReplay(replay.name, static_cast<int>(replay.record.size()),
                                                   replay.battleConfig ? replay.battleConfig->levelId : ""));
        return;
    }
    const ReplayHeaderResponseDto& listed = headers[index - localCount];
    const ReplayHeaderData header = PublicReplayManager::ParseHeader(listed.replayHeaderData);
    selection = Selection{.local = false, .key = listed.replayId};
    selectedReplayText->SetText(DescribeReplay(header.replayName, header.movesCount, header.levelId));
}

// A local replay reaches onReplay before this returns; a shared one when the manager answers. A
// negative index, a failed request or a replay that cannot be read ends without a call, so callers
// must not count on one.
void PublicReplaysMenu::GetReplayData(int index, std::function<void(std::shared_ptr<ReplayData>)> onReplay) {
    const int localCount = static_cast<int>(localReplays.size());
    if (index < 0) {
        return;
    }
    if (index < localCount) {
        onReplay(localReplays[index]);
        return;
    }
    // The manager counts from its own first header: with 3 local replays, index 5 asks it for 2.
    publicReplayManager->GetReplay(index - localCount,
                                   Bind(this, [this, onReplay = std::move(onReplay)](
                                                  std::optional<GetReplayResponseDto> answer, MaybeError error) {
                                       if (error || !answer) {
                                           return;
                                       }
                                       if (std::shared_ptr<ReplayData> replay = ReadFetchedReplay(answer->replayData)) {
                                           onReplay(std::move(replay));
                                       }
                                   }));
}

std::shared_ptr<ReplayData> PublicReplaysMenu::ReadFetchedReplay(const std::string& replayJson) const {
    const Universe* universe = menuSystems->services.universe;
    if (universe == nullptr) {
        return nullptr;
    }
    auto replay = std::make_shared<ReplayData>();
    try {
        ReadJson(replayJson, *replay, {.source = "shared replay"});
    } catch (const std::exception& error) {
        GrixLogger::LogWarning("Failed to read a shared replay: {}", error.what());
        return nullptr;
    }
    // Another format is refused by its number, with a warning that names the replay and both
    // versions, before the full check runs.
    if (replay->replayVersion != ReplayData::currentVersion) {
        GrixLogger::LogWarning("Failed to load {}: different replay format ({}, current: {})", replay->name,
                               replay->replayVersion, ReplayData::currentVersion);
        return nullptr;
    }
    // Checked as a file is, so that a shared replay that would not play is dropped here and not in the battle.
    std::shared_ptr<ReplayData> checked = ReplayManager::LoadReplayJson(menuSystems->gameConfig, *universe, replayJson);
    if (checked == nullptr) {
        return nullptr;
    }
    // Shift is looked at when the answer arrives, not when the button was tapped. The JSON is
    // stored as received, and a failed write is only logged: the caller still gets its replay. The
    // new file is listed after the next refresh.
    if (Keys::ShiftActive()) {
        // Anyone can share a replay under any name: it names a file only as a plain name of this one folder.
        const std::string file =
            fmt::format("{}/{}.json", kReplayFolder, PublicReplayManager::SafeFileName(checked->name));
        try {
            SaveLoad::SaveString(file, replayJson);
        } catch (const std::exception& error) {
            GrixLogger::LogError("Failed to save {}: {}", file, error.what());
        }
    }
    return checked;
}

// Clears away the menus before the battle starts; one that comes back null is passed over.
void PublicReplaysMenu::PlayReplay(std::shared_ptr<ReplayData> replay) {
    if (DebugSettingsMenu* debugMenu = menuSystems->GetDebugSettingsMenu(false)) {
        if (debugMenu->IsOpen()) {
            debugMenu->Back();
        }
    }
    if (SettingsMenu* settingsMenu = menuSystems->GetSettingsMenu(false)) {
        settingsMenu->Close();
    }
    if (WorldMenu* worldMenu = MenuOf(menuSystems->worldMenu, false)) {
        worldMenu->Close();
    }
    if (MainNavigationMenus* navigation = MenuOf(menuSystems->mainNavigationMenus, false)) {
        navigation->Close();
    }
    GlobalEvents::StartReplay(std::move(replay), false);
}

void PublicReplaysMenu::OnPlayButton() {
    // Written at every press, so a press without Control clears what an earlier one set.
    GlobalGameData::enemyBotInsteadOfReplay = Keys::ControlActive();
    if (selectedReplayIndex < 0) {
        return;
    }
    // The screen goes first: a replay that has already arrived plays inside the request, and must not find the
    // browser still open or have the way back called after it.
    const int selected = ResolveSelection();
    Close();
    CallBack();
    GetReplayData(selected, Bind(this, &PublicReplaysMenu::PlayReplay));
}

void PublicReplaysMenu::OnCrashPlayButton() {
    const Universe* universe = menuSystems->services.universe;
    if (!SaveLoad::Exists(kCrashReplay) || universe == nullptr) {
        GrixLogger::LogError("{} not found", kCrashReplay);
        return;
    }
    if (std::shared_ptr<ReplayData> replay =
            ReplayManager::LoadReplay(menuSystems->gameConfig, *universe, kCrashReplay)) {
        PlayReplay(std::move(replay));
        Close();
        CallBack();
    }
}

// Needs both a typed name and an unsaved replay; lacking either, it ends before the status
// changes. The refresh after a success fetches the headers again, so that the new replay can be
// listed.
void PublicReplaysMenu::OnAddButton() {
    const std::string name = nameInputField->Text();
    if (name.empty()) {
        return;
    }
    std::shared_ptr<ReplayData> replay = GetUnsavedReplay();
    if (replay == nullptr) {
        return;
    }
    replay->name = name;
    SetStatus("Sending replay...");
    publicReplayManager->AddReplay(*replay, Bind(this, [this](MaybeError error) {
        if (error) {
            SetStatus("Failed to send replay!");
            return;
        }
        SetStatus("Replay sent");
        Refresh();
    }));
}

void PublicReplaysMenu::OnDeleteButton() {
    const int index = ResolveSelection();
    // Only shared replays can be deleted: with 3 local ones, index 4 gives 1, while the local
    // index 2 gives -1 and is refused.
    const int serverIndex = index - static_cast<int>(localReplays.size());
    if (index < 0 || serverIndex < 0) {
        return;
    }
    publicReplayManager->DeleteReplay(serverIndex, Bind(this, [this](MaybeError error) {
                                          if (error) {
                                              SetStatus("Failed to delete replay.");
                                              GrixLogger::LogWarning("Failed to delete replay: {}", error->Message());
                                          } else {
                                              SetStatus("Replay deleted");
                                          }
                                          Refresh();
                                      }));
}

// The validation is a function supplied through the debug services, which may be unset; its answer
// goes to the status line unchanged.
void PublicReplaysMenu::Validate(std::shared_ptr<ReplayData> replay) {
    if (debugMenuServices == nullptr || !debugMenuServices->validateReplay) {
        SetStatus("This build cannot validate replays");
        return;
    }
    SetStatus(debugMenuServices->validateReplay(std::move(replay)));
}

// Unlike playing, testing leaves the screen open, since the outcome is shown in its status line. A
// shared replay is fetched first, so its outcome may come later.
void PublicReplaysMenu::OnTestButton() {
    if (selectedReplayIndex < 0) {
        return;
    }
    GetReplayData(ResolveSelection(), Bind(this, &PublicReplaysMenu::Validate));
}

void PublicReplaysMenu::OnTestCrashButton() {
    const Universe* universe = menuSystems->services.universe;
    if (!SaveLoad::Exists(kCrashReplay) || universe == nullptr) {
        return;
    }
    if (std::shared_ptr<ReplayData> replay =
            ReplayManager::LoadReplay(menuSystems->gameConfig, *universe, kCrashReplay)) {
        Validate(std::move(replay));
    }
}

// Like the three switches below, points the manager elsewhere and then refreshes, as the rows
// still show the former list. A selected shared replay is dropped in the rebuild unless the new
// list holds its id; a local one stays selected while its file loads.
void PublicReplaysMenu::Button_SwitchToDefault() {
    publicReplayManager->GoDefault();
    Refresh();
}

void PublicReplaysMenu::Button_SwitchToCi() {
    publicReplayManager->GoCi();
    Refresh();
}

void PublicReplaysMenu::Button_SwitchToLive() {
    publicReplayManager->GoLive();
    Refresh();
}

void PublicReplaysMenu::Button_SwitchToQa() {
    publicReplayManager->GoQa();
    Refresh();
}

}  // namespace grix
