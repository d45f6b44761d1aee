/*
 * Carries out the debug menu's account, game speed, rendering, fake network data, player copy and
 * experiment actions. The remembered developer names live both in storedRegisteredUsers and in the
 * preferences, under a count key and numbered name keys for the environment. Changes are written
 * to the preferences first, and the list and its dropdown are then rebuilt from there. Option 0 of
 * that dropdown is blank, so a name's option is its list position plus one. Login and registration
 * both need the shared test password from the build settings. Most other actions pass straight to
 * a service, and the player copy chains a read and a write through callbacks.
 */
#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Bind.h"
#include "base/JsonValue.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/Util.h"
#include "core/logging/GrixLogger.h"
#include "core/math/GlobalRandom.h"
#include "engine/device/KeyValueFile.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/TextField.h"
#include "features/debug/screens/DebugSettingsExperiment.h"
#include "features/debug/screens/DebugSettingsMenu.h"
#include "platform/signin/GameCenterService.h"
#include "platform/signin/GooglePlayService.h"
#include "progression/UserProgression.h"
#include "sdk/IClientAPI.h"
#include "sdk/experiments/ExperimentProgression.h"
#include "services/AdminService.h"
#include "services/GameServices.h"
#include "services/PlayerProfileService.h"
#include "services/events/GameEventService.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/NotificationView.h"

namespace grix {
namespace {

// Stands in for a name whose numbered key is missing although the count covers it, so that list
// positions still match key numbers.
constexpr const char* kNotFound = "not Found";
constexpr int kBytesPerKilobyte = 1024;
constexpr int kMillisPerSecond = 1000;
constexpr float kNoticeSeconds = 10;
constexpr float kGameSpeedStep = 0.1f;
constexpr float kLeastGameSpeed = 0.1f;
constexpr const char* kNoPassword =
    "Developer accounts need the shared test password: set GRIX_TEST_USER_PASSWORD in the environment or in "
    "secrets.json.";

// Accepts a whole decimal int and nothing else: "12" gives 12 and "-3" gives -3, while "12a", "
// 12", "+5", an empty text and a number too large for int all give nullopt. The end check is what
// rejects trailing characters, since from_chars itself stops at them without an error.
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// An unset field reads as empty text, which ParseInt turns into nullopt, so callers treat a
// missing field like a blank one.
std::string TextOf(const OptionalRef<engine::TextField>& field) {
    return field ? field->Text() : std::string();
}

}  // namespace

// The environment name in the prefix gives each environment its own list. With an environment
// called "dev", two names take the keys storedRegisteredUsers.dev.Count,
// storedRegisteredUsers.dev.0 and storedRegisteredUsers.dev.1.
std::string DebugSettingsMenu::StoredRegisteredUsersPrefsKey() const {
    return "storedRegisteredUsers." + settings->GetEnvironmentName(buildSettings);
}

// Rebuilds the list and the dropdown from the preferences alone, so anything not yet written there
// is lost from the list. Callers must therefore save their change before they call this.
void DebugSettingsMenu::InitStoredRegisteredUsersDropdown() {
    storedRegisteredUsers.clear();
    const std::string prefix = StoredRegisteredUsersPrefsKey();
    const std::string countKey = prefix + ".Count";
    if (engine::preferences.HasKey(countKey)) {
        const int count = engine::preferences.GetInt(countKey);
        for (int i = 0; i < count; ++i) {
            storedRegisteredUsers.push_back(engine::preferences.GetString(fmt::format("{}.{}", prefix, i), kNotFound));
        }
    }
    std::vector<std::string> options;
    if (!storedRegisteredUsers.empty()) {
        // The blank first option means "no user" and shifts the names by one: the name at position
        // 0 is option 1. With no names there is no blank option either, and the dropdown is
        // hidden.
        options.emplace_back();
        options.insert(options.end(), storedRegisteredUsers.begin(), storedRegisteredUsers.end());
    }
    storedUsersDropdown->SetOptions(std::move(options));
    storedUsersDropdown->GetNode().SetActive(!storedRegisteredUsers.empty());
}

// Ignores an empty name and one already in the list, so a repeated login adds no duplicate. The
// new name always goes last, which leaves the existing numbered keys valid.
void DebugSettingsMenu::TryToStoreRegisteredUser(const std::string& user) {
    if (user.empty() || std::ranges::find(storedRegisteredUsers, user) != storedRegisteredUsers.end()) {
        return;
    }
    storedRegisteredUsers.push_back(user);
    const std::string prefix = StoredRegisteredUsersPrefsKey();
    const int count = static_cast<int>(storedRegisteredUsers.size());
    engine::preferences.SetInt(prefix + ".Count", count);
    // The count already includes the new name, so its key number is one less: the third name is
    // saved with count 3 under number 2. Both writes must come before the rebuild below, which
    // reads them back.
    engine::preferences.SetString(fmt::format("{}.{}", prefix, count - 1), user);
    InitStoredRegisteredUsersDropdown();
    SelectUserInStoredRegisteredUsersDropdown(user);
}

// A name that is not in the list selects option 0, the blank one; a name at position 2 selects
// option 3.
void DebugSettingsMenu::SelectUserInStoredRegisteredUsersDropdown(const std::string& pgUsername) {
    const auto found = std::ranges::find(storedRegisteredUsers, pgUsername);
    const int option =
        found != storedRegisteredUsers.end() ? static_cast<int>(found - storedRegisteredUsers.begin()) + 1 : 0;
    storedUsersDropdown->SetValueSilently(option);
}

// The blank option empties the account name field, and so does an index outside the options.
void DebugSettingsMenu::OnStoredRegisteredUserSelected(int option) {
    const std::vector<std::string>& options = storedUsersDropdown->Options();
    accountNameInput->SetTextSilently(option >= 0 && option < static_cast<int>(options.size()) ? options[option] : "");
}

void DebugSettingsMenu::OnDeleteSelectedStoredRegisteredUser() {
    const int option = storedUsersDropdown->Value();
    const std::vector<std::string>& options = storedUsersDropdown->Options();
    // Turns away the blank option as well as an invalid index. This also keeps option - 1 in the
    // callback from going below zero before it becomes an unsigned position.
    if (option <= 0 || option >= static_cast<int>(options.size()) || options[option].empty()) {
        return;
    }
    const std::string name = options[option];
    Confirm("Do you want us to forget " + name +
                "? \n\n (This user will still be registered but not appear in the dropdown.)",
            [this, option] {
                const size_t position = static_cast<size_t>(option - 1);
                // The position was taken before the confirmation, so it is checked again against
                // the list as it is when the callback runs.
                if (position >= storedRegisteredUsers.size()) {
                    return;
                }
                storedRegisteredUsers.erase(storedRegisteredUsers.begin() + static_cast<std::ptrdiff_t>(position));
                const std::string prefix = StoredRegisteredUsersPrefsKey();
                const int count = static_cast<int>(storedRegisteredUsers.size());
                engine::preferences.SetInt(prefix + ".Count", count);
                // Closes the gap in the numbering by rewriting the names from 0. Deleting position
                // 1 of three names leaves a count of 2, saves the former third name under number
                // 1, and then number 2 is left over and its key is deleted.
                for (int i = 0; i < count; ++i) {
                    engine::preferences.SetString(fmt::format("{}.{}", prefix, i), storedRegisteredUsers[i]);
                }
                engine::preferences.DeleteKey(fmt::format("{}.{}", prefix, count));
                InitStoredRegisteredUsersDropdown();
                accountNameInput->SetTextSilently("");
            });
}

void DebugSettingsMenu::OnDeleteAllStoredRegisteredUser() {
    Confirm(
        "Do you want us to forget all users? \n\n (The users will still be registered but not appear in the "
        "dropdown.)",
        [this] {
            const std::string prefix = StoredRegisteredUsersPrefsKey();
            // The list size tells which numbered keys exist, so the keys must go before the
            // rebuild below clears the list.
            for (size_t i = 0; i < storedRegisteredUsers.size(); ++i) {
                engine::preferences.DeleteKey(fmt::format("{}.{}", prefix, i));
            }
            engine::preferences.SetInt(prefix + ".Count", 0);
            InitStoredRegisteredUsersDropdown();
        });
}

// Logs in with the typed name and the shared test password, and stops with a message if the build
// settings hold no password. The name is remembered later, by the delayed callback, not when the
// connection is requested.
void DebugSettingsMenu::OnLogin() {
    if (buildSettings->testUserPassword.empty()) {
        Message(kNoPassword);
        return;
    }
    gameServices->PgConnect(accountNameInput->Text(), buildSettings->testUserPassword);
    DelayedInvokeCallback([this] {
        // An open message popup keeps the name from being stored. Otherwise the name is taken from
        // the login user rather than from the text field, and TryToStoreRegisteredUser drops it if
        // it is empty or known.
        const MessagePopup* popup = menuSystems->GetMessagePopup(false);
        if (popup == nullptr || !popup->IsOpen()) {
            TryToStoreRegisteredUser(gameServices->GetLoginUser().pgUsername);
        }
    });
}

void DebugSettingsMenu::OnRegisterUser() {
    const std::string name = accountNameInput->Text();
    if (buildSettings->testUserPassword.empty()) {
        Message(kNoPassword);
        return;
    }
    if (std::ranges::find(storedRegisteredUsers, name) != storedRegisteredUsers.end()) {
        Message("User \"" + name + "\" is already registered.");
    }
    GrixLogger::LogDebug("SettingsMenu::PGRegisterUser pressed");
    gameServices->PgRegisterUser(name, buildSettings->testUserPassword);
    TryToStoreRegisteredUser(name);
}

void DebugSettingsMenu::OnNewUser() {
    GrixLogger::LogDebug("SettingsMenu::NewUser pressed");
    Confirm("Do you want to create a new user and abandon your progress?",
            [this] { userProgression->Debug_NewUser(); });
}

void DebugSettingsMenu::OnResetButton() {
    GrixLogger::LogDebug("SettingsMenu::Reset pressed");
    Confirm("Do you want to reset all your progress?", [this] { userProgression->Debug_SetStartState({}, true); });
}

void DebugSettingsMenu::OnSyncButton() {
    GrixLogger::LogDebug("SettingsMenu::Sync pressed");
    gameServices->SyncGameState();
}

void DebugSettingsMenu::OnFbLogin() {
    GrixLogger::LogDebug("SettingsMenu::FBLogin pressed");
    gameServices->FacebookConnect();
}

// Brings the buttons and the user text in line with the connection, the login user and the typed
// name. Login and registration share one condition, so they are enabled and disabled together.
void DebugSettingsMenu::UpdateUserTab() {
    const bool connected = gameServices->IsConnected();
    const LoginUser& user = gameServices->GetLoginUser();
    const std::string& typed = accountNameInput->Text();
    syncButton->SetInteractable(connected);
    // Logging in again as the same developer is pointless, so the typed name "anna" disables login
    // while the PG user "anna" is connected. Another name, or the same name without a connection,
    // enables it as long as the login user has an id.
    const bool sameDeveloper = connected && user.userType == UserType::PG && user.pgUsername == typed;
    const bool canLogIn = !typed.empty() && !user.userId.empty() && !sameDeveloper;
    loginButton->SetInteractable(canLogIn);
    newUserButton->SetInteractable(true);
    registerButton->SetInteractable(canLogIn);
    socialLoginButton->SetInteractable(!user.userId.empty() && !(connected && user.userType == UserType::Facebook));
    // The profile is fetched and the text formatted only while the label is active and enabled.
    if (currentUserText->GetNode().IsActiveInHierarchy() && currentUserText->IsEnabled()) {
        const BasicPlayerProfile& profile = gameServices->playerProfileService->GetMyBasicPlayerProfile();
        currentUserText->SetText(fmt::format("Current user:\n{}\n{}\n{}", profile.socialUser.displayName,
                                             profile.socialUser.userId, user.pgUsername));
    }
}

// Saves the new speed as the custom value, selects the custom setting so that this value is the
// one in use, and applies it to the time scale at once. There is no upper limit here.
void DebugSettingsMenu::OnIncreaseGameSpeed() {
    const float speed = settings->GetCustomGameSpeedValue() + kGameSpeedStep;
    settings->SetCustomGameSpeed(speed);
    settings->SetGameSpeed(Settings::kCustomGameSpeedSetting);
    Util::SetTimeScale(speed, false);
}

void DebugSettingsMenu::OnDecreaseGameSpeed() {
    // The floor keeps the speed above zero, so repeated presses cannot stop or reverse time: from
    // 0.15 the step would give 0.05, and 0.1 is used instead.
    const float speed = std::max(kLeastGameSpeed, settings->GetCustomGameSpeedValue() - kGameSpeedStep);
    settings->SetCustomGameSpeed(speed);
    settings->SetGameSpeed(Settings::kCustomGameSpeedSetting);
    Util::SetTimeScale(speed, false);
}

// Flips one layer in the main camera's culling mask, so a second press with the same layer brings
// it back. Without a main camera nothing happens.
void DebugSettingsMenu::OnToggleRender(const std::string& layer) {
    if (engine::Camera* camera = engine::Camera::Main()) {
        const int bit = engine::Layers::FromName(layer) % engine::Layers::kCount;
        camera->cullingMask =
            camera->cullingMask.Contains(bit) ? camera->cullingMask.Without(bit) : camera->cullingMask.With(bit);
    }
}

// Does the same as OnToggleRender, but on the UI camera's own mask, so a layer can be hidden for
// one camera and still drawn by the other.
void DebugSettingsMenu::OnToggleRenderUICamera(const std::string& layer) {
    if (engine::Camera* camera = RenderUtil::GetUiCamera()) {
        const int bit = engine::Layers::FromName(layer) % engine::Layers::kCount;
        camera->cullingMask =
            camera->cullingMask.Contains(bit) ? camera->cullingMask.Without(bit) : camera->cullingMask.With(bit);
    }
}

void DebugSettingsMenu::OnToggleDebugShader() {
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr || debugShader == nullptr) {
        return;
    }
    camera->replacementShader = debugRenderToggle ? nullptr : debugShader;
    // The flag is true while the debug shader replaces the normal ones. It flips only after the
    // camera has been changed, because the early return above would otherwise let it drift from
    // what the camera shows.
    debugRenderToggle = !debugRenderToggle;
}

void DebugSettingsMenu::OnNetworkSendButton() {
    const struct {
        const OptionalRef<engine::TextField>& field;
        const char* failure;
    } inputs[] = {{requestSizeInput, "Can't parse request size"},
                  {responseSizeInput, "Can't parse response size"},
                  {timeoutInput, "Can't parse timeout delay"}};
    std::vector<int> values;
    for (const auto& input : inputs) {
        const std::optional<int> value = ParseInt(TextOf(input.field));
        if (!value) {
            Message(input.failure);
        }
        // A value is added even after a failed parse, because the code below reads the values by
        // position: 0 is the request size, 1 the response size and 2 the timeout.
        values.push_back(value.value_or(0));
    }
    // Sizes are typed in kilobytes, so 2 gives a text of 2048 letters. A negative size becomes 0,
    // as its conversion to size_t would otherwise ask for an enormous string.
    const int requestBytes = std::max(0, values[0]) * kBytesPerKilobyte;
    std::string text(static_cast<size_t>(requestBytes), 'a');
    for (char& letter : text) {
        // "a" to "y", as a uniform draw scaled by 25 and cut gives them.
        letter = static_cast<char>('a' + GlobalRandom::Next(0, 25));
    }
    // The timeout is typed in seconds and passed in milliseconds, so 3 becomes 3000; with
    // networkTimeout off, 0 is passed whatever was typed.
    gameServices->gameEventService.Cheat_CreateFakeData(
        text, values[1] * kBytesPerKilobyte, networkTimeout ? values[2] * kMillisPerSecond : 0, networkCanAge);
}

// Returns the value of the answer's first member as JSON text, without looking at the member's
// name. An answer of {"state":{"level":3}} gives {"level":3}, and so does the same object wrapped
// in a JSON string. Invalid JSON, a non-object or an empty object gives nullopt, so the caller has
// a single failure case to handle.
std::optional<std::string> DebugSettingsMenu::HeroStateFromRawResponse(const std::string& rawResponse) {
    try {
        JsonValue answer = JsonValue::Parse(rawResponse, "the raw player state");
        // The admin service carries the state's object as a JSON text inside its answer.
        if (answer.IsText()) {
            answer = JsonValue::Parse(answer.AsText(), "the raw player state");
        }
        if (!answer.IsObject() || answer.AsObject().empty()) {
            return std::nullopt;
        }
        return ToJson(answer.AsObject().begin()->second);
    } catch (const ArchiveError&) {
        return std::nullopt;
    }
}

// Reads a player's state by user id from the chosen environment and writes it to the current login
// user. The write starts inside the read's callback, because it needs the extracted state. The
// environment stays empty if there is no dropdown or its selection is out of range.
void DebugSettingsMenu::OnCopyFromUserIdButton() {
    const std::string userId = TextOf(copyUserIdInput);
    std::string environment;
    if (copyUserEnvironmentDropdown) {
        const auto& options = copyUserEnvironmentDropdown->Options();
        const int selected = copyUserEnvironmentDropdown->Value();
        if (selected >= 0 && selected < static_cast<int>(options.size())) {
            environment = options[selected];
        }
    }
    const int modelVersion = ParseInt(TextOf(copyUserModelVersionInput)).value_or(0);
    const int dataVersion = ParseInt(TextOf(copyUserDataVersionInput)).value_or(0);
    AdminService& admin = *gameServices->adminService;
    admin.GetHeroStateRaw(
        userId, environment, Bind(this, [this](std::optional<GetHeroStateResponseDto> answer, MaybeError error) {
            // A service error, a missing answer and an unreadable state all end as nullopt, so
            // they share one warning and nothing is written to the current user.
            const std::optional<std::string> heroState =
                !error && answer ? HeroStateFromRawResponse(answer->eventResponseDataRaw.text) : std::nullopt;
            if (!heroState) {
                GrixLogger::LogWarning("Failed to get player state from environment.");
                if (NotificationView* notifications = menuSystems->NotificationView()) {
                    notifications->ShowQaErrorNotification("Failed to get player state from environment.",
                                                           kNoticeSeconds);
                }
                return;
            }
            gameServices->adminService->SetPlayerStateRaw(
                gameServices->GetLoginUser().userId, *heroState, 0, 0, Bind(this, [this](MaybeError writeError) {
                    NotificationView* notifications = menuSystems->NotificationView();
                    if (notifications == nullptr) {
                        return;
                    }
                    if (writeError) {
                        notifications->ShowQaErrorNotification("Failed to set player state: " + writeError->Message(),
                                                               kNoticeSeconds);
                    } else {
                        notifications->ShowQaInfoNotification("Player state copied", 2);
                    }
                }));
        }));
    GrixLogger::LogDebug(
        fmt::format("COPY {}({}) modelVersion:{} dataVersion:{}", userId, environment, modelVersion, dataVersion));
}

// Empties the list first, then fills it when the answer arrives, with one row for each experiment.
// An experiment whose row can't be made from the template is skipped and the rest still appear.
void DebugSettingsMenu::OnRefreshExperiments() {
    RenderUtil::DestroyChildren(experimentsList.Get());
    userProgression->experimentsProgression->Debug_GetAllExperiments(
        Bind(this, [this](const GetAllExperimentsResponseDto& answer) {
            for (const ExperimentConfigurationDto& experiment : answer.experiments) {
                auto* row = RenderUtil::InstantiateBlueprint<DebugSettingsExperiment>(experimentRowTemplate.Get(),
                                                                                      experimentsList.Get());
                if (row == nullptr) {
                    continue;
                }
                row->GetNode().SetActive(true);
                row->Init(*userProgression, *settings, experiment);
                row->PopulateExperimentGroups();
            }
        }));
}

// Disconnects whichever of the two platform services exist. The checks avoid a disconnect without
// a connection and a second one while the first is still running; the result is ignored in both
// cases.
void DebugSettingsMenu::OnGameCenterDisconnect() {
    if (GameCenterService* gameCenter = gameServices->gameCenterService.get()) {
        if (gameCenter->IsConnected() && !gameCenter->IsDisconnecting()) {
            gameCenter->Disconnect([](const MaybeError&) {});
        }
    }
    if (GooglePlayService* googlePlay = gameServices->googlePlayService.get()) {
        if (googlePlay->IsConnected() && !googlePlay->IsDisconnecting()) {
            googlePlay->Disconnect([](const MaybeError&) {});
        }
    }
}

}  // namespace grix
