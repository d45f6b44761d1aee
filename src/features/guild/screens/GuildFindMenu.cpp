/*
 * Runs the guild search: it reads the name field, country and place filter, sends one request at a
 * time and turns the answer into rows under one of four headers. Init must come first, as the
 * other methods rely on the menu reference it stores. Changes to a filter reset the filters that
 * exclude it and then go through RelistRecommended, whose answer arrives in OnListGuilds. The
 * request id, the initial search flag and the row list are the state shared between these steps.
 * Each change to the rows also moves the tutorial anchor.
 */
#include "features/guild/screens/GuildFindMenu.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Bind.h"
#include "base/Strings.h"
#include "content/GameConfig.h"
#include "content/guilds/GuildConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LanguageHelper.h"
#include "core/text/LocalizationUtil.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/TextField.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guild/screens/GuildElement.h"
#include "features/guild/screens/GuildInfoSlideUp.h"
#include "features/profiles/screens/CountryPickerPopup.h"
#include "features/profiles/screens/EditProfilePopup.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "messages/responses/GuildResponses.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "services/PlayerEventService.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/NotificationView.h"

namespace grix {

void GuildFindMenu::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, guildsRoot, rowBlueprint, spinner, recommendedResult, searchResult, noResult,
                noConnectionResult, tagNameSearchField, dungeonPlacementDropdown, countryPicker, panelAppearDelay,
                panelAppearDuration, panelAppearCurve);
    GRIX_METHODS(archive, OnDungeonPlacementDropdownChanged, OnNameOrTagChanged);
}

// Keeps the address of the reference, not a copy, so the reference must outlive this menu.
void GuildFindMenu::Init(const MenuReference& reference, std::function<void()> onChanged) {
    menuReference = &reference;
    onGuildStateChanged = std::move(onChanged);
    spinner->SetActive(false);
    if (CountryPickerWidget* picker = countryPicker.Get()) {
        // A picker with no country chosen gives an empty code.
        picker->Init(Bind(this, [this] { OnCountryChanged(countryPicker->GetCountryCode().value_or("")); }),
                     *reference.menuSetup, *reference.menuSystems);
    }
    // The dash at position 0 stands for no place filter, so filter n of the config sits at
    // position n + 1. RelistRecommended undoes this shift.
    std::vector<std::string> options = {"-"};
    for (const DungeonPlacementFilter& filter : reference.gameConfig->guild->dungeonPlacementFilterBoundaries) {
        options.push_back(fmt::format("{} - {}", filter.min, filter.max));
    }
    dungeonPlacementDropdown->SetOptions(std::move(options));
    ReleaseData();
}

// Returns the tab to its state before any search. The request is cancelled first so that a late
// answer can't fill the list again after it was emptied.
void GuildFindMenu::ReleaseData() {
    CancelCurrentListGuildsRequest();
    DestroyRows();
    ResetNameSearchField();
    ResetCountryPicker();
    ResetDungeonPlacementDropdown();
    isInitialSearch = true;
    ShowInitialSearchHeader();
}

// Resets when hiding as well as when showing, so a hidden tab holds no rows and no pending
// request, and an opened one starts from the default filters.
void GuildFindMenu::SetVisible(bool visible) {
    ReleaseData();
    if (visible) {
        RelistRecommended();
    }
    GetNode().SetActive(visible);
}

// Has to run after each change to the rows, since the anchor may point at a row that was just
// destroyed. With no rows it falls back to the parent of the rows' root, or to the root itself if
// it has no parent.
void GuildFindMenu::PointTutorialAtFirstGuild() {
    WorldMenu* worldMenu = menuReference != nullptr ? MenuOf(menuReference->menuSystems->worldMenu, false) : nullptr;
    WorldFtueTutorialManager* tutorials = worldMenu != nullptr ? worldMenu->GetWorldFtueTutorialManager() : nullptr;
    if (tutorials == nullptr) {
        return;
    }
    const Node* list = guildsRoot->Parent() != nullptr ? guildsRoot->Parent() : guildsRoot.Get();
    const GuildElement* first = rows.empty() ? nullptr : rows.front().Get();
    tutorials->SetNamedAnchor(kTutorialAnchor, first != nullptr ? &first->GetNode() : list);
}

void GuildFindMenu::DestroyRows() {
    for (const Ref<GuildElement>& row : rows) {
        // A row whose node is already gone gives null here and is skipped.
        if (GuildElement* alive = row.Get()) {
            alive->GetNode().Destroy();
        }
    }
    // Cleared before the anchor is moved, so that the anchor lands on the list and not on a dying
    // row.
    rows.clear();
    PointTutorialAtFirstGuild();
}

void GuildFindMenu::ResetNameSearchField() {
    // Were this reported as a change, OnNameOrTagChanged would run and reset the country and place
    // that the player has just picked.
    tagNameSearchField->SetTextSilently("");
}

void GuildFindMenu::ResetCountryPicker() {
    // The code is kept here as well as in the picker, because the search reads this field and the
    // picker is optional.
    countryCode = CountryUtil::GetDeviceCountryCode();
    if (CountryPickerWidget* picker = countryPicker.Get()) {
        picker->SetCountry(countryCode);
    }
}

void GuildFindMenu::ResetDungeonPlacementDropdown() {
    dungeonPlacementDropdown->SetValueSilently(0);
}

// Sends a search with the current filters, whatever they are; with all of them at their defaults
// it counts as the recommended list. The old rows go at once, so the list stays empty until the
// answer comes.
void GuildFindMenu::RelistRecommended() {
    DestroyRows();
    // A tag typed as "#AB12" is searched as "AB12".
    const std::string name = Replace(tagNameSearchField->Text(), "#", "");
    const std::vector<DungeonPlacementFilter>& filters =
        menuReference->gameConfig->guild->dungeonPlacementFilterBoundaries;
    // Position 0 gives -1 and leaves both bounds unset; position 2 gives 1, the second filter of
    // the config.
    const int option = dungeonPlacementDropdown->Value() - 1;
    std::optional<int> min;
    std::optional<int> max;
    if (option >= 0 && option < static_cast<int>(filters.size())) {
        min = filters[static_cast<size_t>(option)].min;
        max = filters[static_cast<size_t>(option)].max;
    }
    // Clearing the filters by hand brings back the recommended header, just as on opening.
    if (name.empty() && !min && countryCode == CountryUtil::GetDeviceCountryCode()) {
        isInitialSearch = true;
    }
    // Drops the previous search, so that an older answer can't overwrite the newer one while the
    // player types.
    CancelCurrentListGuildsRequest();
    currentListGuildsRequestId = menuReference->userProgression->guildProgression->ListGuilds(
        countryCode, name, min, max,
        Bind(this, [this](std::optional<ListGuildsResponseDto> response, const MaybeError& error) {
            // Reset before the answer is handled, so that IsSearching is already false when the
            // rows are built.
            currentListGuildsRequestId = 0;
            OnListGuilds(std::move(response), error);
        }));
    spinner->SetActive(true);
}

// An id of 0 means that no request is pending, which makes repeated calls harmless. The null check
// covers a call before Init.
void GuildFindMenu::CancelCurrentListGuildsRequest() {
    if (currentListGuildsRequestId != 0 && menuReference != nullptr) {
        menuReference->userProgression->guildProgression->playerEventService.CancelRequest(currentListGuildsRequestId);
    }
    currentListGuildsRequestId = 0;
}

// Country and place may be combined, so only the name is reset here.
void GuildFindMenu::OnCountryChanged(const std::string& code) {
    countryCode = code;
    ResetNameSearchField();
    RelistRecommended();
}

void GuildFindMenu::OnDungeonPlacementDropdownChanged(int /*value*/) {
    ResetNameSearchField();
    RelistRecommended();
}

// A name or tag is searched without the place filter and with the device's country, so both go
// back to their defaults first.
void GuildFindMenu::OnNameOrTagChanged(const std::string& /*text*/) {
    ResetCountryPicker();
    ResetDungeonPlacementDropdown();
    RelistRecommended();
}

void GuildFindMenu::OnListGuilds(std::optional<ListGuildsResponseDto> response, const MaybeError& error) {
    spinner->SetActive(false);
    // The rows were already removed when the search was sent, so only the header has to change.
    if (error || !response) {
        ShowNoConnectionHeader();
        isInitialSearch = false;
        return;
    }
    DestroyRows();
    int index = 0;
    for (const GuildSearchResultDto& guild : response->guilds) {
        GuildElement* row = RenderUtil::InstantiateBlueprint<GuildElement>(rowBlueprint.Get(), guildsRoot.Get());
        if (row == nullptr) {
            // Skipped without raising the index, so the backgrounds still alternate and the appear
            // delays have no gap.
            continue;
        }
        // A guild sent without settings is shown with the default ones.
        const GuildSettingsDto settings = guild.guildSettings.value_or(GuildSettingsDto());
        row->Setup(*menuReference->gameConfig, *menuReference->menuSetup, guild.name, guild.icon,
                   settings.minLevelCriteria, guild.numMembers, settings.maxNumMembers,
                   guild.lastSeasonDungeonPlacement, guild.countryCode, index,
                   Bind(this,
                        [this, guild] {
                            // The guild is captured by value, because the response is gone by the
                            // time the player taps the row.
                            if (GuildInfoSlideUp* slideUp = menuReference->menuSystems->GetGuildInfoSlideUp()) {
                                slideUp->Show(guild, onGuildStateChanged);
                            }
                        }),
                   panelAppearDelay * static_cast<float>(index), panelAppearDuration, panelAppearCurve);
        rows.emplace_back(row);
        ++index;
    }
    PointTutorialAtFirstGuild();
    // The initial search takes precedence over the fallback mark, so recommended guilds aren't
    // announced as a search that found nothing.
    if (isInitialSearch) {
        ShowInitialSearchHeader();
    } else if (response->fallbackResults) {
        ShowFallbackHeader();
    } else {
        ShowResultsHeader();
    }
    isInitialSearch = false;
}

// If the profile prompt is shown, joining stops here and the prompt gets this same call to
// continue with. The check then runs again, and the request is sent once no prompt is due.
void GuildFindMenu::JoinGuild(const std::string& guildId) {
    if (EditProfilePopup::ShowPromptIfDue(*menuReference->menuSystems, *menuReference->userProgression,
                                          EditProfilePopup::EditProfileSource::ForcedGuild, {},
                                          Bind(this, [this, guildId] { JoinGuild(guildId); }))) {
        return;
    }
    menuReference->userProgression->guildProgression->JoinGuild(
        guildId, Bind(this, [this](const MaybeError& error) {
            MenuSystems& menus = *menuReference->menuSystems;
            if (!error) {
                menus.NotificationView()->ShowNotification(LocalizationUtil::GetString("notification/guild_joined"), 5);
                // Tells the owner only after success; a refused join leaves the guild state as it
                // was.
                if (onGuildStateChanged) {
                    onGuildStateChanged();
                }
                return;
            }
            if (EqualsIgnoreCase(error->ErrorCode(), "GUILD_FULL")) {
                menus.GetMessagePopup()->Show(LocalizationUtil::GetString("ui/guild_is_full_popup"), false, {}, {},
                                              true, "buttons/ok");
            } else if (error->ErrorCode() == "HERO_LEVEL_TOO_LOW") {
                menus.GetMessagePopup()->Show(LocalizationUtil::GetString("ui/guild_hero_level_too_low"), false, {}, {},
                                              true, "buttons/ok");
            } else {
                // Errors without a text of their own show the message that came with the error.
                menus.NotificationView()->ShowNotification(
                    LocalizationUtil::GetString("notification/guild_join_failed") + ":\n" + error->Message(), 5);
            }
        }));
}

// Runs a single step of ReleaseData, chosen by number from 0 to 4. Removing the rows has no
// number, and the initial search flag is set for any number, even an unknown one.
void GuildFindMenu::TestAllocations(int part) {
    switch (part) {
        case 0:
            CancelCurrentListGuildsRequest();
            break;
        case 1:
            ResetNameSearchField();
            break;
        case 2:
            ResetCountryPicker();
            break;
        case 3:
            ResetDungeonPlacementDropdown();
            break;
        case 4:
            ShowInitialSearchHeader();
            break;
        default:
            break;
    }
    isInitialSearch = true;
}

// Activates the given header and turns off the other three, so two never show together.
void GuildFindMenu::ShowHeader(Node* header) {
    for (Node* node : {recommendedResult.Get(), searchResult.Get(), noResult.Get(), noConnectionResult.Get()}) {
        node->SetActive(node == header);
    }
}

void GuildFindMenu::ShowInitialSearchHeader() {
    ShowHeader(recommendedResult.Get());
}

void GuildFindMenu::ShowResultsHeader() {
    ShowHeader(searchResult.Get());
}

void GuildFindMenu::ShowFallbackHeader() {
    ShowHeader(noResult.Get());
}

void GuildFindMenu::ShowNoConnectionHeader() {
    ShowHeader(noConnectionResult.Get());
}

void GuildFindMenu::OnFrame() {
    // Repeated each frame; the lookup doesn't create the globals, so nothing happens while there
    // are none.
    if (Globals* globals = Globals::GetDontCreate()) {
        globals->DisableKeyboardInput();
    }
}

}  // namespace grix
