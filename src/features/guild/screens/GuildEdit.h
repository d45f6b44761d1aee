#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progress/guild/GuildMember.h"
#include "progress/guild/GuildState.h"

namespace grix {

class CountryPickerWidget;

class GameConfig;
class MenuSetup;
class MenuSystems;
class Settings;
class UserProgression;
struct Universe;

namespace engine {
class Button;
class Label;
class TextField;
class Toggle;
}  // namespace engine

/// The guild form of the create tab and of the edit popup: name, description, icon, country, join rule (a minimum
/// hero level, or closed) and, when editing, the guild challenge level. The leader may change everything, an officer
/// only the description and the challenge level.
class GuildEdit : public Component {
public:
    /// No line breaks, and in the Latin range only letters, digits and the blank.
    static constexpr int nameFilter = 3;
    static constexpr int descriptionFilter = 1;

    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup, const Universe& universe, UserProgression& userProgression,
              const GameConfig& gameConfig, bool isCreateMenu, Settings* settings, MenuSystems& menuSystems);
    void SetVisible(bool visible);
    void Populate();
    void Populate(const GuildState& guildState, GuildMemberRole role);
    void UpdateShow(bool updateIcon);

    std::string GetName() const;
    std::string GetDescription() const;
    std::string GetIcon() const;
    /// Always empty: the guild names no language.
    std::string GetLanguage() const { return {}; }
    std::string GetCountryCode() const { return countryCode; }
    int GetJoinCriteria() const { return joinCriteria; }
    std::string GetGuildChallengeLevel() const;

    void OnNextIconButton();
    void OnPreviousIconButton();
    void OnIncreaseJoinCriteriaButton();
    void OnDecreaseJoinCriteriaButton();
    void OnToggleEasy(bool on);
    void OnToggleMedium(bool on);
    void OnToggleHard(bool on);
    void SetGuildChallengeLevel(GuildChallengeLevel level);
    void SetGuildChallengeLevelVisible(bool visible);
    void SetGuildChallengeLevelInteractible(bool interactable);
    void UpdateGuildChallengeToggles(int level);
    void UpdateGuildChallengeText(int level);
    void OnStartEdit() {}
    void OnEditDone() {}

    Ref<engine::TextField> nameField;
    Ref<engine::TextField> descriptionField;
    Ref<engine::Label> nameInputInfoText;
    /// Says which characters a name may hold, once the name's field has refused one that was typed.
    OptionalRef<Node> nameCharactersHint;
    Ref<Node> levelBadgeObject;
    Ref<Node> closedBadgeObject;
    Ref<engine::Label> minLevelTitleText;
    Ref<engine::Label> joinCriteriaText;
    Ref<Node> guildIconContainer;
    Ref<engine::Button> nextGuildIconButton;
    Ref<engine::Button> previousGuildIconButton;
    Ref<engine::Button> nextJoinLevelButton;
    Ref<engine::Button> previousJoinLevelButton;
    OptionalRef<engine::Button> regionButton;
    OptionalRef<engine::Label> countryText;
    OptionalRef<CountryPickerWidget> countryPickerWidget;
    Ref<Node> guildChallengeToggleGroup;
    Ref<engine::Toggle> toggleEasy;
    Ref<engine::Toggle> toggleMedium;
    Ref<engine::Toggle> toggleHard;
    Ref<Node> textLevelEasy;
    Ref<Node> textLevelMedium;
    Ref<Node> textLevelHard;

protected:
    void OnFrame() override;

private:
    int NameChangesLeft() const;
    void ShowCountry();

    int joinCriteria = 1;
    /// What the on-screen keyboard holds for the name and the description, filtered as they are typed.
    std::string currentNameText;
    std::string currentDescriptionField;
    int iconIndex = 0;
    bool isCreateMenu = false;
    GuildChallengeLevel guildChallengeLevel = GuildChallengeLevel::Medium;
    bool canEditName = true;
    std::string countryCode;
    int numNameChanges = 0;
    const Universe* universe = nullptr;
    const GameConfig* gameConfig = nullptr;
    const MenuSetup* menuSetup = nullptr;
    UserProgression* userProgression = nullptr;
    Settings* settings = nullptr;
};

}  // namespace grix
