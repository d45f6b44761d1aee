/*
 * Runs the popup for one unit ability: its description, a table of coming levels, the price of the
 * next step, and a try-out battle. Show copies the unit's config and fills the card; a level-up or
 * elevation goes through the unit progression first, and only then raises the card's own copy and
 * plays its routines. The inLevelUpSequence flag holds further taps back until a routine ends and
 * redraws the table and buttons. ForceHide stops the routines, clears the costs, unloads the
 * bundle group and drops the inventory subscription that Show made.
 */
#include "features/units/screens/AbilityCard2.h"

#include <algorithm>
#include <cmath>

#include "base/Archive.h"
#include "base/Bind.h"
#include "battle/definitions/levels/Level.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "battle/definitions/skills/SkillTutorialOverrides.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/Location.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/tutorials/MetaTutorials.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/KeyboardInputUtil.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixCrashlytics.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/items/logic/ItemProgression.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/store/screens/NotEnoughGoldPopup.h"
#include "features/units/logic/UnitProgression.h"
#include "features/units/screens/CollectionMenu.h"
#include "features/units/screens/ElevationPopup.h"
#include "features/units/screens/UnitProfileElevationGroup.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/SkillTutorialMetaData.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/PlayerUnitConfigFactory.h"
#include "progress/units/UnitProgress.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/Globals.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "settings/BuildSettings.h"
#include "settings/DownloadGroupId.h"
#include "settings/Settings.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/framework/QuitPopup.h"
#include "ui/input/ForceNavigation.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/items/ItemCard.h"
#include "ui/widgets/items/ItemProgressElement.h"
#include "ui/widgets/utils/UIUtilsPopups.h"

namespace grix {

namespace {

// Takes optional scene references, so an element left unassigned is skipped instead of
// dereferenced.
void SetActive(OptionalRef<Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

/// " (+3)" after a buffed value.
std::string WithBuff(int base, int added) {
    // A base of 12 with 3 added reads 15 followed by a smaller (+3), so the total comes first.
    // With nothing added, the plain number stands alone.
    if (added < 1) {
        return std::to_string(base);
    }
    return std::to_string(base + added) + "<size=70%> (+" + std::to_string(added) + ")</size>";
}

std::string Percent(int value) {
    return LocalizationUtil::GetString2("term:ui/to_percent").Replace("percent", value).ToString();
}

}  // namespace

// Rows

void AbilityLevelElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, notReachedGroup, currentGroup, lastGroup, lastCurrentGroup, lockedIcon, lockedIconExplosion,
                completedIcon, levelsSkippedDelimeter, levelText, powerText, luckText, bonusText, evolveText,
                changedColor, toChangeColor, nonChangedColor);
}

void AbilityLevelElement::Show(int level, const UnitAbilityStats& stats, const UnitAbilityStats* below,
                               const UnitAbilityStats* added, const MenuSetup& /*menuSetup*/) {
    levelText->SetText(std::to_string(level));
    // Writes one stat in one of two modes. With added given, the row shows buffed totals and
    // colours the stats that a buff raises; the comparison with the level below is then ignored.
    // Without it, the stat is coloured when it differs from the level below: power 14 over 12
    // takes toChangeColor, 12 over 12 takes nonChangedColor.
    const auto write = [&](engine::Label& text, int value, int belowValue, int addedValue, bool percent) {
        if (added != nullptr) {
            const std::string shown = WithBuff(value, addedValue);
            text.SetText(percent && addedValue < 1 ? Percent(value) : shown);
            text.SetColor(addedValue >= 1 ? changedColor : nonChangedColor);
            return;
        }
        text.SetText(percent ? Percent(value) : std::to_string(value));
        text.SetColor(below != nullptr && belowValue != value ? toChangeColor : nonChangedColor);
    };
    const UnitAbilityStats none;
    const UnitAbilityStats& previous = below != nullptr ? *below : none;
    const UnitAbilityStats& buff = added != nullptr ? *added : none;
    write(*powerText, stats.power, previous.power, buff.power, false);
    write(*luckText, stats.luck, previous.luck, buff.luck, true);
    write(*bonusText, stats.roll, previous.roll, buff.roll, false);
    write(*evolveText, stats.evolve, previous.evolve, buff.evolve, false);
}

void AbilityElevateRow::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, elevateHeader, elevation, unlockedNextLevelText, unlockedNextLevelGroup, button);
}

void AbilityLevelDescription::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, descriptionText, levelText, check, availableAlpha, unavailableAlpha);
}

void AbilityLevelDescription::Init(int level, const UnitAbilityStats& stats, bool unlocked, bool available,
                                   bool current) {
    std::string text;
    // Stats below 1 are left out. Luck 10, rolls 1, power 0 and evolve 0 give " Luck: 10 Rolls:
    // 1", with the leading space that each label carries.
    const auto add = [&text](std::string_view label, int value) {
        if (value >= 1) {
            text += std::string(label) + std::to_string(value);
        }
    };
    add(" Luck: ", stats.luck);
    add(" Rolls: ", stats.roll);
    add(" Power: ", stats.power);
    add(" Evolve: ", stats.evolve);
    descriptionText->SetText(text);
    levelText->SetText(std::to_string(level));
    if (check) {
        check->GetNode().SetActive(unlocked);
    }
    // The current level is fully opaque whatever available says; the other levels take one of the
    // two configured alphas.
    const float alpha = current ? 1 : (available ? availableAlpha : unavailableAlpha);
    // Only the alpha is replaced, so the text keeps the colour it already had.
    Color color = descriptionText->GetColor();
    color.a = alpha;
    descriptionText->SetColor(color);
    Color levelColor = levelText->GetColor();
    levelColor.a = alpha;
    levelText->SetColor(levelColor);
}

void AbilityRankDescription::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, description, lockIcon, checkIcon);
}

void AbilityRankDescription::Init(const std::string& descriptionText, bool unlocked, int unitRank,
                                  const MenuSetup& menuSetup) {
    description->SetText(menuSetup.GetRankDisplayName(unitRank) + ": " + descriptionText);
    SetActive(lockIcon, !unlocked);
    SetActive(checkIcon, unlocked);
}

// The card

AbilityCard2::~AbilityCard2() {
    // The item event belongs to the ItemProgressionData class, not to this card, and its handler
    // captures a raw this. A card destroyed while still shown must leave the event here, or the
    // next item added would call into freed memory.
    Unsubscribe();
}

void AbilityCard2::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, iconRoot, headerText, subHeaderText, descriptionText, currentElevation, levelsRoot,
                levelTemplate, elevateRowTemplate, lastLevelReachedTemplate, tryItButton, tryItHighlight,
                rankUpButtonHighlight, closeButton, rankUpButton, levelUpGroup, rankRequiredGroup, rankRequiredText,
                elevateGroup, elevateButton, elevationRankRequiredGroup, elevationRankRequiredText, costGroup, costRoot,
                elevationCostGroup, elevationCostRoot, costElementTemplate, levelUpPopUpText, elevatePopUpText,
                elevateIconEffect, toolTip, cheatGroup, iconLock, defaultSpellIcon, defaultAttackIcon, elevationPopup,
                rarityImages, levelUpDustCountdownDuration, levelUpHighlightAnimationDuration,
                levelUpDelayBeforeTextPopup, levelUpPopUpDuration, elevateUpPopUpDelay, elevateUpPopUpDuration,
                elevateAbilityIconEffectDelay);
    GRIX_METHODS(archive, OnRankUpButton, OnElevate, TryIt, OnBackButton, Button_CheatUp, Button_CheatDown);
}

void AbilityCard2::Init(const MenuReference& menuReference) {
    menuSystems = menuReference.menuSystems;
    settings = menuReference.settings;
    gameConfig = menuReference.gameConfig;
    soundPlayer = menuReference.soundPlayer;
    menuSetup = menuReference.menuSetup;
    // The elevation popup gets the card's own bundle group, so the unload in ForceHide covers
    // whatever the popup loads under that group too.
    if (elevationPopup) {
        elevationPopup->Init(*menuSystems, std::string(kAssetBundleGroup));
    }
    GetNode().SetActive(false);
}

void AbilityCard2::Show(const Node* itemIconBlueprint, const AssetBundleBlueprintReference& iconBlueprint,
                        const SkillDefinition* skill, const UnitConfig& config, UnitProfileMenu* profile, bool forced,
                        int level, UserProgression& progression, UnitAbility shownAbility, bool unlocked,
                        bool unlockedWhenBoosted) {
    userProgression = &progression;
    skillDefinition = skill;
    // Takes a copy of the config. OnLevelRaised and Button_Cheat change this copy so that the card
    // shows new stats at once, while the caller's config stays as it was.
    unitConfig = config;
    unitProfileMenu = profile;
    forceClick = forced;
    abilityLevel = level;
    ability = shownAbility;
    // An ability that only a boost unlocks counts as unlocked for the whole card: the lock icon,
    // the header, the table and the button handlers all read this one flag.
    abilityUnlocked = unlocked || unlockedWhenBoosted;
    GetNode().SetActive(true);

    // The card is reused for different abilities, so the previous icon has to go before the new
    // one is requested.
    RenderUtil::DestroyChildren(iconRoot.Get(), true);
    const bool hasIcon = iconBlueprint.HasReference();
    if (hasIcon) {
        RenderUtil::InstantiateAsync(iconBlueprint, std::string(kAssetBundleGroup), iconRoot.Get(), true);
    }
    // A skill without an icon of its own shows the ability's designed one.
    SetActive(defaultSpellIcon, !hasIcon && ability == UnitAbility::Spell);
    SetActive(defaultAttackIcon, !hasIcon && ability == UnitAbility::Attack);
    SetActive(iconLock, !abilityUnlocked);
    (void)itemIconBlueprint;

    headerText->SetText(skill != nullptr ? skill->GetDisplayName() : std::string());
    const std::string levelText =
        abilityUnlocked
            ? LocalizationUtil::GetString2("term:ui/ability_card_subheader_level").Replace("level", level).ToString()
            : LocalizationUtil::GetString("term:ui/ability_card_ability_locked");
    subHeaderText->SetText(LocalizationUtil::GetString("term:ui/sub_header_special_ability") + " | " + levelText);

    // The card's node is already active at this point, and the level table and costs are filled in
    // after the modal manager has been told of it.
    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kModalDepth, false, true, false, false,
                                   ModalGroup::Popups);
    // A forced lesson takes away the close button and lights Try it. OnBackButton and
    // OnModalBackButtonPressed test the same flag, so all the ways of closing by hand are blocked
    // together; OnFrame hands the button back if the lesson can't go on.
    closeButton->GetNode().SetActive(!forceClick);
    SetActive(tryItHighlight, forceClick);
    if (forceClick) {
        // The lesson popup is built on the first forced Show and kept for later ones. When the
        // tutorial isn't found, no popup exists and the rest of the card still works.
        if (!tutorialPopup) {
            const MetaTutorial* tutorial =
                MetaTutorials::Find(&userProgression->universe, &MetaTutorials::abilityCardTutorial);
            Globals* globals = Globals::GetDontCreate();
            if (tutorial != nullptr) {
                tutorialPopup = std::make_unique<BasicPopupContainer>(
                    tutorial, *menuSystems, *menuSetup, globals != nullptr ? globals->heroGearManager.Get() : nullptr,
                    "ability_card_force_tutorial");
            }
        }
        if (tutorialPopup) {
            tutorialPopup->Show({});
        }
    }
    const SkillTutorial* tutorial = skill != nullptr ? skill->GetSkillTutorial(abilityLevel) : nullptr;
    // Try it needs a tutorial for this skill at this level, and stays hidden while a battle is
    // running.
    tryItButton->GetNode().SetActive(tutorial != nullptr && !IsBattleSceneLoaded());

    const UnitTypeConfig& unit = *unitConfig->unit;
    // The level can be -1, as Button_Cheat's clamp shows, so it is raised to 0 before the
    // elevations up to it are counted.
    if (currentElevation) {
        currentElevation->Show(unit.GetNumElevationsToLevel(std::max(0, abilityLevel)), unit.GetNumElevations());
    }

    SetActive(toolTip, false);
    PopulateLevels(abilityUnlocked, false, forceClick);
    // Must be cleared before the buttons are updated: UpdateRankUpButtons reads it to decide
    // whether they can be pressed and whether a card at its top level hides them.
    inLevelUpSequence = false;
    UpdateRankUpButtons(abilityUnlocked);
    const auto material = menuSetup->GetRarityMaterial(unit.rarity, unit.rarity == Rarity::Mythical);
    for (Ref<engine::UiImage>& image : rarityImages) {
        image->SetMaterial(material);
    }
    if (soundPlayer != nullptr) {
        soundPlayer->OnAbilityCardOpen();
    }
    // Show can be called on a card that is already open. Leaving the event first keeps the card to
    // one subscription, so one added item gives one notice.
    Unsubscribe();
    ItemProgressionData::onItemAdded.Subscribe(
        this, [this](const ItemConfig* item, int /*amount*/, bool /*cheat*/, DateTime /*time*/) { OnItemAdded(item); });
    subscribed = true;
}

// The subscribed flag makes repeated calls harmless: ForceHide and the destructor can both run,
// and the second does nothing.
void AbilityCard2::Unsubscribe() {
    if (subscribed) {
        ItemProgressionData::onItemAdded.Unsubscribe(this);
    }
    subscribed = false;
}

// Content lookups

const UnitAbilityStats* AbilityCard2::Stats(int level) const {
    // Picks the spell or attack table by the shown ability and returns null outside it. The
    // pointer leads into the unit's own config, so it isn't owned by the caller.
    const UnitTypeConfig& unit = *unitConfig->unit;
    const std::vector<UnitAbilityStats>& levels =
        ability == UnitAbility::Spell ? unit.spellStatsLevels : unit.attackStatsLevels;
    return level >= 0 && level < static_cast<int>(levels.size()) ? &levels[level] : nullptr;
}

int AbilityCard2::LevelCount() const {
    const UnitTypeConfig& unit = *unitConfig->unit;
    return static_cast<int>(ability == UnitAbility::Spell ? unit.spellStatsLevels.size()
                                                          : unit.attackStatsLevels.size());
}

const ItemConfig* AbilityCard2::Dust() const {
    return gameConfig->standardItems.GetAbilityDust(unitConfig->unit->rarity);
}

int AbilityCard2::OwnedDust() const {
    const ItemConfig* dust = Dust();
    // A rarity without a configured dust item counts as owning none, so any positive dust price is
    // then out of reach.
    return dust != nullptr ? userProgression->userProgressionData.items.GetAmountOf(dust) : 0;
}

int AbilityCard2::OwnedGold() const {
    return userProgression->userProgressionData.items.GetAmountOf(gameConfig->standardItems.goldItem);
}

bool AbilityCard2::IsBattleSceneLoaded() const {
    return Loader::IsInGame();
}

bool AbilityCard2::IsCheatMode() const {
    // Needs both the cheat setting and a Dev build. Before Init has supplied the menus or settings
    // the answer is false, so OnFrame can ask at any time.
    const BuildSettings* build = menuSystems != nullptr ? menuSystems->services.buildSettings : nullptr;
    return settings != nullptr && settings->IsCheatMode() && build != nullptr && build->buildType == BuildType::Dev;
}

std::string AbilityCard2::GetAbilityDescription(const std::string& descriptionTerm, const UnitAbilityStats& stats,
                                                const MenuSetup& /*menuSetup*/, bool addSymbols) {
    // With addSymbols a luck of 25 becomes a bold 25 followed by a percent sign, while the other
    // stats are only made bold. Without it, each placeholder gets the bare number.
    const auto value = [addSymbols](int number, std::string_view symbol) {
        return addSymbols ? "<b>" + std::to_string(number) + "</b>" + std::string(symbol) : std::to_string(number);
    };
    return LocalizationUtil::GetString2(descriptionTerm)
        .Replace("power", value(stats.power, ""))
        .Replace("luck", value(stats.luck, "%"))
        .Replace("roll", value(stats.roll, ""))
        .Replace("evolve", value(stats.evolve, ""))
        .ToString();
}

std::string AbilityCard2::GetAbilityDescription(const std::string& descriptionTerm, const UserProgression& progression,
                                                const MenuSetup& menuSetup, const UnitTypeConfig& unit,
                                                UnitAbility shownAbility, bool addSymbols) {
    // Describes the ability at the level saved in the player's progression, without needing an
    // open card. If the unit has no stats at that level, default-constructed stats fill the text.
    const int level = progression.userProgressionData.units.GetAbilityLevel(&unit, shownAbility);
    const UnitAbilityStats* stats = unit.GetAbilityStats(shownAbility, level);
    return GetAbilityDescription(descriptionTerm, stats != nullptr ? *stats : UnitAbilityStats{}, menuSetup,
                                 addSymbols);
}

void AbilityCard2::UpdateDescription() {
    if (skillDefinition == nullptr) {
        descriptionText->SetText("");
        return;
    }
    // Reads the final stats held by the card's config copy, so UpdateAbilityStats must have run
    // after any level change. The stats also choose the description term, which means the wording
    // itself can change with the level.
    const UnitAbilityStats& stats = unitConfig->GetFinalAbilityStats(ability);
    descriptionText->SetText(
        GetAbilityDescription(skillDefinition->GetDescriptionTerm(stats), stats, *menuSetup, true));
}

// Level table

void AbilityCard2::PopulateLevels(bool unlocked, bool fromLevelUp, bool isTutorial) {
    // Rebuilds the whole table. The two element pointers are reset along with the rows because
    // they point into them; left alone, LevelUpSequence could animate a destroyed node.
    RenderUtil::DestroyChildren(levelsRoot.Get(), true);
    shownLevels.clear();
    currentLevelElement = nullptr;
    nextLevelElement = nullptr;
    const UnitTypeConfig& unit = *unitConfig->unit;
    const int count = LevelCount();
    const int current = abilityLevel;
    // The highest level open with the elevations done so far; rows above it keep their lock icon.
    const int reachable = unit.GetHighestLevelUnlockedByElevationsAt(std::max(0, current));
    // Levels count from 0, so a table of 10 is at its top at level 9.
    const bool atTop = current >= count - 1;
    // The added stats go only to the current row, which shows what the unit has now; later rows
    // show the plain table values.
    const UnitAbilityStats& added =
        ability == UnitAbility::Spell ? unitConfig->addedSpellStats : unitConfig->addedAttackStats;
    nextLevelIsLastLevel = current + 1 == count - 1;
    // Starts at the current level, so passed levels aren't listed. At level -1 the table starts at
    // 0 and no row is the current one.
    for (int level = std::max(0, current); level < count; ++level) {
        const bool elevation = unit.IsElevation(level);
        const bool last = level == count - 1;
        // Near levels are all listed. Beyond kLevelsAhead only elevations and the last level
        // remain, so the player still sees the milestones and the goal of a long table.
        if (!elevation && !last && level >= current + kLevelsAhead) {
            continue;
        }
        auto* row = RenderUtil::InstantiateBlueprint<AbilityLevelElement>(&levelTemplate->GetNode(), levelsRoot.Get());
        if (row == nullptr) {
            continue;
        }
        row->GetNode().SetActive(true);
        shownLevels.push_back(level);
        const bool isCurrent = level == current;
        row->Show(level, *Stats(level), level > 0 ? Stats(level - 1) : nullptr, isCurrent ? &added : nullptr,
                  *menuSetup);
        // An ability still locked shows its first levels without marking any as reached.
        SetActive(row->currentGroup, isCurrent && unlocked);
        if (isCurrent && unlocked && row->currentGroup) {
            RenderUtil::Animate(row->currentGroup.Get(), "Show");
        }
        SetActive(row->notReachedGroup, !atTop && !last);
        SetActive(row->lastGroup, !atTop && last);
        SetActive(row->lockedIcon, !(unlocked && level <= reachable));
        // The gap marker sits on the last row and is dropped when that row directly follows the
        // current one. With 10 levels, current 7 shows it and current 8 doesn't.
        SetActive(row->levelsSkippedDelimeter, last && level > current && current < count - 2);
        SetActive(row->lastCurrentGroup, false);
        SetActive(row->completedIcon, level < current);
        // Remembers the highlight of this row and of the next one; LevelUpSequence later slides
        // from the first to the second. At the top level there is no next row, and the pointer
        // stays null.
        if (isCurrent) {
            currentLevelElement = row->currentGroup.Get();
        } else if (level == current + 1) {
            nextLevelElement = row->currentGroup.Get();
        }
        if (!elevation) {
            continue;
        }
        // An elevation level gets a second row under its own, since going past that level costs an
        // elevation instead of a normal level-up.
        auto* elevate =
            RenderUtil::InstantiateBlueprint<AbilityElevateRow>(&elevateRowTemplate->GetNode(), levelsRoot.Get());
        if (elevate == nullptr) {
            continue;
        }
        elevate->GetNode().SetActive(true);
        // Counts the elevations before this level, so the row's own elevation is that count plus
        // one. With two below, both the header and the elevation display show 3.
        const int below = unit.GetNumElevationsToLevel(level);
        elevate->elevateHeader->SetText(
            LocalizationUtil::GetString2("term:ui/elevation_level").Replace("level", below + 1).ToString());
        if (elevate->elevation) {
            elevate->elevation->Show(below + 1, unit.GetNumElevations());
        }
        const bool here = level == current;
        if (elevate->unlockedNextLevelGroup) {
            elevate->unlockedNextLevelGroup->SetActive(here);
        }
        if (here && elevate->unlockedNextLevelText) {
            // At level 4, with 9 as the last level this elevation unlocks, the placeholders become
            // 5, 6 and 10.
            elevate->unlockedNextLevelText->SetText(
                LocalizationUtil::GetString2("term:ui/elevation_level_description")
                    .Replace("level", level + 1)
                    .Replace("minlevel", level + 2)
                    .Replace("maxlevel", unit.GetLastLevelUnlockedByElevation(level) + 1)
                    .ToString());
        }
        // During the forced lesson the elevation popup can't be opened, which leaves the player on
        // the way to Try it.
        elevate->button->SetInteractable(!isTutorial);
        // Captured by value, so each button opens the popup for its own row's level after the loop
        // has moved on.
        const int step = level;
        elevate->button->onClick.Subscribe(this, [this, step] {
            if (elevationPopup && unitConfig) {
                elevationPopup->Show(ability, step, *unitConfig, *userProgression);
            }
        });
    }
    // At the top there is nothing left to list after the current row, so a closing element marks
    // the end of the table.
    if (atTop && lastLevelReachedTemplate) {
        Node* end = RenderUtil::InstantiateBlueprint(lastLevelReachedTemplate.Get(), levelsRoot.Get());
        if (end != nullptr) {
            end->SetActive(true);
        }
    }
    if (fromLevelUp && soundPlayer != nullptr) {
        soundPlayer->OnAbilityLevelUpText();
    }
    UpdateDescription();
}

// Buttons and costs

void AbilityCard2::ClearCosts() {
    // Elements are cleared and forgotten before their nodes are destroyed, because costElements
    // holds plain pointers into those nodes. Both cost roots are emptied since the previous cost
    // may have been of the other kind.
    for (ItemProgressElement* element : costElements) {
        element->Clear();
    }
    costElements.clear();
    RenderUtil::DestroyChildren(costRoot.Get(), true);
    RenderUtil::DestroyChildren(elevationCostRoot.Get(), true);
}

void AbilityCard2::PopulateCosts(Node& root, const UnitAbilityLevelUpCostAtLevel& cost) {
    UserProgressionData& record = userProgression->userProgressionData;
    for (const ItemAmountConfig& amount : cost.cost) {
        // Gold gets no element here; for a normal level-up, UpdateRankUpButtons writes it on the
        // button instead. Entries without an item are passed over.
        if (amount.item == nullptr || amount.item == gameConfig->standardItems.goldItem) {
            continue;
        }
        auto* element = RenderUtil::InstantiateBlueprint<ItemProgressElement>(&costElementTemplate->GetNode(), &root);
        if (element == nullptr) {
            continue;
        }
        element->GetNode().SetActive(true);
        element->Init(amount, record, *menuSetup);
        element->ShowVisuals(amount.item, std::string(kAssetBundleGroup));
        const ItemConfig* item = amount.item;
        // The handler is stored in the element it points to, so the captured pointer lasts as long
        // as the handler does.
        element->onPressed = [this, item, element] { OnCostElementPressed(item, *element); };
        costElements.push_back(element);
    }
}

void AbilityCard2::OnCostElementPressed(const ItemConfig* item, ItemProgressElement& element) {
    // In cheat mode, pressing a cost with left Control held grants what that element still needs
    // and redraws the buttons. Otherwise the press opens the item's card, except during a battle.
    if (IsCheatMode() && engine::Input::GetKey(engine::KeyCode::LeftControl)) {
        userProgression->itemProgression->Cheat_AddItem(item, element.CurrentAmountNeeded(), true);
        UpdateRankUpButtons(abilityUnlocked);
        return;
    }
    if (IsBattleSceneLoaded()) {
        return;
    }
    if (ItemCard* card = menuSystems->GetItemCardPopupSimple()) {
        card->ShowSimple(item->ToItemVisuals(), element.GetNode().FindRect(), false);
    }
}

void AbilityCard2::UpdateRankUpButtons(bool unlocked) {
    // Prices the step up from the current level; a level of -1 is priced as 0. LevelUpSequence
    // calls the other overload with an explicit cost, because it has to show the step just paid.
    UpdateRankUpButtons(unlocked, unitConfig->unit->GetLevelUpCost(std::max(0, abilityLevel)));
}

void AbilityCard2::UpdateRankUpButtons(bool unlocked, const UnitAbilityLevelUpCostAtLevel& cost) {
    ClearCosts();
    const UnitTypeConfig& unit = *unitConfig->unit;
    const bool atTop = abilityLevel >= LevelCount() - 1;
    // At the top level there is nothing to buy, so all groups are hidden. A running sequence is
    // the exception: after the step from 8 to 9 in a table of 10 the level is already 9, yet the
    // paid step stays on view until the sequence ends.
    const bool hide = atTop && !inLevelUpSequence;
    // The cost itself says whether the step is an elevation, and exactly one of the two button and
    // cost pairs shows for an unlocked ability.
    const bool elevation = cost.elevation;
    levelUpGroup->SetActive(!hide && unlocked && !elevation);
    costGroup->SetActive(!hide && unlocked && !elevation);
    elevateGroup->SetActive(!hide && unlocked && elevation);
    elevationCostGroup->SetActive(!hide && unlocked && elevation);
    if (hide) {
        SetActive(rankRequiredGroup, false);
        SetActive(elevationRankRequiredGroup, false);
        return;
    }
    const int rank = unitConfig->rank;
    // Compares the level being bought, not the one held. At level 4 with a rank that allows up to
    // 4, the step to 5 is refused and the rank notice appears.
    const bool rankTooLow = unit.GetMaxAbilityLevelForUnitRank(rank) < abilityLevel + 1;
    // The rank is stored from 0 and shown from 1, hence the added one.
    const std::string rankNeeded = LocalizationUtil::GetString2("ui/ability_elevate_unlock_at_rank")
                                       .Replace("rank", unit.GetRankNeededForLevel(std::max(0, abilityLevel)) + 1)
                                       .ToString();
    const ItemProgressionData& items = userProgression->userProgressionData.items;
    if (!elevation) {
        PopulateCosts(*costRoot, cost);
        rankUpButton->SetCost(cost.gold, -1, "");
        rankUpButton->SetCustomText("");
        const ItemConfig* gold = gameConfig->standardItems.goldItem;
        const Item* goldAsset = gold != nullptr ? gold->GetItemAsset() : nullptr;
        rankUpButton->SetCostIcon(goldAsset != nullptr ? goldAsset->icon.Get() : nullptr);
        // Gold counts as affordable when diamonds can make up the difference. A shortage doesn't
        // disable the button either, since the tap itself opens the popup that offers the missing
        // gold.
        rankUpButton->SetCanAfford(items.HasItemAmountsWithDiamondTradeIn({ItemAmountConfig(gold, cost.gold)}));
        const bool enoughDust = OwnedDust() >= cost.dust;
        rankUpButton->SetCanAffordSecondaryCost(enoughDust);
        // Dust has no trade-in on this card, so missing dust disables the button, as do a rank too
        // low and a running sequence.
        rankUpButton->SetInteractable(!rankTooLow && enoughDust && !inLevelUpSequence);
        SetActive(rankRequiredGroup, rankTooLow && !inLevelUpSequence);
        if (rankRequiredText) {
            rankRequiredText->SetText(rankNeeded);
        }
        SetActive(elevationRankRequiredGroup, false);
        return;
    }
    PopulateCosts(*elevationCostRoot, cost);
    // An elevation must be covered by owned items in full, with no diamond trade-in; entries
    // without an item count as met.
    const bool ownsAll = std::ranges::all_of(cost.cost, [&](const ItemAmountConfig& amount) {
        return amount.item == nullptr || items.GetAmountOf(amount.item) >= amount.amount;
    });
    elevateButton->SetInteractable(!rankTooLow && ownsAll && !inLevelUpSequence);
    SetActive(elevationRankRequiredGroup, rankTooLow);
    if (elevationRankRequiredText) {
        elevationRankRequiredText->SetText(rankNeeded);
    }
    SetActive(rankRequiredGroup, false);
}

void AbilityCard2::OnItemAdded(const ItemConfig* item) {
    // A hidden card ignores the notice, as its cost elements have been cleared and the next Show
    // builds them again.
    if (!GetNode().IsActive()) {
        // Hiding the card lets go of the inventory; a notice after that is a subscription left behind.
        GrixCrashlytics::TrackError("AbilityCard2.OnItemAdded not properly unregistered.");
        return;
    }
    if (!unitConfig || item == nullptr) {
        return;
    }
    const UnitAbilityLevelUpCostAtLevel& cost = unitConfig->unit->GetLevelUpCost(std::max(0, abilityLevel));
    // Only items that the current step costs matter. The rebuild waits for OnFrame, so several
    // items added in one frame lead to one rebuild, and none happens inside the event itself.
    // During a sequence the notice can be ignored because the sequence ends by redrawing the
    // buttons.
    if (cost.GetAmount(item) > 0 && !inLevelUpSequence) {
        rebuildCostLayoutNextUpdate = true;
    }
}

// Level-up and elevation

void AbilityCard2::OnRankUpButton() {
    // The button may still deliver a tap while the previous step is playing. Without this check a
    // second level could be bought before the first has been shown.
    if (inLevelUpSequence || !abilityUnlocked) {
        return;
    }
    TryRankUpAbility();
}

void AbilityCard2::TryRankUpAbility() {
    const UnitAbilityLevelUpCostAtLevel& cost = unitConfig->unit->GetLevelUpCost(std::max(0, abilityLevel));
    // Both amounts are read before LevelUpAbility spends them: the dust is later passed to
    // LevelUpSequence, and the gold gives the shortfall. A price of 500 with 320 owned asks the
    // popup for 180.
    const int dust = OwnedDust();
    const int gold = OwnedGold();
    const bool hasEnoughDust = dust >= cost.dust;
    const bool hasEnoughGold = gold >= cost.gold;
    // Dust is checked before gold, so the player isn't asked to buy gold for a step that would
    // still fail.
    if (!hasEnoughDust) {
        return;
    }
    if (!hasEnoughGold) {
        NotEnoughGoldPopup* popup = menuSystems->GetNotEnoughGoldPopup();
        if (popup == nullptr) {
            return;
        }
        // The first callback closes the popup and starts this method again from the top, so
        // amounts and price are read anew instead of trusting the old shortfall. The second only
        // closes the popup.
        popup->Show(cost.gold - gold, PurchaseContext::CreatureGemSlotIn,
                    Bind(this,
                         [this] {
                             if (NotEnoughGoldPopup* shown = menuSystems->GetNotEnoughGoldPopup(false)) {
                                 shown->Close();
                             }
                             UpdateRankUpButtons(abilityUnlocked);
                             TryRankUpAbility();
                         }),
                    Bind(this, [this] {
                        if (NotEnoughGoldPopup* shown = menuSystems->GetNotEnoughGoldPopup(false)) {
                            shown->Close();
                        }
                    }));
        return;
    }
    // The service checks the rank and every cost item again; only its success moves the card on.
    if (!userProgression->unitProgression->LevelUpAbility(unitConfig->unit, ability)) {
        // On a refusal nothing on the card has been raised yet; redrawing brings the buttons back
        // in line with the inventory.
        UpdateRankUpButtons(abilityUnlocked);
        return;
    }
    // The level goes up before the routine starts, since LevelUpSequence prices the paid step as
    // abilityLevel - 1.
    OnLevelRaised();
    StopAllRoutines();
    StartRoutine(LevelUpSequence(dust));
}

void AbilityCard2::OnElevate() {
    if (inLevelUpSequence || !abilityUnlocked) {
        return;
    }
    TryToElevate();
}

void AbilityCard2::TryToElevate() {
    const UnitAbilityLevelUpCostAtLevel& cost = unitConfig->unit->GetLevelUpCost(std::max(0, abilityLevel));
    const ItemProgressionData& items = userProgression->userProgressionData.items;
    // Checks every cost entry again at the moment of the tap, because the inventory may have
    // changed since the button was last drawn. There is no popup for a shortage here; the tap just
    // ends.
    const bool ownsAll = std::ranges::all_of(cost.cost, [&](const ItemAmountConfig& amount) {
        return amount.item == nullptr || items.GetAmountOf(amount.item) >= amount.amount;
    });
    if (!ownsAll) {
        return;
    }
    if (!userProgression->unitProgression->LevelUpAbility(unitConfig->unit, ability)) {
        UpdateRankUpButtons(abilityUnlocked);
        return;
    }
    OnLevelRaised();
    // The collection and the profile show the same dust and ability state, so both are refreshed
    // when present. The collection is touched only while open.
    if (MainNavigationMenus* navigation = menuSystems != nullptr ? menuSystems->MainNavigationMenus() : nullptr) {
        if (CollectionMenu* collection = navigation->GetTeamMenu(); collection != nullptr && collection->IsOpen()) {
            collection->UpdateDustInventory(true);
        }
    }
    if (unitProfileMenu != nullptr) {
        unitProfileMenu->UpdateAbilityRedDots();
    }
    // Old routines are stopped before both new ones start, and the two then run side by side: one
    // plays the icon and elevation effects, the other moves the table on. The -1 skips the dust
    // countdown wait.
    StopAllRoutines();
    StartRoutine(ElevateSequence());
    StartRoutine(LevelUpSequence(-1));
    if (unitProfileMenu != nullptr) {
        unitProfileMenu->UpdateUnit(false, true);
    }
}

// Keeps the card's level and its config copy in step. UpdateAbilityStats has to come last, since
// it works from the raised level and UpdateDescription reads its result.
void AbilityCard2::OnLevelRaised() {
    ++abilityLevel;
    unitConfig->IncreaseAbilityLevel(ability);
    unitConfig->UpdateAbilityStats();
}

engine::Routine AbilityCard2::LevelUpSequence(int initialDustAmount) {
    inLevelUpSequence = true;
    // The level has already been raised, so the cost of the level below is the one just paid.
    // After 4 to 5 the card keeps showing the price of step 4, with its button disabled by the
    // flag set above.
    UpdateRankUpButtons(abilityUnlocked, unitConfig->unit->GetLevelUpCost(std::max(0, abilityLevel - 1)));
    if (soundPlayer != nullptr) {
        soundPlayer->OnAbilityLevelUp();
    }
    if (initialDustAmount > 0) {
        co_await engine::Wait::Seconds(levelUpDustCountdownDuration);
    }
    Node* from = currentLevelElement;
    Node* to = nextLevelElement;
    // Either pointer can be null, for example when the ability started at -1 and no row was
    // current. The slide is then skipped and the rest of the sequence runs as usual.
    if (from != nullptr && to != nullptr) {
        const Vector3 start = from->Position();
        const Vector3 end = to->Position();
        from->SetActive(false);
        to->SetActive(true);
        const float began = engine::Time::Now();
        while (true) {
            // Progress is clamped to 1, so a long frame can't carry the highlight past its target.
            // The floor on the duration avoids a division by zero when the duration is set to 0.
            const float t = std::clamp(
                (engine::Time::Now() - began) / std::max(levelUpHighlightAnimationDuration, 0.0001f), 0.0f, 1.0f);
            // Exponential ease-out.
            const float eased = t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
            // Most of the way is covered early: at t 0.1 the highlight is half way, at 0.5 about
            // 97 percent. The curve alone would end just short of 1, which is why t of 1 is set to
            // exactly 1.
            to->SetPosition(start + (end - start) * eased);
            if (t >= 1) {
                break;
            }
            co_await engine::Wait::NextFrame();
        }
    }
    co_await engine::Wait::Seconds(levelUpDelayBeforeTextPopup);
    SetActive(levelUpPopUpText, true);
    co_await engine::Wait::Seconds(levelUpPopUpDuration);
    SetActive(levelUpPopUpText, false);
    // Cleared before the redraw: the buttons depend on it, and with it still set they would stay
    // disabled and a card at its top level would keep them on view. The rebuilt table also
    // replaces the rows whose highlights were moved.
    inLevelUpSequence = false;
    PopulateLevels(true, true, false);
    UpdateRankUpButtons(abilityUnlocked);
    subHeaderText->SetText(
        LocalizationUtil::GetString("term:ui/sub_header_special_ability") + " | " +
        LocalizationUtil::GetString2("term:ui/ability_card_subheader_level").Replace("level", abilityLevel).ToString());
}

engine::Routine AbilityCard2::ElevateSequence() {
    RenderUtil::Animate(iconRoot.Get(), "Elevate");
    // The waits run one after another, so the popup text appears after the effect delay plus its
    // own delay. The new elevation joins the display together with the icon effect, not when the
    // item cost is paid.
    co_await engine::Wait::Seconds(elevateAbilityIconEffectDelay);
    if (elevateIconEffect) {
        Node* effect = RenderUtil::InstantiateBlueprint(elevateIconEffect.Get(), iconRoot.Get());
        if (effect != nullptr) {
            effect->SetActive(true);
        }
    }
    if (currentElevation) {
        currentElevation->AddOneElevationWithEffect();
    }
    co_await engine::Wait::Seconds(elevateUpPopUpDelay);
    SetActive(elevatePopUpText, true);
    co_await engine::Wait::Seconds(elevateUpPopUpDuration);
    SetActive(elevatePopUpText, false);
}

// Try it

void AbilityCard2::TryIt() {
    // Also reached as the download's callback, by which time the state could differ, so the
    // preconditions are tested on each entry.
    if (!unitConfig || skillDefinition == nullptr || menuSystems == nullptr) {
        return;
    }
    // The collection's cached creatures go first: the battle needs the room.
    if (MainNavigationMenus* navigation = MenuOf(menuSystems->mainNavigationMenus, false)) {
        if (CollectionMenu* collection = navigation->GetTeamMenu()) {
            collection->OnMenuRelease();
        }
    }
    // When the player units still have to be downloaded, this call ends here and the same method
    // is the callback. It then starts from the top and finds the menus and the map again.
    if (UIUtils::WaitForDownload(DownloadGroupId::PlayerUnits, Bind(this, &AbilityCard2::TryIt), {}, *menuSystems)) {
        return;
    }
    // Without a world map nothing could start the battle, so this is settled before the menus are
    // closed.
    const WorldMenu* shell = MenuOf(menuSystems->worldMenu, false);
    WorldMap* map = shell != nullptr ? shell->GetWorldMap() : nullptr;
    if (map == nullptr) {
        return;
    }
    menuSystems->CloseAllGameModeScreens();
    menuSystems->CloseAllMiscMenus();
    if (PreGameMenu* preGame = menuSystems->GetPreGameMenu(false); preGame != nullptr && preGame->IsOpen()) {
        preGame->Close();
    }
    // Ends the hold of a forced lesson: the close and back handlers test this flag and would
    // otherwise keep refusing.
    forceClick = false;

    const Universe& universe = userProgression->universe;
    const SkillTutorial* tutorial = skillDefinition->GetSkillTutorial(abilityLevel);
    // A matching override replaces the skill's own tutorial for this level; without one, the
    // skill's own stands.
    if (const SkillTutorialOverrides* overrides = universe.GetSkillTutorialOverrides()) {
        if (const SkillTutorial* replaced = overrides->GetSkillTutorial(skillDefinition, abilityLevel)) {
            tutorial = replaced;
        }
    }
    const StandardLocations* standard = universe.GetStandardLocations();
    const LocationConfig* location = standard != nullptr && standard->abilityTutorialLocation != nullptr
                                         ? standard->abilityTutorialLocation->GetConfig(*gameConfig)
                                         : nullptr;
    const Level* level = tutorial != nullptr ? tutorial->playerWavesLevel : nullptr;
    // Both the standard location and the tutorial's level are needed to build an encounter. If
    // either is missing, the attempt is logged and no battle starts.
    if (location == nullptr || level == nullptr) {
        GrixLogger::LogWarning("No try-out battle for {} at level {}", skillDefinition->GetDisplayName(), abilityLevel);
        return;
    }
    auto encounter = std::make_shared<Encounter>(location, level, 0);
    encounter->skillTutorial = tutorial;
    // Carries the unit, ability and level with the encounter, so the battle can tell what is being
    // tried out without reaching back to the card.
    encounter->skillTutorialMeta = std::make_shared<SkillTutorialMetaData>(
        SkillTutorialMetaData{.unit = unitConfig->unit, .ability = ability, .abilityLevel = abilityLevel});
    encounter->enemyMaxHp = kTryItEnemyHealth;
    encounter->UpdatePlayerUnits(TryItLineup(*encounter), false);

    Ref<WorldMap> mapRef(map);
    const UnitTypeConfig* unit = unitConfig->unit;
    // The answer can arrive after the card has closed, so the callback captures no this. It shares
    // ownership of the encounter and checks the map reference again before using it.
    userProgression->encounterProgression->StartEncounter(
        encounter,
        [mapRef, encounter, unit](std::optional<StartEncounterResponse> response, MaybeError error) {
            if (error || !response) {
                GrixLogger::LogWarning("The try-out battle did not start: {}",
                                       error ? error->Message() : std::string("no answer"));
                return;
            }
            WorldMap* target = mapRef.Get();
            if (target == nullptr) {
                return;
            }
            // Both are set before OnPlay, so the way back to this unit's profile is already
            // recorded when the battle is handed over.
            ForceNavigation::ForceNavigate(typeid(UnitProfileMenu), unit);
            UnitProfileMenu::triedInBattle = unit;
            target->OnPlay(std::make_shared<StartEncounterContext>(*response), encounter);
        },
        nullptr, false, false, false);
}

std::vector<UnitConfig> AbilityCard2::TryItLineup(const Encounter& encounter) const {
    const Level& level = *encounter.level;
    std::vector<const UnitTypeConfig*> lineup =
        userProgression->unitProgression->GetUnitLineup(level.playerUnitColors, GameMode::Campaign);
    // Units that the level forces are merged into the player's campaign lineup before any configs
    // are made, so the loop treats both kinds alike.
    if (!level.forcedUnitsInLineup.empty()) {
        UnitProgressionData::MergeLineups(lineup, level.forcedUnitsInLineup, *gameConfig);
    }
    const UserProgressionData& record = userProgression->userProgressionData;
    std::vector<UnitConfig> units;
    for (size_t index = 0; index < lineup.size(); ++index) {
        const UnitTypeConfig* unit = lineup[index];
        // Empty places are skipped without shifting the index, because forced ranks are matched by
        // lineup position. With A, empty, B and ranks 3, 4, 5, B gets 5.
        if (unit == nullptr) {
            continue;
        }
        std::optional<UnitConfig> config;
        // A forced rank wins over the player's own progress and is used for all three numbers of
        // the fixed config.
        if (index < level.forcedRanksInLineup.size()) {
            const int rank = level.forcedRanksInLineup[index];
            config = UnitConfig::CreateFixed(unit, rank, rank, rank);
        } else if (const UnitProgress* own = record.units.GetUnitProgress(unit);
                   own != nullptr && (own->rank > 1 || ability == UnitAbility::Spell)) {
            config = UnitConfigFactory::CreateFromProgression(unit, record, *gameConfig, &encounter, false);
        } else {
            const int current = std::max(0, abilityLevel);
            config = UnitConfig::CreateFixed(unit, 2, current, current);
        }
        if (config) {
            units.push_back(std::move(*config));
        }
    }
    return units;
}

// Debug

void AbilityCard2::Button_Cheat(int value) {
    // The handler repeats the cheat check itself, so hiding cheatGroup isn't the only thing that
    // keeps it from acting.
    if (!unitConfig || !IsCheatMode()) {
        return;
    }
    const int level = std::clamp(abilityLevel + value, -1, LevelCount());
    // Sets the saved progress first; the card's level and config copy are then changed by hand
    // below, as this route doesn't pass through OnLevelRaised.
    userProgression->unitProgression->Cheat_SetAbilityLevel(unitConfig->unit->id, ability, level, true);
    abilityLevel = level;
    if (ability == UnitAbility::Spell) {
        unitConfig->spellLevel = level;
    } else {
        unitConfig->attackLevel = level;
    }
    unitConfig->UpdateAbilityStats();
    PopulateLevels(abilityUnlocked, false, false);
    if (unitProfileMenu != nullptr) {
        unitProfileMenu->UpdateUnit(false, true);
    }
    StopAllRoutines();
    StartRoutine(LevelUpSequence(-1));
}

// Closing

void AbilityCard2::OnBackButton() {
    if (forceClick) {
        return;
    }
    Close();
}

void AbilityCard2::Close() {
    // Closing has no answer to wait for, so it is the same as hiding at once.
    ForceHide();
}

void AbilityCard2::ForceHide() {
    // Routines stop first, so none resumes on a card being taken down. A stopped LevelUpSequence
    // never reaches its own last lines, which is why the flag and the popup texts are reset here.
    StopAllRoutines();
    inLevelUpSequence = false;
    SetActive(levelUpPopUpText, false);
    SetActive(elevatePopUpText, false);
    // The node's state is read before it is switched off further down, so hiding a card that is
    // already hidden stays silent.
    if (soundPlayer != nullptr && GetNode().IsActive()) {
        soundPlayer->OnPopupClose();
    }
    if (elevationPopup) {
        elevationPopup->Hide();
    }
    if (tutorialPopup) {
        tutorialPopup->Hide();
    }
    ClearCosts();
    for (Node* child : GetNode().Children()) {
        // Only direct children that are inactive and named "Clone" are removed; active ones and
        // the card's designed parts stay.
        if (child != nullptr && !child->IsActive() && child->Name() == "Clone") {
            RenderUtil::DestroyAndUnparent(child);
        }
    }
    SetActive(toolTip, false);
    // Releases the icons requested under the card's group. The cost elements that used the same
    // group have been cleared by then.
    GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
    GetNode().SetActive(false);
    Unsubscribe();
}

bool AbilityCard2::IsShowingForcedActionTutorial() const {
    return tutorialPopup && tutorialPopup->IsOpen() &&
           BasicPopupContainer::IsShowingForcedActionTutorial(tutorialPopup.get());
}

void AbilityCard2::OnModalBackButtonPressed(bool& consume) {
    // The press is marked as consumed even when the card refuses to close, during a forced lesson
    // or a world tutorial.
    consume = true;
    if (forceClick || (menuSystems != nullptr && WorldMenu::IsShowingWorldTutorial(*menuSystems))) {
        return;
    }
    ForceHide();
}

void AbilityCard2::OnFrame() {
    SetActive(cheatGroup, IsCheatMode());
    // A forced action tutorial blocks leaving the card, so the back button offers to quit the game
    // instead.
    if (KeyboardInputUtil::BackButtonDown() && IsShowingForcedActionTutorial() && menuSystems != nullptr) {
        if (QuitPopup* quit = menuSystems->GetQuitPopup()) {
            quit->Show({});
        }
    }
    if (rebuildCostLayoutNextUpdate) {
        // The flag is lowered before the update, so a request raised while the update runs is kept
        // for the next frame.
        rebuildCostLayoutNextUpdate = false;
        UpdateRankUpButtons(abilityUnlocked);
    }
    // The lesson's light follows Try it, whose tap goes through it; the button moves with the card's layout.
    if (tutorialPopup && tutorialPopup->IsOpen()) {
        tutorialPopup->FollowElement(&tryItButton->GetNode());
    } else if (forceClick && !tryItButton->GetNode().IsActiveInHierarchy()) {
        // Its lesson gone by its close with Try it off the card, the card would hold the player for good: it offers
        // its own close again.
        forceClick = false;
        closeButton->GetNode().SetActive(true);
        SetActive(tryItHighlight, false);
    }
}

}  // namespace grix
