/*
 * Fills the pre-game menu's block for a guild raid encounter, either the boss or one of its
 * crystals, with health, buffs, chest reward and the players' contributions. Init stores the
 * services, builds a stock of hidden contributor rows and subscribes to guild state refreshes, so
 * it has to run before Setup can fill anything. Setup then does the whole refill for one encounter
 * and remembers it, and a refresh while the block is visible runs Setup again with that same
 * encounter. Contributor rows are pooled and reused between refills, while dividers, icons, the
 * crystal and the chest are destroyed and built anew.
 */
#include "features/guildboss/screens/PreGameMenuGuildBossContent.h"

#include <algorithm>
#include <utility>

#include "base/Archive.h"
#include "base/Bind.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/loot/Reward.h"
#include "content/world/LocationConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guild/screens/PlayerListElement.h"
#include "features/guildboss/logic/GuildBossProgression.h"
#include "features/guildboss/screens/GuildBossTierColor.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pregame/screens/PrePostGameMenuCrests.h"
#include "features/store/screens/ChestContainer.h"
#include "features/store/screens/PurchasePopup.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildBossEncounter.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/guildboss/GuildBossBuffProgression.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/icons/GuildBossCrystal.h"
#include "ui/widgets/paging/PageIndicators.h"
#include "ui/widgets/progress/SegmentedProgressBar.h"
#include "ui/widgets/stats/StatBuffIcon.h"

namespace grix {

namespace {

constexpr const char* kHpLeftTerm = "term:ui/hp_left";
constexpr const char* kDefeatedTerm = "term:ui/gms_status_boss_defeated";

// Crystal contributions are keyed by the encounter index written as decimal text, so index 2 is
// looked up under "2". A player without an entry for this crystal counts as 0 damage, which lets
// the sort in SetupContributions treat everyone alike.
int CrystalDamageDealt(const PlayerBattleContribution& contribution, int encounterIndex) {
    const auto found = contribution.crystals.find(std::to_string(encounterIndex));
    return found != contribution.crystals.end() ? found->second.damageDealt : 0;
}

}  // namespace

// Registers the references and settings that belong to the template. The pointers from Init, the
// current encounter, the row pools and the remembered view height are not listed, so they exist at
// run time only.
void PreGameMenuGuildBossContent::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, contributorsRoot, guildOfflineRoot, crystalContributorElementBlueprintReference,
                bossContributorElementBlueprintReference, bossRoot, crystalBossRoot, textPopupRoot, crystalProgressText,
                crystalProgressFill, crystalRoot, guildBossCrystalBlueprintReference, crystalBuffImage, crystalName,
                crystalEffectText, crystalDescription, invisibleDividerBlueprint, visibleDividerBlueprint,
                dividerContainer, bossProgressText, bossProgressFill);
    GRIX_FIELDS(archive, guildBossBuffIconBlueprintReference, bossCrystalsRoot, bossChestContainer,
                bossCrystalsEmptyText, bossCrystalsInfoButton, bossCrystalsInfoTooltip, setup,
                pregameMenuGuildBossCrest);
    GRIX_METHODS(archive, OnToGuildClicked, OnBossCrystalsInfoButton);
}

void PreGameMenuGuildBossContent::Init(UserProgression& newUserProgression, MenuSystems& newMenuSystems,
                                       const MenuSetup& newMenuSetup, Settings* newSettings,
                                       PreGameMenu* newPregameMenu, const Universe* newUniverse,
                                       HeroGearManager* newHeroGearManager, const std::string& group) {
    userProgression = &newUserProgression;
    userProgressionData = &newUserProgression.userProgressionData;
    menuSystems = &newMenuSystems;
    menuSetup = &newMenuSetup;
    settings = newSettings;
    pregameMenu = newPregameMenu;
    universe = newUniverse;
    heroGearManager = newHeroGearManager;
    assetBundleGroup = group;
    // Unsubscribing first keeps a repeated Init from leaving two subscriptions, which would run
    // Setup twice for each refresh.
    if (userProgression->guildProgression) {
        Event<>& refreshed = userProgression->guildProgression->onRefreshGuildState;
        refreshed.Unsubscribe(this, &PreGameMenuGuildBossContent::OnRefreshGuildState);
        refreshed.Subscribe(this, &PreGameMenuGuildBossContent::OnRefreshGuildState);
    }
    visibleDividerBlueprint->SetActive(false);
    invisibleDividerBlueprint->SetActive(false);

    // The pools refer to rows under contributorsRoot, so they are emptied together with it;
    // otherwise GetElement would search through rows that are gone. The loop then makes
    // kPooledRows rows of each kind, all hidden, which marks them as free.
    RenderUtil::DestroyChildren(contributorsRoot.Get(), true);
    bossElementPool.clear();
    crystalElementPool.clear();
    for (int index = 0; index < kPooledRows; ++index) {
        for (const bool boss : {true, false}) {
            if (PlayerListElement* row = MakeRow(boss)) {
                row->GetNode().SetActive(false);
            }
        }
    }
}

// Creates a row of the wanted kind under the list and adds it to the matching pool in the same
// step, so each row made here can be hidden and reused by later calls of Setup. Returns null, and
// leaves the pool as it was, when no row could be created.
PlayerListElement* PreGameMenuGuildBossContent::MakeRow(bool boss) {
    PlayerListElement* row = RenderUtil::InstantiateBlueprint<PlayerListElement>(
        boss ? bossContributorElementBlueprintReference : crystalContributorElementBlueprintReference, assetBundleGroup,
        contributorsRoot.Get());
    if (row != nullptr) {
        (boss ? bossElementPool : crystalElementPool).emplace_back(row);
    }
    return row;
}

// Hands out a contributor row already switched on. A row's active flag doubles as its "in use"
// mark: the first inactive row of the kind is taken, and when none is free the pool grows by one.
// With 5 pooled rows and 7 contributors, the last two calls create rows, and those stay in the
// pool for the next refill. The result can be null, so callers check it.
PlayerListElement* PreGameMenuGuildBossContent::GetElement(bool boss) {
    for (const Ref<PlayerListElement>& row : boss ? bossElementPool : crystalElementPool) {
        if (row && !row->GetNode().IsActive()) {
            row->GetNode().SetActive(true);
            return row.Get();
        }
    }
    PlayerListElement* row = MakeRow(boss);
    if (row != nullptr) {
        row->GetNode().SetActive(true);
    }
    return row;
}

// Ends the subscription made in Init. OnDestroy calls this too, so it has to cope with a component
// that was never initialised, hence the null check on userProgression, and with being run a second
// time.
void PreGameMenuGuildBossContent::OnMenuRelease() {
    if (userProgression != nullptr && userProgression->guildProgression) {
        userProgression->guildProgression->onRefreshGuildState.Unsubscribe(
            this, &PreGameMenuGuildBossContent::OnRefreshGuildState);
    }
}

void PreGameMenuGuildBossContent::OnDestroy() {
    OnMenuRelease();
    Component::OnDestroy();
}

void PreGameMenuGuildBossContent::OnDisable() {
    // A bomb's number in flight goes with the block.
    RenderUtil::DestroyChildren(textPopupRoot.Get(), true);
}

std::vector<InputRelay*> PreGameMenuGuildBossContent::InputRelays() const {
    return GetNode().GetComponentsInChildren<InputRelay>(true);
}

// Refills the block from the encounter it already holds. A hidden block is skipped, and the guild
// state argument may be null because Setup reads the state from the user's progress instead.
void PreGameMenuGuildBossContent::OnRefreshGuildState() {
    if (encounter != nullptr && GetNode().IsActiveInHierarchy()) {
        Setup(encounter, nullptr, heroGearManager);
    }
}

double PreGameMenuGuildBossContent::CrystalDamage(GuildBossEncounterType type) const {
    const GuildState* state = userProgressionData != nullptr ? userProgressionData->guild.GetGuildState() : nullptr;
    return state != nullptr ? state->GetCrystalDamage(type) : 0;
}

// The entry point for showing an encounter; it can be called again at any time after Init. The
// order of the steps matters: old dividers go before the offline branch, rows are hidden before
// contributions claim them, and the view is fitted after the rows are filled.
void PreGameMenuGuildBossContent::Setup(std::shared_ptr<Encounter> newEncounter, const GuildState*,
                                        HeroGearManager* newHeroGearManager) {
    // Null means "keep the one already known", so a caller without a gear manager does not erase
    // the one from Init.
    if (newHeroGearManager != nullptr) {
        heroGearManager = newHeroGearManager;
    }
    encounter = std::move(newEncounter);
    // For any encounter that is not a guild raid the block switches itself off and stops here. The
    // encounter is stored before this test, so the member reflects the latest call even then.
    const bool raid = encounter != nullptr && encounter->location != nullptr &&
                      encounter->location->type == LocationType::GuildBoss && encounter->guildBoss != nullptr;
    GetNode().SetActive(raid);
    if (!raid || userProgressionData == nullptr || menuSetup == nullptr) {
        return;
    }
    const GuildBossEncounter& bossEncounter = *encounter->guildBoss;
    const GuildProgressionData& guild = userProgressionData->guild;
    // The offline notice is for guild members whose raid data has not arrived. A player without a
    // guild also lacks the state and gets the placeholder health below, but not the notice.
    const bool hasState = guild.HasGuildStateAndGuildBossData();
    if (guildOfflineRoot) {
        guildOfflineRoot->SetActive(guild.IsInGuild() && !hasState);
    }
    // The tier colours are applied from the pre-game menu's own node, so they reach beyond this
    // block.
    if (pregameMenu != nullptr && userProgression->guildBossProgression) {
        GuildBossTierColor::UpdateTierColors(userProgression->guildBossProgression->GetCurrentGuildBossTierVisualId(),
                                             pregameMenu->GetNode(), *menuSetup);
    }
    if (pregameMenuGuildBossCrest) {
        pregameMenuGuildBossCrest->Show(encounter->level, guild.GetGuildState());
    }
    RenderUtil::DestroyChildren(dividerContainer.Get(), true);

    if (!hasState) {
        ShowOffline(bossEncounter);
        return;
    }
    // Encounter index 0 is the boss and every other index is a crystal. The flag picks the visible
    // root here, and the row pool, health bar and contribution order further down.
    const bool boss = encounter->encounterIndex == 0;
    bossRoot->SetActive(boss);
    crystalBossRoot->SetActive(!boss);
    if (boss) {
        SetupCrystalBuffs(bossEncounter);
    } else {
        SetupCrystal(bossEncounter);
    }
    // Both pools are hidden, not just the one about to be used, since their rows share one list
    // and the previous encounter may have been of the other kind. This also frees the rows for
    // GetElement; without it each refill would add new rows below the old ones.
    for (const std::vector<Ref<PlayerListElement>>* pool : {&bossElementPool, &crystalElementPool}) {
        for (const Ref<PlayerListElement>& row : *pool) {
            if (row) {
                row->GetNode().SetActive(false);
            }
        }
    }
    SetupContributions(boss, encounter->encounterIndex);
    FitContributorsView();
    SetupChest(bossEncounter.guildBossSetReward);
    SetupProgress(bossEncounter, boss);
}

// Stands in for the real figures while the raid's state is missing: the reward is still known from
// the encounter, and the health reads kOfflineHp out of kOfflineHp with a full bar to match.
void PreGameMenuGuildBossContent::ShowOffline(const GuildBossEncounter& bossEncounter) {
    SetupChest(bossEncounter.guildBossSetReward);
    bossProgressText->SetText(LocalizationUtil::GetString2(kHpLeftTerm)
                                  .Replace("current_hp", std::to_string(kOfflineHp))
                                  .Replace("start_hp", std::to_string(kOfflineHp))
                                  .ToString());
    bossProgressFill->SetFillAmount(1);
}

// Writes the health to the bar and text of whichever root Setup made visible.
void PreGameMenuGuildBossContent::SetupProgress(const GuildBossEncounter& bossEncounter, bool boss) {
    const int maxHp = encounter->enemyMaxHp;
    const int currentHp = bossEncounter.currentHp;
    // The share of health left, computed from the damage taken: with 100 of 400 left it is 1 - 300
    // / 400 = 0.25. The casts keep the division from being done in integers, and a maximum below 1
    // gives an empty bar instead of a division by zero.
    const float fill = maxHp < 1 ? 0 : 1 - static_cast<float>(maxHp - currentHp) / static_cast<float>(maxHp);
    engine::UiImage& bar = boss ? *bossProgressFill : *crystalProgressFill;
    engine::Label& text = boss ? *bossProgressText : *crystalProgressText;
    bar.SetFillAmount(fill);
    text.SetText(currentHp < 1 ? LocalizationUtil::GetString(kDefeatedTerm)
                               : std::to_string(currentHp) + "/" + std::to_string(maxHp));
}

// Lists the crystals whose buffs act on this boss, in the fixed order purple, green, red, blue,
// yellow. The strengths come from two places: the battle config, which may be null, and the
// encounter itself. It is computed afresh for both the icons and the tooltip, so they follow the
// same rules.
std::vector<GuildBossCrystalData> PreGameMenuGuildBossContent::GetActiveCrystalData(
    const GuildBossEncounter& bossEncounter) const {
    std::vector<GuildBossCrystalData> crystals;
    if (userProgressionData == nullptr || universe == nullptr) {
        return crystals;
    }
    const GuildBossBuffProgression buffs(*userProgressionData, *universe);
    const GuildBossBattleConfig* config = bossEncounter.battleConfig.get();
    const auto add = [&](GuildBossEncounterType type, int strength) {
        crystals.push_back(GuildBossCrystalData{.crystalEncounterType = type,
                                                .buffStrength = strength,
                                                .maxBuffStrength = buffs.GetMaxIntBuffFrom(type),
                                                .damage = CrystalDamage(type)});
    };
    if (config != nullptr && config->absorbBuffStrength > 0) {
        add(GuildBossEncounterType::Purple, config->absorbBuffStrength);
    }
    // Green differs from the others: either a turn reduction in the config or a buff in the
    // guild's progress lists it, and the strength shown is the latter. It can therefore be listed
    // even without a battle config.
    const int green = buffs.GetIntBuffFrom(GuildBossEncounterType::Green);
    if ((config != nullptr && config->maxTurnsReduction > 0) || green > 0) {
        add(GuildBossEncounterType::Green, green);
    }
    if (config != nullptr && config->strengthBuffStrength > 0) {
        add(GuildBossEncounterType::Red, config->strengthBuffStrength);
    }
    if (bossEncounter.spawnPointBuffStrength > 0) {
        add(GuildBossEncounterType::Blue, bossEncounter.spawnPointBuffStrength);
    }
    if (bossEncounter.weakSpotBuffStrength > 0) {
        add(GuildBossEncounterType::Yellow, bossEncounter.weakSpotBuffStrength);
    }
    return crystals;
}

void PreGameMenuGuildBossContent::SetupCrystalBuffs(const GuildBossEncounter& bossEncounter) {
    RenderUtil::DestroyChildren(bossCrystalsRoot.Get(), true);
    const std::vector<GuildBossCrystalData> crystals = GetActiveCrystalData(bossEncounter);
    for (const GuildBossCrystalData& crystal : crystals) {
        auto* icon = RenderUtil::InstantiateBlueprint<StatBuffIcon>(guildBossBuffIconBlueprintReference,
                                                                    assetBundleGroup, bossCrystalsRoot.Get());
        if (icon == nullptr) {
            continue;
        }
        if (icon->icon) {
            icon->icon->SetSprite(menuSetup->GetGuildBossCrystalBuffIcon(crystal.crystalEncounterType));
        }
        icon->SetAmount(std::to_string(crystal.buffStrength));
    }
    // The empty text and the info button exclude each other: with no active buff there is nothing
    // for the tooltip to explain.
    if (bossCrystalsEmptyText) {
        bossCrystalsEmptyText->SetActive(crystals.empty());
    }
    if (bossCrystalsInfoButton) {
        bossCrystalsInfoButton->SetActive(!crystals.empty());
    }
}

// Ignored until the menu is fully open. The crystal data is gathered at the click, so the tooltip
// shows the encounter's current values and not those of the last Setup.
void PreGameMenuGuildBossContent::OnBossCrystalsInfoButton() {
    if (pregameMenu == nullptr || !pregameMenu->IsFullyOpen() || !bossCrystalsInfoTooltip || encounter == nullptr ||
        encounter->guildBoss == nullptr) {
        return;
    }
    bossCrystalsInfoTooltip->Show(*menuSetup, GetActiveCrystalData(*encounter->guildBoss));
}

void PreGameMenuGuildBossContent::SetupCrystal(const GuildBossEncounter& bossEncounter) {
    const GuildBossEncounterType type = bossEncounter.encounterType;
    const GuildBossBuffProgression buffs(*userProgressionData, *universe);
    const int thresholds = static_cast<int>(buffs.GetBuffThresholdsPercentFrom(type).size());
    // Splits the bar into equal parts by the number of thresholds, not by their percentages. Three
    // thresholds give visible dividers at steps 1, 2 and 3 of 4, and an invisible one at step 4,
    // the bar's end. Init switched the blueprints off, so each copy is switched on explicitly.
    for (int index = 0; index <= thresholds; ++index) {
        const Node* blueprint = index < thresholds ? visibleDividerBlueprint.Get() : invisibleDividerBlueprint.Get();
        if (Node* divider = RenderUtil::InstantiateBlueprint(blueprint, dividerContainer.Get())) {
            divider->SetActive(true);
            SegmentedProgressBar::PlaceElementAtProgress(static_cast<float>(index + 1), thresholds + 1, *divider,
                                                         crystalProgressFill->GetNode(), true);
        }
    }

    const double damage = CrystalDamage(type);
    // Both are filled in by GetNextBuffLevel; only the health at which the next level starts is
    // used below.
    int nextLevelHp = 0;
    int nextLevelBuff = 0;
    buffs.GetNextBuffLevel(type, nextLevelHp, nextLevelBuff);
    if (crystalName) {
        crystalName->SetText(menuSetup->GetGuildBossCrystalName(type));
    }
    if (crystalEffectText) {
        crystalEffectText->SetText(menuSetup
                                       ->GetGuildBossCrystalEffect(type, bossEncounter.crystalBuffStrength,
                                                                   bossEncounter.maxCrystalBuffStrength)
                                       .value_or(std::string()));
    }
    if (crystalDescription) {
        // The damage still needed for the next buff level.
        crystalDescription->SetText(
            menuSetup->GetGuildBossCrystalDescription(type, (1 - damage) * encounter->enemyMaxHp - nextLevelHp));
    }

    RenderUtil::DestroyChildren(crystalRoot.Get(), true);
    if (auto* crystal = RenderUtil::InstantiateBlueprint<GuildBossCrystal>(guildBossCrystalBlueprintReference,
                                                                           assetBundleGroup, crystalRoot.Get())) {
        crystal->Setup(damage, type);
    }
    if (crystalBuffImage) {
        crystalBuffImage->SetSprite(menuSetup->GetGuildBossCrystalBuffIcon(type));
    }
}

// Fills one row per contributor, in ranking order. Rows must have been hidden beforehand, as Setup
// does.
void PreGameMenuGuildBossContent::SetupContributions(bool boss, int encounterIndex) {
    if (!userProgression->guildBossProgression || universe == nullptr) {
        return;
    }
    const std::shared_ptr<const PlayerBattleContributions> found =
        userProgression->guildBossProgression->GetBattleContributions(boss, encounterIndex);
    if (found == nullptr) {
        return;
    }
    // The list is shared and const, so a copy is sorted. It holds pointers, so the contributions
    // themselves are not duplicated.
    PlayerBattleContributions contributions = *found;
    // The boss list keeps the order it was delivered in. For a crystal, players are ranked by
    // their damage to that crystal, highest first, and the stable sort leaves ties in their
    // delivered order: A 50, B 80, C 50 becomes B, A, C. Null entries count as 0 here.
    if (!boss) {
        std::ranges::stable_sort(contributions, [encounterIndex](const auto& a, const auto& b) {
            const int damageA = a != nullptr ? CrystalDamageDealt(*a, encounterIndex) : 0;
            const int damageB = b != nullptr ? CrystalDamageDealt(*b, encounterIndex) : 0;
            return damageA > damageB;
        });
    }
    // Counts contributors, not list positions: null entries are skipped without using up a rank,
    // while a row that could not be created still does, so the ranks after it stay right.
    int index = 0;
    for (const std::shared_ptr<PlayerBattleContribution>& contribution : contributions) {
        if (contribution == nullptr) {
            continue;
        }
        if (PlayerListElement* row = GetElement(boss)) {
            row->Setup(*userProgression, *menuSystems, *universe, *contribution, index, settings, boss, encounterIndex,
                       heroGearManager, assetBundleGroup);
        }
        ++index;
    }
}

// Shrinks the scroll view to its rows when there are few, and caps it at its original height when
// there are many, where scrolling takes over.
void PreGameMenuGuildBossContent::FitContributorsView() {
    Node* list = contributorsRoot.Get();
    Node* view = list != nullptr ? list->Parent() : nullptr;
    // The scroll view may sit several levels above the list, so the search climbs until it finds
    // one or runs out of parents.
    while (view != nullptr && view->GetComponent<engine::ScrollView>() == nullptr) {
        view = view->Parent();
    }
    engine::LineLayout* rows = list != nullptr ? list->GetComponent<engine::LineLayout>() : nullptr;
    if (view == nullptr || rows == nullptr) {
        return;
    }
    RectTransform::Placement placement = view->GetRect().GetPlacement();
    // Remembered once, before the first change. Later calls would otherwise read the already
    // shrunken height as the limit, and the view could never grow back.
    if (!contributorsViewHeight) {
        contributorsViewHeight = placement.sizeDelta.y;
    }
    float height = 0;
    int shown = 0;
    for (const Node* row : list->Children()) {
        if (row->IsActive()) {
            height += row->GetRect().GetPlacement().sizeDelta.y;
            ++shown;
        }
    }
    // Spacing lies between rows, so there is one gap fewer than rows, and none for an empty list.
    // Three rows of 100 with a spacing of 10 need 320; with an original height of 500 the view
    // becomes 320, while ten such rows need 1090 and get 500.
    height += rows->Spacing() * static_cast<float>(std::max(0, shown - 1));
    placement.sizeDelta.y = std::min(*contributorsViewHeight, height);
    view->GetRect().SetPlacement(placement);
    // Before the first blow the list's heading would stand over nothing.
    if (Node* section = view->Parent()) {
        section->SetActive(shown > 0);
    }
}

void PreGameMenuGuildBossContent::SetupChest(const std::shared_ptr<const Reward>& reward) {
    if (reward == nullptr || !bossChestContainer) {
        return;
    }
    RenderUtil::DestroyChildren(bossChestContainer.Get(), true);
    auto* chest = RenderUtil::InstantiateBlueprint<ChestContainer>(menuSetup->chestContainerBlueprint.Get(),
                                                                   bossChestContainer.Get());
    if (chest == nullptr) {
        return;
    }
    // The click handler captures the shared pointer by value, so the reward stays alive for the
    // popup for as long as the handler exists, even after the encounter has been replaced.
    chest->Init(reward.get(), *menuSetup, true, true, true,
                Bind(this,
                     [this, reward] {
                         if (PurchasePopup* popup = menuSystems->GetPurchasePopup()) {
                             popup->Show(reward, PurchaseContext::Guild, {}, false, {}, false, "", false);
                         }
                     }),
                assetBundleGroup);
}

// Leaves the pre-game menu first and then asks the world menu for the guild screen; either step is
// skipped when its menu is not there.
void PreGameMenuGuildBossContent::OnToGuildClicked() {
    if (pregameMenu != nullptr) {
        pregameMenu->Back();
    }
    if (WorldMenu* world = menuSystems != nullptr ? MenuOf(menuSystems->worldMenu, false) : nullptr) {
        world->ShowGuild();
    }
}

// Floats the damage as a number, such as "-250", from the health text currently in use. It leaves
// the bar and the text as they are; those change with the next Setup.
void PreGameMenuGuildBossContent::ShowBombEffect(int damage) {
    if (!GetNode().IsActiveInHierarchy()) {
        return;
    }
    const bool boss = encounter == nullptr || encounter->encounterIndex == 0;
    const Node& target = boss ? bossProgressText->GetNode() : crystalProgressText->GetNode();
    StartRoutine(TextPopupSequence(target.Position(), "-" + std::to_string(damage)));
}

// The text is taken by value on purpose: the routine goes on after ShowBombEffect has returned,
// and a reference to its temporary string would dangle by then.
engine::Routine PreGameMenuGuildBossContent::TextPopupSequence(Vector3 position, std::string text) {
    engine::Label* label = RenderUtil::InstantiateBlueprint<engine::Label>(
        setup.textBlueprint ? &setup.textBlueprint->GetNode() : nullptr, textPopupRoot.Get());
    if (label == nullptr) {
        co_return;
    }
    Node& node = label->GetNode();
    node.SetActive(true);
    label->SetText(text);
    position.z -= kTextPopupDepth;
    node.SetPosition(position);
    // Starts at nothing so the first tween can grow it to full size. The wait covers that growth
    // plus the time at full size: 0.3 and 1 second would start the shrinking after 1.3 seconds.
    node.SetLocalScale(0);
    engine::Tweens::Scale(node, Vector3(1), setup.textAppearDuration).Eased(setup.textAppearCurve);
    co_await engine::Wait::Seconds(setup.textAppearDuration + setup.textShowDuration);
    engine::Tweens::Scale(node, Vector3(0), setup.textHideDuration).Eased(setup.textHideCurve);
    // Destruction is delayed by the length of the shrink, so the node goes when the tween has
    // finished and not in the middle of it.
    node.Destroy(setup.textHideDuration);
}

}  // namespace grix
