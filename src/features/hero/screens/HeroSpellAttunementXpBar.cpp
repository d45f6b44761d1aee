/*
 * Draws the attunement bar from the user's progression in one of three states, each with its own
 * group of nodes. Show() reads the levels and the experience and picks the state, handing over to
 * ShowAsMaxLevel() when no further attunement level is configured. The cheat handlers change the
 * progression first and then call Show() to redraw. Init() has to come before Show() and the
 * handlers, which follow the pointers it stores.
 */
#include "features/hero/screens/HeroSpellAttunementXpBar.h"

#include <string>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/heroes/LevelXpTable.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/hero/logic/HeroSpellsProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/widgets/progress/ProgressBar2.h"

namespace grix {

void HeroSpellAttunementXpBar::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, progressBar, attunementLevelText, heroLevelNeededText, toEnableWhenMaxAttunementLevel,
                toEnableWhenHigherHeroLevelNeeded, toEnableWhenNormal);
    GRIX_METHODS(archive, HandleOnCheatAttunementLevelUpTapped, HandleOnCheatAttunementLevelDownTapped);
}

void HeroSpellAttunementXpBar::Init(UserProgression& newUserProgression, const GameConfig& newGameConfig) {
    userProgression = &newUserProgression;
    gameConfig = &newGameConfig;
}

void HeroSpellAttunementXpBar::SetActive(const std::vector<Ref<Node>>& nodes, bool active) {
    for (const Ref<Node>& node : nodes) {
        node->SetActive(active);
    }
}

void HeroSpellAttunementXpBar::Show() {
    const HeroSpellsProgressionData& spells = userProgression->userProgressionData.heroSpells;
    const int level = spells.attunementLevel;
    const int heroLevel = userProgression->userProgressionData.hero.level;
    if (spells.IsCurrentAttunementLevelMaximumConfiguredAttunementLevelForAnyHeroLevel()) {
        ShowAsMaxLevel(level);
        return;
    }
    // An empty value counts as no hero level in the way. With 12 needed, a hero of level 10 gives
    // HigherHeroLevelNeeded and one of level 12 gives Normal.
    const std::optional<int> needed = spells.GetHeroLevelNeededToReachNextAttunementLevel();
    const bool higherNeeded = needed.has_value() && heroLevel < *needed;
    state = higherNeeded ? State::HigherHeroLevelNeeded : State::Normal;
    SetActive(toEnableWhenMaxAttunementLevel, false);
    SetActive(toEnableWhenNormal, !higherNeeded);
    SetActive(toEnableWhenHigherHeroLevelNeeded, higherNeeded);
    if (higherNeeded && heroLevelNeededText) {
        heroLevelNeededText->SetText(std::to_string(*needed));
    }
    // The bar covers the current level alone: thresholds of 300 and 500 make it 200 long.
    const int levelXp = spells.GetAttunementXpNeededToReachNextAttunementLevel() -
                        spells.GetAttunementXpNeededToReachCurrentAttunementLevel();
    progressBar->SetProgress(static_cast<float>(spells.attunementXp), levelXp, true, false);
    attunementLevelText->SetText(std::to_string(level));
}

void HeroSpellAttunementXpBar::ShowAsMaxLevel(int level) {
    state = State::MaxAttunementLevel;
    // These groups go off before the last one goes on, so a node listed in both ends up active.
    SetActive(toEnableWhenNormal, false);
    SetActive(toEnableWhenHigherHeroLevelNeeded, false);
    SetActive(toEnableWhenMaxAttunementLevel, true);
    progressBar->SetProgress(0, 1, false, false);
    // Written after SetProgress(), so this text is the one that stays in the label.
    if (progressBar->progressText) {
        progressBar->progressText->SetText(LocalizationUtil::GetString("term:heroProfilePopup/maxLevel"));
    }
    attunementLevelText->SetText(std::to_string(level));
}

// Changes the number alone; the bar, the state and the node groups stay as they were.
void HeroSpellAttunementXpBar::ShowAttunementLevel(int level) {
    attunementLevelText->SetText(std::to_string(level));
}

void HeroSpellAttunementXpBar::HandleOnCheatAttunementLevelUpTapped() {
    const HeroSpellsProgressionData& spells = userProgression->userProgressionData.heroSpells;
    const int toEnd = gameConfig->playerAttunementXpTable->GetXpFromStartToEndOfLevel(spells.attunementLevel);
    // Each level takes up to two taps. In a level of 200, a tap at 50 sets 199; as 200 - 199 is
    // below 2, the next tap moves to the start of the following level.
    if (toEnd - spells.attunementXp < 2) {
        userProgression->heroSpellsProgression->CheatSetAttunementLevelIfPossible(spells.attunementLevel + 1, 0);
    } else {
        userProgression->heroSpellsProgression->CheatSetAttunementLevelIfPossible(spells.attunementLevel, toEnd - 1);
    }
    Show();
}

void HeroSpellAttunementXpBar::HandleOnCheatAttunementLevelDownTapped() {
    const HeroSpellsProgressionData& spells = userProgression->userProgressionData.heroSpells;
    // Lands on the start of the level below, so the experience gathered in the current level is
    // dropped.
    userProgression->heroSpellsProgression->CheatSetAttunementLevelIfPossible(spells.attunementLevel - 1, 0);
    Show();
}

}  // namespace grix
