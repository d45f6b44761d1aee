/*
 * Holds the values of a guild form and keeps its widgets in step with them, both for founding a
 * guild and for editing one. Init stores the shared data and sets the character filters, then one
 * of the two Populate overloads loads blank values or an existing guild. Button handlers change
 * joinCriteria or iconIndex and call UpdateShow, which redraws from those fields. The owning
 * screen reads the result through the getters; nothing is sent from here. OnFrame applies the same
 * filters to text typed on an on-screen keyboard.
 */
#include "features/guild/screens/GuildEdit.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Bind.h"
#include "base/Enum.h"
#include "content/GameConfig.h"
#include "content/catalogue/UnicodeRangeSelection.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "content/guilds/GuildConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/text/LanguageHelper.h"
#include "core/text/LocalizationUtil.h"
#include "engine/device/TouchScreenKeyboard.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/controls/Toggle.h"
#include "features/profiles/screens/CountryPickerPopup.h"
#include "progression/Globals.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSetupRecords.h"
#include "ui/widgets/tabs/TabButtonBar.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {
namespace {

/// A text field's check of each character against the designed ranges.
engine::TextField::Validator Filtered(const Universe& universe, int filter) {
    // The universe is captured by reference, so it has to live as long as the field that holds
    // this validator.
    return [&universe, filter](const std::string&, int, char32_t added) -> char32_t {
        UnicodeRangeSelection* ranges = universe.validUnicodeRanges.Get();
        // A code point above 0xFFFF does not fit the char16_t that IsValid takes: 0x1F600 would be
        // cut to 0xF600 and judged as another character. Such characters skip the range check, and
        // so does everything when no ranges are set; only line breaks are then refused, by
        // returning 0.
        if (ranges == nullptr || added > 0xFFFF) {
            return added == '\n' || added == '\r' ? 0 : added;
        }
        return ranges->IsValid(static_cast<char16_t>(added), static_cast<UnicodeRangeSelection::Filter>(filter));
    };
}

}  // namespace

void GuildEdit::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, nameField, descriptionField, nameInputInfoText, nameCharactersHint, levelBadgeObject,
                closedBadgeObject, minLevelTitleText, joinCriteriaText, guildIconContainer, nextGuildIconButton,
                previousGuildIconButton, nextJoinLevelButton, previousJoinLevelButton, regionButton, countryText,
                countryPickerWidget, guildChallengeToggleGroup, toggleEasy, toggleMedium, toggleHard, textLevelEasy,
                textLevelMedium, textLevelHard);
    GRIX_METHODS(archive, OnNextIconButton, OnPreviousIconButton, OnIncreaseJoinCriteriaButton,
                 OnDecreaseJoinCriteriaButton, OnToggleEasy, OnToggleMedium, OnToggleHard, OnStartEdit, OnEditDone);
}

// The setup, universe, progression and content are kept as pointers and have to outlive the form.
// The settings may be null, which counts as cheat mode being off.
void GuildEdit::Init(const MenuSetup& setup, const Universe& catalogue, UserProgression& progression,
                     const GameConfig& content, bool createMenu, Settings* gameSettings, MenuSystems& menuSystems) {
    menuSetup = &setup;
    universe = &catalogue;
    userProgression = &progression;
    gameConfig = &content;
    isCreateMenu = createMenu;
    settings = gameSettings;
    GetNode().SetActive(false);
    // The device's country is the starting choice. The blank Populate does not reset it, so a
    // country picked earlier stays when the create tab is shown again.
    countryCode = CountryUtil::GetDeviceCountryCode();
    if (CountryPickerWidget* picker = countryPickerWidget.Get()) {
        // The pick is read back as the form is sent; the name beside the flag follows it.
        picker->Init(Bind(this,
                          [this] {
                              // A picker without a country gives an empty code, which is also what
                              // GetCountryCode then returns to the sender.
                              countryCode = countryPickerWidget->GetCountryCode().value_or("");
                              ShowCountry();
                          }),
                     setup, menuSystems);
    }
    const std::pair<engine::Toggle*, std::string_view> levels[] = {{toggleEasy.Get(), "guild_challenge/level_easy"},
                                                                   {toggleMedium.Get(), "guild_challenge/level_medium"},
                                                                   {toggleHard.Get(), "guild_challenge/level_hard"}};
    for (const auto& [toggle, term] : levels) {
        // A toggle without a TextToggle component keeps the label it has.
        if (TextToggle* text = toggle->GetNode().GetComponent<TextToggle>()) {
            text->SetLabel(LocalizationUtil::GetString(term));
        }
    }
    nameField->SetValidator([this](const std::string&, int, char32_t added) -> char32_t {
        if (UIUtils::IsNameCharacter(added, nameFilter, universe)) {
            return added;
        }
        // The character is not taken, and the player is told why rather than left with a name not typed.
        SceneNodeExtensions::SetActiveNullSafe(nameCharactersHint.Get(), true);
        return 0;
    });
    nameField->SetCharacterLimit(content.guild->maxGuildNameLength);
    descriptionField->SetValidator(Filtered(catalogue, descriptionFilter));
    descriptionField->SetCharacterLimit(content.guild->maxDescriptionLength);
}

// Showing always loads blank values. A caller that edits an existing guild has to call Populate
// with its state afterwards, or the form stays empty.
void GuildEdit::SetVisible(bool visible) {
    GetNode().SetActive(visible);
    if (visible) {
        Populate();
        UpdateShow(true);
    }
}

void GuildEdit::Populate() {
    SceneNodeExtensions::SetActiveNullSafe(nameCharactersHint.Get(), false);
    nameField->SetTextSilently("");
    descriptionField->SetTextSilently("");
    // A new guild starts at the configured lowest level, though the buttons can step below it down
    // to 1.
    joinCriteria = gameConfig->guild->joinCriteriaLevelMin;
    iconIndex = 0;
    numNameChanges = 0;
    nameField->SetInteractable(true);
    // The final word on the name field falls in UpdateShow, which combines this flag with the
    // changes left and the cheat mode.
    canEditName = true;
    for (engine::Button* button : {nextGuildIconButton.Get(), previousGuildIconButton.Get(), nextJoinLevelButton.Get(),
                                   previousJoinLevelButton.Get()}) {
        button->GetNode().SetActive(true);
    }
    if (engine::Button* region = regionButton.Get()) {
        region->SetInteractable(true);
    }
    ShowCountry();
    UpdateShow(true);
}

// Loads an existing guild and locks what the role may not change. The fields are all set before
// UpdateShow runs, because it derives the badges, the icon and the name field's state from them.
void GuildEdit::Populate(const GuildState& guildState, GuildMemberRole role) {
    const bool leader = role == GuildMemberRole::Leader;
    nameField->SetInteractable(leader);
    canEditName = leader;
    for (engine::Button* button : {nextGuildIconButton.Get(), previousGuildIconButton.Get(), nextJoinLevelButton.Get(),
                                   previousJoinLevelButton.Get()}) {
        button->GetNode().SetActive(leader);
    }
    if (engine::Button* region = regionButton.Get()) {
        region->SetInteractable(leader);
    }
    SceneNodeExtensions::SetActiveNullSafe(nameCharactersHint.Get(), false);
    nameField->SetTextSilently(guildState.guildName);
    descriptionField->SetTextSilently(guildState.guildDescription);
    joinCriteria = guildState.minLevelCriteria;
    guildChallengeLevel = guildState.guildChallengeLevel;
    countryCode = guildState.countryCode;
    numNameChanges = guildState.numNameChanges;
    // A negative index, as for an icon that is not found, becomes 0. The form then shows the first
    // icon, and GetIcon returns that icon's id when the guild is saved.
    iconIndex = std::max(0, menuSetup->GetGuildIconIndex(guildState.guildIcon));
    ShowCountry();
    UpdateShow(true);
}

// Pushes countryCode out to the picker and the label, either of which a layout may leave out. A
// country without a name is shown with the term for any country.
void GuildEdit::ShowCountry() {
    if (CountryPickerWidget* picker = countryPickerWidget.Get()) {
        picker->SetCountry(countryCode);
    }
    if (engine::Label* label = countryText.Get()) {
        const std::string& name = menuSetup->GetCountry(countryCode).name;
        label->SetText(LocalizationUtil::GetString(name.empty() ? "guild/country_any" : name));
    }
}

// With a limit of 3 and 2 changes made, 1 is left. The result goes below zero if the count exceeds
// the limit, so callers test for more than zero rather than for equality.
int GuildEdit::NameChangesLeft() const {
    return gameConfig->guild->maxGuildNameChanges - numNameChanges;
}

// Redraws the form from its fields. Changes to the join level pass false, which spares destroying
// and rebuilding the icon.
void GuildEdit::UpdateShow(bool updateIcon) {
    // The highest level doubles as the mark for a closed guild. With a maximum of 50, a value of
    // 49 is shown as a minimum level, while 50 shows the closed badge and no number.
    const bool closed = joinCriteria == gameConfig->guild->joinCriteriaLevelMax;
    levelBadgeObject->SetActive(!closed);
    closedBadgeObject->SetActive(closed);
    joinCriteriaText->SetText(closed ? std::string() : fmt::format("{}", joinCriteria));
    minLevelTitleText->SetText(
        LocalizationUtil::GetString(closed ? "ui/guild_closed" : "ui/guild_edit_sub_header_min_lvl"));
    if (updateIcon) {
        const std::vector<AvatarEntry>& icons = menuSetup->guildConfiguration.guildIcons;
        // Switching the buttons off at both ends is what keeps iconIndex inside the list. The size
        // is cast to int before 1 is taken away: an empty list gives -1 and the button is off,
        // where an unsigned size would wrap to a huge number.
        nextGuildIconButton->SetInteractable(iconIndex < static_cast<int>(icons.size()) - 1);
        previousGuildIconButton->SetInteractable(iconIndex > 0);
        // The previous icon's node is removed first, or each step would stack another icon in the
        // container.
        RenderUtil::DestroyChildren(guildIconContainer.Get());
        const AvatarEntry& icon = menuSetup->GetGuildIcon(GetIcon());
        // An entry with a blueprint is drawn from it, and its sprite is used only when there is
        // none.
        if (const Node* blueprint = icon.blueprint.Get()) {
            RenderUtil::InstantiateBlueprint(blueprint, guildIconContainer.Get());
        } else if (const engine::Sprite* sprite = icon.sprite.Get()) {
            guildIconContainer->GetOrAddComponent<engine::UiImage>().SetSprite(sprite);
        }
    }
    const int left = NameChangesLeft();
    nameInputInfoText->SetText(LocalizationUtil::GetString(isCreateMenu ? "term:guild/edit_name_message"
                                                           : left > 0   ? "term:guild/edit_name_message_last_time"
                                                                        : "term:guild/edit_name_message_not_allowed"));
    // An officer's canEditName is false, so neither changes left nor cheat mode opens the field.
    // For a leader, cheat mode lifts only the limit on the number of changes.
    nameField->SetInteractable(canEditName &&
                               (isCreateMenu || left >= 1 || (settings != nullptr && settings->IsCheatMode())));
}

std::string GuildEdit::GetName() const {
    return nameField->Text();
}

std::string GuildEdit::GetDescription() const {
    return descriptionField->Text();
}

std::string GuildEdit::GetIcon() const {
    const std::vector<AvatarEntry>& icons = menuSetup->guildConfiguration.guildIcons;
    // An index outside the list, as with no icons configured, gives an empty id instead of reading
    // past the end.
    return iconIndex >= 0 && iconIndex < static_cast<int>(icons.size()) ? icons[static_cast<size_t>(iconIndex)].id
                                                                        : std::string();
}

// The level travels as the name of its enum value, the form in which GuildEditPopup hands it to
// EditGuild.
std::string GuildEdit::GetGuildChallengeLevel() const {
    return std::string(EnumName(guildChallengeLevel));
}

void GuildEdit::OnNextIconButton() {
    // There is no clamp here: the step relies on UpdateShow having switched the button off at the
    // last icon.
    iconIndex += 1;
    UpdateShow(true);
}

void GuildEdit::OnPreviousIconButton() {
    // As with the next button, the lower bound is kept by UpdateShow, which disables this button
    // at index 0.
    iconIndex -= 1;
    UpdateShow(true);
}

// Steps through the levels in a ring. With a maximum of 50, 49 goes to 50, which means closed, and
// the next press goes to 1.
void GuildEdit::OnIncreaseJoinCriteriaButton() {
    joinCriteria = joinCriteria == gameConfig->guild->joinCriteriaLevelMax ? 1 : joinCriteria + 1;
    UpdateShow(false);
}

// The same ring backwards: with a maximum of 50, 2 goes to 1 and 1 goes to 50, so one press below
// the lowest level closes the guild.
void GuildEdit::OnDecreaseJoinCriteriaButton() {
    // The lower end wraps at 1 itself, whatever the lowest level a new guild starts at.
    joinCriteria = joinCriteria == 1 ? gameConfig->guild->joinCriteriaLevelMax : joinCriteria - 1;
    UpdateShow(false);
}

void GuildEdit::OnToggleEasy(bool on) {
    // Only switching on sets a level. A call for a toggle going off is ignored, so it cannot
    // disturb the level chosen by another toggle, whichever call comes first.
    if (on) {
        SetGuildChallengeLevel(GuildChallengeLevel::Easy);
    }
}

void GuildEdit::OnToggleMedium(bool on) {
    if (on) {
        SetGuildChallengeLevel(GuildChallengeLevel::Medium);
    }
}

void GuildEdit::OnToggleHard(bool on) {
    if (on) {
        SetGuildChallengeLevel(GuildChallengeLevel::Hard);
    }
}

// Sets the stored level and its text but does not move the toggles; UpdateGuildChallengeToggles
// does that. The cast has to give 0, 1 and 2 for easy, medium and hard, the order that both
// methods use.
void GuildEdit::SetGuildChallengeLevel(GuildChallengeLevel level) {
    guildChallengeLevel = level;
    UpdateGuildChallengeText(static_cast<int>(level));
}

void GuildEdit::SetGuildChallengeLevelVisible(bool visible) {
    guildChallengeToggleGroup->SetActive(visible);
}

void GuildEdit::SetGuildChallengeLevelInteractible(bool interactable) {
    toggleEasy->SetInteractable(interactable);
    toggleMedium->SetInteractable(interactable);
    toggleHard->SetInteractable(interactable);
}

void GuildEdit::UpdateGuildChallengeToggles(int level) {
    engine::Toggle* toggles[] = {toggleEasy.Get(), toggleMedium.Get(), toggleHard.Get()};
    // The range is checked before the level is used as an index, and a level outside 0 to 2 leaves
    // the toggles as they are.
    if (level < 0 || level > 2) {
        return;
    }
    // A toggle that is already on is left alone. Only the chosen toggle is touched here, none is
    // switched off.
    if (!toggles[level]->IsOn()) {
        toggles[level]->SetOn(true);
    }
}

void GuildEdit::UpdateGuildChallengeText(int level) {
    // An unknown level keeps the text shown before instead of hiding all three.
    if (level < 0 || level > 2) {
        return;
    }
    textLevelEasy->SetActive(level == 0);
    textLevelMedium->SetActive(level == 1);
    textLevelHard->SetActive(level == 2);
}

void GuildEdit::OnFrame() {
    // Typing a name never triggers the developers' keys.
    if (Globals* globals = Globals::GetDontCreate()) {
        globals->DisableKeyboardInput();
    }
    // An open on-screen keyboard keeps to the filter of the field that it types into.
    const std::shared_ptr<engine::TouchScreenKeyboard> keyboard = engine::TouchScreenKeyboard::Current();
    // A null universe means that Init has not run, so there are no ranges to filter with yet.
    if (keyboard == nullptr || !keyboard->IsActive() || universe == nullptr) {
        return;
    }
    if (nameField->IsFocused()) {
        // The hint appears when the filter reports true and stays up until the form is populated
        // again. The member string carries the name's keyboard text from one frame to the next.
        if (UIUtils::FilterNameTouchScreenKeyboard(keyboard.get(), nameFilter, *universe, currentNameText)) {
            SceneNodeExtensions::SetActiveNullSafe(nameCharactersHint.Get(), true);
        }
    } else if (descriptionField->IsFocused()) {
        // The description has no hint of its own, so the text is filtered without telling the
        // player.
        UIUtils::FilterTouchScreenKeyboard(keyboard.get(), descriptionFilter, *universe, currentDescriptionField);
    }
}

}  // namespace grix
