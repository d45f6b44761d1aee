/*
 * Keeps a small badge on a menu element that tells how many things wait behind it. The Init
 * methods choose a location or store the object that its rule needs, such as a unit, an item or a
 * tab id. UpdateAmount then asks the shared RedDotCalculator through GetAmount and CountAt,
 * creates the dot the first time the count is above zero, and passes the result to RedDotCounter,
 * which picks the sprites. After that OnFrame decides when to count again: on a pending request,
 * or when a time interval has run out.
 */
#include "ui/widgets/reddots/RedDot.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/events/GlobalEvents.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/reddots/logic/RedDotCalculator.h"
#include "progression/Globals.h"
#include "progression/HeadlessGlobals.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/tabs/TabButtonBar.h"

namespace grix {

RedDot::RedDot() = default;
RedDot::~RedDot() = default;

void RedDot::Describe(Archive& archive) {
    GRIX_FIELDS(archive, location, blueprint, updateAfterSeconds, updateAfterSecondsFromGameConfig);
}

void RedDotConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, showNumber, location);
}

// Binding

void RedDot::Init() {
    if (inited) {
        return;
    }
    inited = true;
    if (const Globals* globals = Globals::GetDontCreate()) {
        gameConfig = globals->gameConfig.get();
        // Only the full globals supply menu systems; the headless branch leaves the pointer alone,
        // which is why OnFrame checks it for null.
        menuSystems = globals->menuSystems.get();
    } else if (const HeadlessGlobals* headless = HeadlessGlobals::GetHeadlessDontCreate()) {
        gameConfig = headless->gameConfig;
    }
    // This count uses the fields as they are now. InitItem sets its fields before calling Init and
    // so is counted here, while InitProduct sets them afterwards and counts again itself.
    UpdateAmount();
}

void RedDot::Init(RedDotLocation newLocation, bool newShowNumber) {
    Init();
    location = newLocation;
    showNumber = newShowNumber;
}

void RedDot::InitUnit(const UnitTypeConfig* newUnit) {
    Init();
    location = RedDotLocation::Unit;
    unit = newUnit;
    showNumber = true;
}

void RedDot::InitSpellSlot(SpellSlotType newSpellSlot) {
    Init();
    location = RedDotLocation::SpellSlot;
    spellSlot = newSpellSlot;
    showNumber = true;
}

void RedDot::InitSpellSlots() {
    Init();
    location = RedDotLocation::SpellSlot;
    showNumber = true;
}

void RedDot::InitSpell(const ItemConfig* newItem) {
    Init();
    location = RedDotLocation::Spell;
    item = newItem;
    showNumber = false;
}

// Leaves the location as it is, since the same unit and slot serve two of them: EquipableIdolsTab
// asks the equip rule and CraftableIdolsTab the craft rule.
void RedDot::InitIdolEquipCraftTab(const UnitTypeConfig* newUnit, IdolSlot newIdolSlot) {
    Init();
    unit = newUnit;
    idolSlot = newIdolSlot;
}

// The fields go in before Init because its first run ends with a count, which needs the new item
// and location. On a later call Init returns early, and the new fields wait for the next count.
void RedDot::InitItem(const ItemConfig* newItem, bool newShowNumber) {
    location = RedDotLocation::Item;
    item = newItem;
    showNumber = newShowNumber;
    Init();
}

void RedDot::InitIdol(const ItemConfig* newItem, const UnitTypeConfig* unitConfig) {
    location = RedDotLocation::Idol;
    item = newItem;
    unit = unitConfig;
    showNumber = false;
    Init();
}

void RedDot::InitQuestOverviewMenu() {
    location = RedDotLocation::QuestOverviewMenu;
    showNumber = true;
    updateAfterSecondsFromGameConfig = true;
    Init();
}

void RedDot::InitHeroEquipmentSlot(EquipmentSlot slot) {
    Init();
    location = RedDotLocation::HeroEquipment;
    heroEquipmentSlot = slot;
    showNumber = true;
}

void RedDot::InitHeroEquipmentItem(const ItemConfig* newItem) {
    Init();
    location = RedDotLocation::HeroEquipmentItem;
    item = newItem;
    showNumber = true;
}

void RedDot::InitHeroEquipmentVariant(const ItemConfig* newItem, int variantIndex) {
    Init();
    location = RedDotLocation::EquipmentItemVariant;
    item = newItem;
    equipmentVariantIndex = variantIndex;
    showNumber = false;
}

void RedDot::InitRecipe(const grix::Recipe* newRecipe) {
    Init();
    location = RedDotLocation::Recipe;
    recipe = newRecipe;
    showNumber = true;
}

void RedDot::InitRune(const ItemConfig* newItem) {
    Init();
    location = RedDotLocation::Rune;
    item = newItem;
    showNumber = false;
}

void RedDot::InitShard(const ItemConfig* newItem) {
    Init();
    location = RedDotLocation::Shard;
    item = newItem;
    showNumber = false;
}

void RedDot::InitIdolSlot(const UnitTypeConfig* newUnit, IdolSlot slot) {
    Init();
    location = RedDotLocation::UnitIdolSlot;
    unit = newUnit;
    idolSlot = slot;
    showNumber = true;
}

void RedDot::InitAbility(const UnitTypeConfig* newUnit, UnitAbility newAbility) {
    Init();
    location = RedDotLocation::Ability;
    unit = newUnit;
    ability = newAbility;
    showNumber = false;
}

void RedDot::InitProduct(std::shared_ptr<const grix::Product> newProduct) {
    Init();
    location = RedDotLocation::Product;
    product = std::move(newProduct);
    showNumber = false;
    // On a first call Init has already counted, but for the old location, so the count is repeated
    // now that the product is stored.
    UpdateAmount();
}

void RedDot::InitProductWithProgression(std::shared_ptr<const grix::Product> newProduct) {
    Init();
    location = RedDotLocation::ProductWithProgression;
    product = std::move(newProduct);
    showNumber = false;
    UpdateAmount();
}

void RedDot::InitProductDisplayLocations(std::vector<std::string> displayLocations) {
    Init();
    location = RedDotLocation::ProductDisplayLocation;
    productDisplayLocations = std::move(displayLocations);
    showNumber = false;
    UpdateAmount();
}

void RedDot::InitGameModesMenu(const IGameModesWithLockConfig* config) {
    Init();
    location = RedDotLocation::GameModesMenu;
    gameModesWithLockConfig = config;
    showNumber = true;
    UpdateAmount();
}

void RedDot::InitLiveEventGameModesMenu(const IGameModesWithLockConfig* config,
                                        std::shared_ptr<LiveEventProgressionData> newLiveEvent) {
    Init();
    location = RedDotLocation::GameModesMenu;
    gameModesWithLockConfig = config;
    liveEvent = std::move(newLiveEvent);
    showNumber = true;
    UpdateAmount();
}

void RedDot::InitGuildChallengeGMS(std::shared_ptr<LiveEventProgressionData> newLiveEvent) {
    Init();
    location = RedDotLocation::GuildChallenge;
    liveEvent = std::move(newLiveEvent);
    UpdateAmount();
}

void RedDot::InitGuildChallengeChat() {
    Init();
    location = RedDotLocation::GuildChallengeChat;
    showNumber = true;
}

void RedDot::InitSettingsButton() {
    Init();
    location = RedDotLocation::SettingsButton;
    showNumber = true;
}

void RedDot::InitReferralProgram() {
    Init();
    location = RedDotLocation::ReferralProgram;
    showNumber = true;
}

// Counts without calling Init, which a badge not yet set up then gets from its first frame. That
// also fetches the game config, on which the timed refresh turned on below depends.
void RedDot::InitQuest(std::shared_ptr<QuestInstanceConfig> quest) {
    location = RedDotLocation::Quest;
    questInstanceConfig = std::move(quest);
    showNumber = false;
    UpdateAmount();
    updateAfterSecondsFromGameConfig = true;
}

void RedDot::InitTab(const TabButtonBarButtonConfig& config) {
    // A tab without a red dot config keeps the location and the number setting that the badge
    // already has; only the tab id is replaced.
    if (config.redDotConfig) {
        location = config.redDotConfig->location;
        showNumber = config.redDotConfig->showNumber;
    }
    tabId = config.id;
    // A button set up again may stand for another tab: it counts for the one it stands for now.
    const bool wasInited = inited;
    Init();
    if (wasInited) {
        UpdateAmount();
    }
}

void RedDot::InitCraftableIdol(const ItemConfig* newItem) {
    location = RedDotLocation::CraftableIdol;
    item = newItem;
    Init();
}

// Counting

int RedDot::GetAmount(bool& showGreenDot) {
    // Cleared up front because some rules take no green flag; for those the dot stays red.
    showGreenDot = false;
    HeadlessGlobals* headless = HeadlessGlobals::GetHeadlessDontCreate();
    if (headless == nullptr || headless->redDotCalculator == nullptr) {
        return 0;
    }
    return CountAt(*headless->redDotCalculator, showGreenDot);
}

// Turns the location into a rule of the calculator and hands it the inputs that the Init methods
// stored. Several locations share a field: StoreTab, QuestTab and BattlePassTab read tabId, while
// Rune, Shard and Item read item. There is no default label, so a compiler that checks switches
// over enums can point out a location left without a case.
int RedDot::CountAt(RedDotCalculator& rules, bool& green) {
    switch (location) {
        case RedDotLocation::Guild:
            return rules.Guild();
        case RedDotLocation::DailyReward:
            return rules.DailyReward(green);
        case RedDotLocation::Collection:
        case RedDotLocation::CreaturesCollection:
            return rules.CreaturesCollection(green);
        case RedDotLocation::Unit:
            return rules.Unit(unit, green);
        case RedDotLocation::DailyQuests:
            return rules.DailyQuests();
        case RedDotLocation::Crafting:
            return rules.Crafting();
        case RedDotLocation::Hero:
            return rules.Hero(green);
        case RedDotLocation::HeroEquipment:
            return rules.HeroEquipment(heroEquipmentSlot, green);
        case RedDotLocation::Item:
            return rules.Item(item, green);
        case RedDotLocation::Recipe:
            return rules.Recipe(recipe);
        case RedDotLocation::Rune:
            return rules.Rune(item);
        case RedDotLocation::Shard:
            return rules.Shard(item);
        case RedDotLocation::Store:
            return rules.Store(green);
        case RedDotLocation::GameModeScreen:
            return rules.GameModeScreen();
        case RedDotLocation::DailyQuestsAndRewards:
            return rules.DailyQuestsAndRewards(green);
        case RedDotLocation::GuildBossReward:
            return rules.GuildBossReward();
        case RedDotLocation::UnitIdolSlot:
        case RedDotLocation::EquipableIdolsTab:
            return rules.UnitIdolSlotEquip(unit, idolSlot, green);
        case RedDotLocation::IdolsCollection:
            return rules.IdolsCollection(green);
        case RedDotLocation::Ability:
            return rules.CreatureAbility(unit, ability);
        case RedDotLocation::Product:
            return rules.Product(product, green);
        case RedDotLocation::ProductDisplayLocation:
            return rules.GameModeStore(&productDisplayLocations);
        case RedDotLocation::GameModesMenu:
            return rules.GameModeMenu(gameModesWithLockConfig, liveEvent.get());
        case RedDotLocation::StoreTab:
            return rules.StoreTab(tabId, green);
        case RedDotLocation::GuildChallenge:
            return rules.GuildChallenge();
        case RedDotLocation::GuildChallengeChat:
            return rules.GuildChallengeChat();
        case RedDotLocation::SpellSlot:
            return rules.HeroSpells(spellSlot);
        case RedDotLocation::Spell:
            return rules.HeroSpell(item, std::nullopt);
        case RedDotLocation::SpellSlots:
            // Sums both slots: 2 for Sun and 1 for Moon show as 3.
            return rules.HeroSpells(SpellSlotType::Sun) + rules.HeroSpells(SpellSlotType::Moon);
        case RedDotLocation::SettingsButton:
            return rules.SettingsButton();
        case RedDotLocation::ReferralProgram:
            return gameConfig != nullptr && gameConfig->featureToggleHideReferralProgram ? 0 : rules.ReferralProgram();
        case RedDotLocation::AdProductsPanel:
            return rules.AdProductsPanel();
        case RedDotLocation::QuestTab:
            return rules.QuestTab(tabId, green);
        case RedDotLocation::QuestOverviewMenu:
            return rules.QuestOverviewMenu(green);
        case RedDotLocation::Quest:
            return rules.IsShowingQuestRedDot(questInstanceConfig.get(), green);
        case RedDotLocation::BattlePassRewards:
            return rules.BattlePassRewards(green);
        case RedDotLocation::BattlePassTab:
            return rules.BattlePassTab(tabId, green);
        case RedDotLocation::ProductWithProgression:
            return rules.ProductWithItemProgression(product, green);
        case RedDotLocation::None:
            return 0;
        case RedDotLocation::Idol:
            return rules.Idol(item, unit, green);
        case RedDotLocation::EquipmentItemVariant:
            return rules.HeroEquipmentVariant(item, equipmentVariantIndex, green);
        case RedDotLocation::CraftableIdolsTab:
            return rules.UnitIdolSlotCraft(unit, idolSlot, green);
        case RedDotLocation::HeroEquipmentItem:
            return rules.HeroEquipmentItem(item, green);
        case RedDotLocation::CraftableIdol:
            return rules.CraftableIdol(item, green);
    }
    return 0;
}

// Counts now and brings the dot into line, whatever the timers say. The dot object is made on the
// first count above zero and kept from then on: going 0, 3, 0, 2 creates it at 3, hides it at 0
// and shows the same object again at 2. A badge without a blueprint does nothing, and its pending
// request stays set.
void RedDot::UpdateAmount() {
    if (!blueprint) {
        return;
    }
    bool green = false;
    const int amount = GetAmount(green);
    if (amount != amountLastUpdate || green != showGreenDotLastUpdate) {
        amountLastUpdate = amount;
        showGreenDotLastUpdate = green;
        if (amount > 0 && !dotObject) {
            dotObject = RenderUtil::InstantiateBlueprint(blueprint.Get(), &GetNode());
            // The blueprint may lack a RedDotCounter; the dot then still appears and disappears,
            // but gets no number or colour.
            redDotCounter = dotObject ? dotObject->GetComponent<RedDotCounter>() : nullptr;
        }
        if (dotObject) {
            dotObject->SetActive(amount > 0);
            if (amount > 0 && redDotCounter) {
                redDotCounter->Show(amount, showNumber, green);
            }
        }
    }
    // Stamped even when nothing changed, so the interval restarts with each count. Unscaled time
    // keeps it independent of any slowing or pausing of the game clock.
    lastUpdate = engine::Time::UnscaledNow();
    update = false;
}

// The frame

// From its first frame to its destruction a badge listens once, hidden or not: what is asked while it is hidden waits
// in `update` for the next frame that it runs.
void RedDot::OnStart() {
    GlobalEvents::RemoveOnRequestRedDotUpdateListener(this, &RedDot::OnRequestRedDotUpdate);
    GlobalEvents::AddOnRequestRedDotUpdateListener(this, &RedDot::OnRequestRedDotUpdate);
    started = true;
}

void RedDot::OnDestroy() {
    GlobalEvents::RemoveOnRequestRedDotUpdateListener(this, &RedDot::OnRequestRedDotUpdate);
}

void RedDot::OnFrame() {
    // Catches a badge that no Init method has set up, such as one whose location comes from its
    // described fields; afterwards the call returns at once.
    Init();
    if (menuSystems != nullptr && menuSystems->IsTransitionActive()) {
        // Nothing is cleared during a menu transition, so a request or an elapsed interval is
        // still there to be served on the first frame after it.
        return;
    }
    const float now = engine::Time::UnscaledNow();
    // A request comes first, and one count answers both it and an interval that is due, since
    // UpdateAmount clears the flag and restarts the clock.
    if (update) {
        UpdateAmount();
    } else if (updateAfterSecondsFromGameConfig) {
        // The cast comes before the division, so the fraction is kept: 1500 milliseconds give 1.5
        // seconds, not 1. Without a game config no timed count happens in this mode.
        if (gameConfig != nullptr &&
            now > lastUpdate + static_cast<float>(gameConfig->hideRedDotOnOffersAfterMillis) / 1000) {
            UpdateAmount();
        }
    } else if (updateAfterSeconds >= 1 && now > lastUpdate + static_cast<float>(updateAfterSeconds)) {
        UpdateAmount();
    }
}

// The dot

void RedDotCounter::Describe(Archive& archive) {
    GRIX_FIELDS(archive, imageText, redDotNumbers, dotImage, greenDotSprite, redDotSprite);
}

void RedDotCounter::Show(int newAmount, bool showNumber, bool showGreenDot) {
    imageText->SetEnabled(showNumber);
    // An empty list is skipped because the upper bound below would be -1, under the lower bound of
    // 0, which std::clamp does not allow.
    if (showNumber && !redDotNumbers.empty()) {
        // The sprite index is the amount itself, capped by both kMaxShownNumber and the last
        // sprite. With ten sprites and a limit of at least 9, an amount of 25 picks index 9 and an
        // amount of 4 picks index 4.
        const int index =
            std::clamp(newAmount, 0, std::min(kMaxShownNumber, static_cast<int>(redDotNumbers.size()) - 1));
        imageText->SetSprite(redDotNumbers[static_cast<std::size_t>(index)]);
    }
    const engine::Sprite* sprite = showGreenDot ? greenDotSprite : redDotSprite;
    if (dotImage->GetSprite() != sprite) {
        dotImage->SetSprite(sprite);
    }
}

void RedDotCounter::InitWithoutNumber() {
    imageText->SetEnabled(false);
}

// Counts at once for the dots under the root, without waiting for their next frame or for a menu
// transition to end.
void UIUtils::UpdateAllRedDots(Node& root) {
    for (RedDot* dot : root.GetComponentsInChildren<RedDot>(true)) {
        dot->UpdateAmount();
    }
}

}  // namespace grix
