/*
 * Fills the hero-spell part of the post-game screen from the battle's end data and the player's
 * progression. Init only stores what the other methods read, so it has to come first. Show
 * rebuilds the spell icons, announces the experience gain to the top bar and starts listening for
 * hero level-ups. TriggerXpEffect later sends that same gain from the icon to the top bar, using
 * the amount Show stored. The cap panels are worked out in Show and again at a hero level-up.
 */
#include "features/postgame/screens/PostGameHeroSpellWidget.h"

#include <utility>

#include "base/Archive.h"
#include "battle/flow/InGameEvents.h"
#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/hero/logic/HeroSpellsProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/UIUtilsItems.h"

namespace grix {

void PostGameHeroSpellWidget::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, spentSpellIconsRoot, atunementXpGainedItemIcon, noSpellsUsedPanel, cappedGroup, maxedGroup,
                cappedLevelText);
}

void PostGameHeroSpellWidget::Init(const GameConfig& newGameConfig, const MenuSetup& newMenuSetup,
                                   UserProgression* newUserProgression, const Universe* newUniverse,
                                   MenuSystems& newMenuSystems, const std::string& newAssetBundleGroup) {
    // The widget keeps plain pointers and owns none of these objects, so they must live as long as
    // it is in use. The progression and the universe may be null, and the methods that start from
    // them check for it.
    gameConfig = &newGameConfig;
    menuSetup = &newMenuSetup;
    userProgression = newUserProgression;
    universe = newUniverse;
    menuSystems = &newMenuSystems;
    assetBundleGroup = newAssetBundleGroup;
}

void PostGameHeroSpellWidget::Show(const GameEndData& gameEndData) {
    // Stored before the unlock check, so GetAttunementXpGained is up to date even when the widget
    // hides itself.
    attunementXpGained = gameEndData.actualDiskXpGained;
    bool wasUnlockedJustNow = false;
    if (userProgression == nullptr ||
        !userProgression->heroSpellsProgression->IsHeroSpellsFeatureUnlocked(wasUnlockedJustNow)) {
        GetNode().SetActive(false);
        return;
    }

    // The widget can be shown again, and PopulateSpellIcons only adds icons, so those of the last
    // battle must go first.
    RenderUtil::DestroyChildren(spentSpellIconsRoot.Get());
    const std::vector<SpellInGameEvent> spells = gameEndData.gameStats.inGameEvents.GetEvents<SpellInGameEvent>();
    spentSpellIconsRoot->SetActive(!spells.empty());
    noSpellsUsedPanel->SetActive(spells.empty());
    if (!spells.empty()) {
        PopulateSpellIcons(spells);
    }

    const Item* xpItem =
        universe != nullptr && universe->standardItems != nullptr ? universe->standardItems->atunementXpItem : nullptr;
    atunementXpGainedItemIcon->GetNode().SetActive(xpItem != nullptr);
    if (xpItem != nullptr) {
        atunementXpGainedItemIcon->Init(UIUtils::ToItemVisuals(xpItem), *menuSetup, assetBundleGroup,
                                        gameEndData.actualDiskXpGained, false, false, false, nullptr, false, true);
        atunementXpGainedItemIcon->InitItemCard(false, false);
        // The top bar hears of the reward here, ahead of the TriggerReward call in
        // TriggerXpEffect, with the same item and amount.
        if (TopBar* topBar = menuSystems->TopBar()) {
            topBar->WillTriggerReward(*xpItem, gameEndData.actualDiskXpGained);
        }
    }

    UpdateAttunementCap();
    Event<int>& levelUps = userProgression->userProgressionData.hero.OnHeroLevelUp;
    // Unsubscribing first keeps a repeated Show from leaving two subscriptions, which would run
    // the handler twice for a level.
    levelUps.Unsubscribe(this, &PostGameHeroSpellWidget::OnHeroLevelUp);
    levelUps.Subscribe(this, &PostGameHeroSpellWidget::OnHeroLevelUp);
    GetNode().SetActive(true);
}

// The subscription stays while the widget is hidden, hence the active check. The level passed in
// is ignored because UpdateAttunementCap reads the hero's level from the progression data.
void PostGameHeroSpellWidget::OnHeroLevelUp(int /*level*/) {
    if (GetNode().IsActive()) {
        UpdateAttunementCap();
    }
}

void PostGameHeroSpellWidget::UpdateAttunementCap() {
    const UserProgressionData& data = userProgression->userProgressionData;
    const std::optional<int> needed = data.heroSpells.GetHeroLevelNeededToReachNextAttunementLevel();
    // Without a needed level nothing holds the disk back. With 12 needed, a hero at level 10 is
    // capped and the text shows 12; at level 12 the cap is gone.
    const bool notCapped = !needed.has_value() || data.hero.level >= *needed;
    const bool maxed = data.heroSpells.IsCurrentAttunementLevelMaximumConfiguredAttunementLevelForAnyHeroLevel();
    // The maximum wins over the cap, so the two groups are never on together; both are off when
    // the disk can simply level on.
    cappedGroup->SetActive(!notCapped && !maxed);
    maxedGroup->SetActive(maxed);
    if (!notCapped) {
        // Dereferencing is valid here because being capped implies that a needed level exists.
        cappedLevelText->SetText(std::to_string(*needed));
    }
}

void PostGameHeroSpellWidget::TriggerXpEffect(std::function<void()> onLevelUp, std::function<void()> onLevelUpCompleted,
                                              std::function<void()> onNoLevelUp) {
    const Item* xpItem =
        universe != nullptr && universe->standardItems != nullptr ? universe->standardItems->atunementXpItem : nullptr;
    TopBar* topBar = menuSystems != nullptr ? menuSystems->TopBar() : nullptr;
    // With nothing to fly or nowhere to fly it, the gain is reported as no level-up, so a caller
    // that waits for a callback still goes on. The other two callbacks are then dropped.
    if (xpItem == nullptr || topBar == nullptr) {
        if (onNoLevelUp) {
            onNoLevelUp();
        }
        return;
    }
    topBar->TriggerReward(*xpItem, attunementXpGained, atunementXpGainedItemIcon->GetNode().Position(), false,
                          std::move(onLevelUp), std::move(onLevelUpCompleted), std::move(onNoLevelUp), false, 0);
}

OrderedMap<std::string, int> PostGameHeroSpellWidget::GetSpellAmounts(const std::vector<SpellInGameEvent>& spells) {
    OrderedMap<std::string, int> amounts;
    for (const SpellInGameEvent& spell : spells) {
        // A new id starts from zero, so casts of A, B and A give A 2 and B 1, and each spell gets
        // one icon with its count.
        ++amounts[spell.itemId];
    }
    return amounts;
}

void PostGameHeroSpellWidget::PopulateSpellIcons(const std::vector<SpellInGameEvent>& spells) {
    for (const auto& [itemId, count] : GetSpellAmounts(spells)) {
        const ItemConfig* item = gameConfig->GetItem(itemId);
        // A spell that the config does not know gets no icon; the others are still shown.
        if (item == nullptr) {
            continue;
        }
        auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->icon.Get(), spentSpellIconsRoot.Get());
        if (icon != nullptr) {
            icon->Init(item->ToItemVisuals(), *menuSetup, assetBundleGroup, count, false, false, true);
        }
    }
}

}  // namespace grix
