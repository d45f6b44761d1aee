/*
 * Fills the widgets that present one quest objective, or a summary of a whole quest. The element
 * reads progress from the quest progression data, then drives the progress bar, the texts, the
 * lock markers, the icon and the go button from it. Init must run before the other calls on the
 * element, because the Show methods and cheat handlers use the progression pointers it stores
 * without testing them. The go button keeps its own copy of what is shown and rechecks itself each
 * scheduled interval while an encounter is missing. A click first runs the owner's callback and
 * then navigates.
 */
#include "features/quests/screens/QuestObjectiveElement.h"

#include "base/Archive.h"
#include "base/Enum.h"
#include "content/items/ItemConfig.h"
#include "content/lineups/LineupFiltersConfig.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "content/units/UnitTypeConfig.h"
#include "core/text/LocalizationUtil.h"
#include "engine/render/images/Sprite.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/quests/logic/QuestsProgression.h"
#include "features/quests/screens/QuestNavigationMenuUtils.h"
#include "features/quests/screens/QuestObjectiveLocalizationExtension.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/items/ItemLooks.h"
#include "ui/widgets/progress/ProgressBar2.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {

void QuestObjectiveIcon::Describe(Archive& archive) {
    Component::Describe(archive);
    // The archive gets the members that are set from outside; menuSetup and assetBundleGroup are
    // left out because Init supplies them at run time.
    GRIX_FIELDS(archive, itemIcon, objectiveTypeContent, objectiveTypeIcon, spriteCollection);
}

// Keeps the address of the setup, so the setup must outlive this icon. The group string is copied.
void QuestObjectiveIcon::Init(const MenuSetup& setup, const std::string& group) {
    menuSetup = &setup;
    assetBundleGroup = group;
}

void QuestObjectiveIcon::ShowSprite(const std::string& id) {
    // A missing collection counts as no sprite. The content node then goes inactive, so a sprite
    // from an earlier objective does not stay visible.
    const engine::Sprite* sprite = spriteCollection != nullptr ? spriteCollection->Get(id, "None") : nullptr;
    if (objectiveTypeContent) {
        objectiveTypeContent->SetActive(sprite != nullptr);
    }
    if (sprite != nullptr && objectiveTypeIcon) {
        objectiveTypeIcon->SetSprite(sprite);
    }
}

// Tries the sources in a fixed order and stops at the first that applies: the objective's own icon
// id, the item to collect, the gem of a single required unit, then the first part of the go link.
void QuestObjectiveIcon::Show(const AQuestObjectiveConfig& objective) {
    // Both visuals are switched off first, since the icon is reused between objectives and a later
    // branch turns on at most one of them. If no source applies, both stay hidden.
    if (itemIcon) {
        itemIcon->GetNode().SetActive(false);
    }
    if (objectiveTypeContent) {
        objectiveTypeContent->SetActive(false);
    }
    if (!objective.iconId.empty()) {
        ShowSprite(objective.iconId);
        // An icon id ends the search even when the sprite lookup finds nothing, so the item and
        // link sources are not tried as a substitute.
        return;
    }
    const ItemConfig* item = objective.GetItemToCollect();
    if (item == nullptr) {
        // Consulted when there is no direct item. A collection objective that filters on exactly
        // one unit is shown through that unit's gem; a filter without a unit leaves item null.
        if (const auto* collection = objective.As<CollectionQuestObjectiveConfig>();
            collection != nullptr && collection->collectionRequirements.IsSingleUnitFilter()) {
            const UnitTypeConfig* unit = collection->collectionRequirements.GetSingleUnitFilterUnit();
            item = unit != nullptr ? unit->gem : nullptr;
        }
    }
    // Having an item is not enough: without an item icon widget, or before Init has set menuSetup,
    // control falls through to the link sprite below.
    if (item != nullptr && itemIcon && menuSetup != nullptr) {
        itemIcon->Init(item->ToItemVisuals(), *menuSetup, assetBundleGroup);
        itemIcon->GetNode().SetActive(true);
        return;
    }
    // The first link part selects the sprite, with its enum name as the id. An empty parts list
    // has to be ruled out before front() is called.
    if (objectiveTypeContent && objective.goLink && !objective.goLink->parts.empty()) {
        ShowSprite(EnumName(objective.goLink->parts.front()));
    }
}

void QuestObjectiveIcon::Clear() {
    if (itemIcon) {
        itemIcon->Clear();
    }
}

void QuestObjectivesGoButton::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, button, noConnection);
    GRIX_METHODS(archive, OnGoButton);
}

// Stores pointers taken from the menu reference, so the objects behind them must outlive the
// button. userProgression is dereferenced at once and must not be null. The button starts hidden
// and appears when Show is called.
void QuestObjectivesGoButton::Init(const MenuReference& menuReference, std::function<void()> onGoCallback) {
    userProgressionData = &menuReference.userProgression->userProgressionData;
    settings = menuReference.settings;
    menuSystems = menuReference.menuSystems;
    gameConfig = menuReference.gameConfig;
    goCallback = std::move(onGoCallback);
    GetNode().SetActive(false);
    if (noConnection) {
        noConnection->SetActive(false);
    }
}

// Missing settings count as cheat mode being off.
bool QuestObjectivesGoButton::CheatMode() const {
    return settings != nullptr && settings->IsCheatMode();
}

// Stores the quest, objective and return link before UpdateButtonState, which judges validity from
// those fields. The objective is held as a raw pointer, so its config must stay alive until Hide
// or the next Show.
void QuestObjectivesGoButton::Show(const QuestInstancePtr& quest, const AQuestObjectiveConfig* shownObjective,
                                   std::optional<DeepLink> returnLink) {
    questInstanceConfig = quest;
    objective = shownObjective;
    forceNavigationReturnLink = std::move(returnLink);
    GetNode().SetActive(true);
    button->GetNode().SetActive(true);
    UpdateButtonState();
}

void QuestObjectivesGoButton::Hide() {
    GetNode().SetActive(false);
    // Clearing the quest is what stops the polling in OnFrame; the scheduler itself is left in
    // whatever state it had.
    questInstanceConfig = nullptr;
    objective = nullptr;
}

// The null tests come first so that the progression is asked only when everything it needs is
// present. A hidden button therefore reports false.
bool QuestObjectivesGoButton::IsGoButtonValid() const {
    return questInstanceConfig != nullptr && objective != nullptr && userProgressionData != nullptr &&
           userProgressionData->quests.CanGoToQuestObjective(questInstanceConfig, objective, CheatMode());
}

// Narrows an invalid button down to the one cause that may pass by itself. Other causes give
// false, so UpdateButtonState does not poll for them.
bool QuestObjectivesGoButton::IsGoButtonNotValidBecauseMissingEncounter() const {
    return questInstanceConfig != nullptr && objective != nullptr && !IsGoButtonValid() &&
           userProgressionData->quests.IsEncounterObjectiveMissingEncounter(questInstanceConfig, objective);
}

// There are three outcomes. A valid button is interactable and polling pauses. An invalid one that
// waits for an encounter shows noConnection and keeps polling. An invalid one for another reason
// is disabled, with neither the marker nor polling, until the next Show or a direct call.
void QuestObjectivesGoButton::UpdateButtonState() {
    const bool valid = IsGoButtonValid();
    button->SetInteractable(valid);
    const bool waitingForEncounter = !valid && IsGoButtonNotValidBecauseMissingEncounter();
    if (noConnection) {
        noConnection->SetActive(waitingForEncounter);
    }
    if (waitingForEncounter) {
        buttonStateUpdateScheduler.UnPause();
    } else {
        buttonStateUpdateScheduler.Pause();
    }
}

void QuestObjectivesGoButton::OnFrame() {
    // The quest test comes first, so the scheduler receives no time while nothing is shown. Once
    // the encounter appears, the update enables the button and pauses the scheduler again.
    if (questInstanceConfig != nullptr && buttonStateUpdateScheduler.IsScheduled(engine::Time::Delta())) {
        UpdateButtonState();
    }
}

void QuestObjectivesGoButton::OnGoButton() {
    // Validity is checked again at the click, because the state may have changed since the last
    // update, which does not repeat while the scheduler is paused.
    if (!IsGoButtonValid() || menuSystems == nullptr || gameConfig == nullptr) {
        return;
    }
    // The owner may close itself and this button with it: keep what the navigation needs.
    const QuestInstancePtr quest = questInstanceConfig;
    const AQuestObjectiveConfig* goObjective = objective;
    const std::optional<DeepLink> returnLink = forceNavigationReturnLink;
    MenuSystems* registry = menuSystems;
    const GameConfig* config = gameConfig;
    UserProgressionData* data = userProgressionData;
    const bool cheat = CheatMode();
    // The callback must come before the navigation, so that the owner can close before the target
    // menu is opened. After it, only the locals are used and no member is read.
    if (goCallback) {
        goCallback();
    }
    QuestNavigationMenuUtils(*registry, *data, *config).GoToQuestObjective(quest, goObjective, returnLink, cheat);
}

void QuestObjectiveElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, progressBar, description, lockedDescription, goButton, completedCheckmark, lineupLockedContent,
                gameModeLockedContent, cheatContainer, questObjectiveIcon, descriptionAmountColor);
    GRIX_METHODS(archive, OnCheatResetProgressButton, OnCheatDecreaseProgressButton, OnCheatIncreaseProgressButton,
                 OnCheatCompleteButton);
}

// Lets callers switch optional nodes without testing each one; an unset reference is ignored.
void QuestObjectiveElement::SetActive(OptionalRef<Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

// Must run before any Show method. userProgression must not be null, and the stored pointers are
// not owned here, so what they point to has to outlive the element.
void QuestObjectiveElement::Init(const MenuReference& menuReference, const std::string& assetBundleGroup,
                                 std::function<void()> onGoCallback) {
    userProgression = menuReference.userProgression;
    userProgressionData = &userProgression->userProgressionData;
    menuSetup = menuReference.menuSetup;
    settings = menuReference.settings;
    // Has to be worked out before the callback is moved into the go button below, since a
    // moved-from function can no longer be relied on for this test.
    hasGoButton = goButton && onGoCallback != nullptr;
    hasCheckmark = static_cast<bool>(completedCheckmark);
    SetActive(completedCheckmark, false);
    if (goButton) {
        goButton->Init(menuReference, std::move(onGoCallback));
    }
    if (questObjectiveIcon && menuSetup != nullptr) {
        questObjectiveIcon->Init(*menuSetup, assetBundleGroup);
    }
}

// Asks for the type-specific text first and falls back to the quest's own description if that is
// missing or empty. With neither, the result is an empty string. The encounter is looked up only
// for live event objectives, and its shared pointer is held here while the raw pointer is in use.
std::string QuestObjectiveElement::ObjectiveText(const QuestInstancePtr& quest,
                                                 const AQuestObjectiveConfig& objective) const {
    std::shared_ptr<Encounter> encounter;
    if (objective.IsLiveEventEncounterObjective()) {
        encounter = userProgressionData->quests.GetQuestEncounter(quest, objective, false, true);
    }
    std::optional<std::string> text = QuestObjectiveLocalizationExtension::GetDescriptionWithAmountColor(
        &objective, encounter.get(), descriptionAmountColor, objective.targetValue);
    if ((!text || text->empty()) && quest->config != nullptr && !quest->config->parameters.description.empty()) {
        return LocalizationUtil::GetString(quest->config->parameters.description);
    }
    return text.value_or(std::string{});
}

void QuestObjectiveElement::ShowDescription(const AQuestObjectiveConfig& objective, const QuestInstancePtr& quest,
                                            bool locked, std::optional<GameMode> gameMode) {
    // The locked text needs to know which game mode is closed. If the objective is locked but no
    // mode was reported, the normal description is shown instead.
    if (locked && gameMode && menuSetup != nullptr) {
        if (lockedDescription) {
            lockedDescription->SetText(UIUtils::GetLockedGameModeLocaString(*menuSetup, *gameMode).ToString());
            lockedDescription->GetNode().SetActive(true);
        }
        if (description) {
            description->GetNode().SetActive(false);
        }
        return;
    }
    if (description) {
        description->SetText(ObjectiveText(quest, objective));
        description->GetNode().SetActive(true);
    }
    if (lockedDescription) {
        lockedDescription->GetNode().SetActive(false);
    }
}

void QuestObjectiveElement::ShowObjective(const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective,
                                          QuestDisplayState displayState, std::optional<DeepLink> returnLink,
                                          bool showGoButton, bool showProgressTextWhenCompleteOrLocked) {
    // Remembered for the cheat handlers, which act on the last objective shown. The objective is
    // kept by address, so its config must outlive its display here.
    currentQuest = quest;
    currentObjective = &objective;
    const QuestsProgressionData& quests = userProgressionData->quests;
    const int target = quests.GetQuestObjectiveProgressTarget(*quest, objective);
    int current = 0;
    bool completed = false;
    // A claimed quest counts as finished whatever progress is stored: with a target of 5, the bar
    // gets 5 of 5 and completed is true.
    if (displayState == QuestDisplayState::Claimed) {
        current = target;
        completed = true;
    } else {
        current = quests.GetQuestObjectiveProgressValue(*quest, objective, true);
        completed = quests.IsQuestObjectiveCompleted(*quest, objective);
    }
    // Completion has a visible effect only if a checkmark node exists. Without one, a finished
    // objective keeps its amount text and may still show the go button.
    const bool checkmark = hasCheckmark && completed;
    std::optional<GameMode> gameMode;
    const bool gameModeUnlocked = quests.IsQuestObjectiveDeepLinkGameModeUnlocked(objective, gameMode);
    // The amount is hidden once the checkmark replaces it or the game mode is locked, unless the
    // caller asks to keep it. For example, an objective at 3 of 3 with a checkmark shows no amount
    // while that flag is false.
    const bool showAmountText = (!checkmark && gameModeUnlocked) || showProgressTextWhenCompleteOrLocked;
    progressBar->SetProgress(static_cast<float>(current), target, showAmountText, false);
    if (progressBar->progressText) {
        progressBar->progressText->GetNode().SetActive(showAmountText);
    }
    SetActive(gameModeLockedContent, !gameModeUnlocked);
    ShowDescription(objective, quest, !gameModeUnlocked, gameMode);
    SetActive(completedCheckmark, checkmark);
    if (questObjectiveIcon) {
        questObjectiveIcon->Show(objective);
    }
    if (hasGoButton) {
        if (showGoButton && !checkmark) {
            goButton->Show(quest, &objective, std::move(returnLink));
            // The lineup lock is evaluated only alongside a visible go button; the other two
            // branches clear the marker so it cannot linger from an earlier objective.
            SetActive(lineupLockedContent, quests.IsQuestObjectiveLockedByLineupRestrictions(*quest, objective));
        } else {
            goButton->Hide();
            SetActive(lineupLockedContent, false);
        }
    } else {
        SetActive(lineupLockedContent, false);
    }
    // The cheat controls need all of these at once: a quest in progress, an objective that can be
    // cheated, and settings with cheat mode on.
    SetActive(cheatContainer, displayState == QuestDisplayState::InProgress &&
                                  QuestsProgressionData::CanCheatObjectiveProgress(&objective) && settings != nullptr &&
                                  settings->IsCheatMode());
}

void QuestObjectiveElement::ShowQuest(const QuestInstancePtr& quest, QuestDisplayState displayState) {
    currentQuest = quest;
    // No single objective is on display, so the cheat handlers do nothing until ShowObjective sets
    // one again.
    currentObjective = nullptr;
    const QuestsProgressionData& quests = userProgressionData->quests;
    const auto& objectives = quest->config->objectives;
    int needed = 0;
    int done = 0;
    // A single objective shows its own progress. Several are summed up by counting those that
    // reached their target: values of 5/5, 2/4 and 1/1 give 2 of 3. An empty list gives 0 of 0.
    if (objectives.size() == 1) {
        needed = quests.GetQuestObjectiveProgressTarget(*quest, *objectives.front());
        done = quests.GetQuestObjectiveProgressValue(*quest, *objectives.front(), true);
    } else {
        needed = static_cast<int>(objectives.size());
        for (const auto& objective : objectives) {
            if (quests.GetQuestObjectiveProgressValue(*quest, *objective, false) >=
                quests.GetQuestObjectiveProgressTarget(*quest, *objective)) {
                ++done;
            }
        }
    }
    progressBar->SetProgress(static_cast<float>(done), needed, true, false);
    bool locked = false;
    if (displayState == QuestDisplayState::GenericLocked) {
        for (const auto& objective : objectives) {
            std::optional<GameMode> gameMode;
            quests.IsQuestObjectiveDeepLinkGameModeUnlocked(*objective, gameMode);
            if (gameMode) {
                if (lockedDescription && menuSetup != nullptr) {
                    lockedDescription->SetText(UIUtils::GetLockedGameModeLocaString(*menuSetup, *gameMode).ToString());
                }
                locked = true;
                // The first objective that reports a game mode supplies the locked text; later
                // ones are not examined.
                break;
            }
        }
    }
    if (!locked && description) {
        std::string text;
        // The quest's own description wins, then the text of a sole objective, then a generic
        // line. With three objectives, that line has its amount replaced by a coloured "3".
        if (!quest->config->parameters.description.empty()) {
            text = LocalizationUtil::GetString(quest->config->parameters.description);
        } else if (objectives.size() == 1) {
            text = ObjectiveText(quest, *objectives.front());
        } else {
            text = LocalizationUtil::GetString2("ui/quests_generic_objectives_description")
                       .Replace("amount", StringExtension::AddRichTextColor(std::to_string(objectives.size()),
                                                                            descriptionAmountColor))
                       .ToString();
        }
        description->SetText(text);
    }
    if (description) {
        description->GetNode().SetActive(!locked);
    }
    if (lockedDescription) {
        lockedDescription->GetNode().SetActive(locked);
    }
    // These parts belong to the view of a single objective and are switched off, as the same
    // element may have shown one before.
    SetActive(gameModeLockedContent, false);
    SetActive(completedCheckmark, false);
    if (goButton) {
        goButton->Hide();
    }
    SetActive(cheatContainer, false);
}

// Builds sample states from the config alone, without reading player progress. With a target of 3,
// index 0 is locked at 0, index 1 gives 2 of 3 with the amount visible, and index 2 gives 3 of 3
// with the checkmark. With a target of 1, index 0 is complete at once.
void QuestObjectiveElement::ShowDebug(const AQuestObjectiveConfig& objective) {
    const int target = objective.targetValue;
    const int index = objective.objectiveIndex;
    const bool locked = index == 0 && target > 1;
    const int current = locked ? 0 : index + 1;
    const bool showAmount = current != target && !locked;
    progressBar->SetProgress(static_cast<float>(current), target, showAmount, false);
    if (progressBar->progressText) {
        progressBar->progressText->GetNode().SetActive(showAmount);
    }
    if (lockedDescription) {
        lockedDescription->SetText("First Objective is locked");
        lockedDescription->GetNode().SetActive(locked);
    }
    if (description) {
        description->SetText("Debug Objective " + std::to_string(index) + " of " + std::to_string(target));
        description->GetNode().SetActive(!locked);
    }
    SetActive(gameModeLockedContent, locked);
    SetActive(completedCheckmark, current == target);
    if (goButton) {
        goButton->Hide();
    }
    if (questObjectiveIcon) {
        questObjectiveIcon->Show(objective);
    }
}

// Like the other cheat handlers, it changes the progression and not the widgets, which take new
// values when a Show method runs. Both pointers are needed, so it does nothing before the first
// ShowObjective or after ShowQuest.
void QuestObjectiveElement::OnCheatResetProgressButton() {
    if (currentQuest != nullptr && currentObjective != nullptr) {
        userProgression->questsProgression->Cheat_ResetQuestObjectiveProgress(currentQuest, *currentObjective);
    }
}

void QuestObjectiveElement::OnCheatDecreaseProgressButton() {
    if (currentQuest != nullptr && currentObjective != nullptr) {
        userProgression->questsProgression->Cheat_DecreaseQuestObjectiveProgress(currentQuest, *currentObjective);
    }
}

void QuestObjectiveElement::OnCheatIncreaseProgressButton() {
    if (currentQuest != nullptr && currentObjective != nullptr) {
        userProgression->questsProgression->Cheat_IncreaseQuestObjectiveProgress(currentQuest, *currentObjective);
    }
}

void QuestObjectiveElement::OnCheatCompleteButton() {
    if (currentQuest != nullptr && currentObjective != nullptr) {
        userProgression->questsProgression->Cheat_CompleteQuestObjective(currentQuest, *currentObjective);
    }
}

}  // namespace grix
