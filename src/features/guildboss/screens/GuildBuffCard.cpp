/*
 * Shows one buff of a store product on a card, with its effect, how long it lasts and what is left
 * of it, and lets the player start it. Setup must come first: it stores the products and systems,
 * resolves the buff, binds the buttons and ends in Initialize, which fills in the price and texts.
 * From then on OnFrame runs Refresh, which reads the player's progress anew. IsBuffAvailable
 * decides between the product and its fallback, both for the button's state and for the purchase
 * itself. Paying with currency first buys the cost item, then goes on through OnActivate like a
 * plain use.
 */
#include "features/guildboss/screens/GuildBuffCard.h"

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "content/store/Cost.h"
#include "content/store/Product.h"
#include "content/store/ProductContent.h"
#include "content/tuning/BuffConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/buffs/logic/BuffProgression.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/screens/CurrencyWidgets.h"
#include "features/store/screens/StorePurchaseFlows.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/timers/CooldownClock.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/UIUtilsBuffs.h"

namespace grix {

namespace {

/// A duration's largest unit alone: "2d", "3h".
std::string MajorPart(TimeSpan value) {
    return TimeStringUtil::GetPrimaryTimeLeft(
        value, [](const std::string& first, const std::string& /*second*/) { return first; }, false);
}

// Null when there is no product or no content tier for this player. The result points at the
// tier's own list rather than a copy, so callers look it up when they need it instead of storing
// it.
const std::vector<const BuffConfig*>* BuffsOf(const Product* product, const UserProgressionData& player) {
    const ProductContentTier* tier = product != nullptr ? ProductExtension::GetContentTier(*product, player) : nullptr;
    return tier != nullptr ? &tier->buffs : nullptr;
}

// An unset reference is skipped, so a card's layout may leave out parts.
void Activate(OptionalRef<Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

}  // namespace

void GuildBuffCard::Describe(Archive& archive) {
    GRIX_FIELDS(archive, buffVisualsRoot, statIcon, statChangeText, useButton, useButtonGroup, attemptsGroup,
                attemptsText, timeLeftGroup, timeLeftText, inactiveGroup, activeGroup, nameText, effectText,
                lastsForText, guildContributionText, guildContributionCooldown, cheatResetButton);
    GRIX_METHODS(archive, OnActivate, OnActivateWithCurrency, OnCheatResetBuff);
}

// The addresses of the progression, config and menus are kept, so these must outlive the card's
// use of them. The fallback may be null; the card then has no guild contribution to show.
void GuildBuffCard::Setup(const ProductPtr& shownProduct, const ProductPtr& costItemProduct,
                          UserProgression& progression, const GameConfig& config, MenuSystems& menus,
                          const MenuSetup& /*menuSetup*/, PurchaseContext context, const std::string& assetBundleGroup,
                          const ProductPtr& fallback, int buffIndex, bool purchasable) {
    menuSystems = &menus;
    product = shownProduct;
    buyCostItemProduct = costItemProduct;
    fallbackProduct = fallback;
    purchaseContext = context;
    canPurchase = purchasable;
    userProgression = &progression;
    gameConfig = &config;
    soundPlayer = menus.services.soundPlayer;
    const UserProgressionData& player = progression.userProgressionData;
    const std::vector<const BuffConfig*>* buffs = BuffsOf(product.get(), player);
    // An index outside the tier's list, or a missing list, leaves no buff. Refresh then skips the
    // buff's state altogether, and the duration text ends up empty.
    buffConfig = buffs != nullptr && buffIndex >= 0 && static_cast<size_t>(buffIndex) < buffs->size()
                     ? (*buffs)[static_cast<size_t>(buffIndex)]
                     : nullptr;
    // The guild's buff is told by its place, the second in the tier, not by the owner field that
    // SetupGuildContribution reads. On that card the contribution note is left out.
    isGuildBuff = buffIndex == 1;

    // Cleared first, so that a second Setup without a buff doesn't keep the name and description
    // of the one before.
    buffItem = nullptr;
    if (buffConfig != nullptr) {
        buffItem = MenuSetup::GetItemVisuals(buffConfig->visualId);
        Node* blueprint = buffItem != nullptr ? buffItem->LoadBlueprint(assetBundleGroup) : nullptr;
        if (blueprint != nullptr && buffVisualsRoot) {
            // The old visuals are removed before the new ones are added, so repeated setups don't
            // pile them up.
            RenderUtil::DestroyChildren(buffVisualsRoot.Get());
            RenderUtil::InstantiateBlueprint(blueprint, buffVisualsRoot.Get());
        }
    }

    if (useButton) {
        // The button is set up with the first item of the product's price, for a quantity of one
        // at the player's hero level.
        const ItemConfig* costItem =
            product != nullptr
                ? ProductExtension::GetCostWithHeroLevel(*product, player, ProductExtension::GetHeroLevel(player), 1)
                      .GetFirstCost()
                      .item
                : nullptr;
        useButton->Init(costItem, progression, assetBundleGroup);
        useButton->SetAutoUpdateOnline(true, progression);
        BindUseButton();
    }
    Activate(useButtonGroup, canPurchase && product != nullptr);

    if (lastsForText) {
        std::string lastsFor;
        // A duration wins over a number of uses: a buff with both 2 days and 3 uses reads as
        // lasting "2d". With neither, the text is emptied.
        if (buffConfig != nullptr && !buffConfig->duration.IsZero()) {
            StringReplaceParameters parameters;
            parameters.AddParameter("time", MajorPart(buffConfig->duration.GetTimeSpan()));
            lastsFor = LocalizationUtil::GetString("term:ui/buff_duration", parameters);
        } else if (buffConfig != nullptr && buffConfig->numUsages >= 1) {
            StringReplaceParameters parameters;
            parameters.AddParameter("num_attempts", buffConfig->numUsages);
            lastsFor = LocalizationUtil::GetString("term:ui/lasts_for_num_attempts", parameters);
        }
        lastsForText->SetText(lastsFor);
    }

    if (statIcon && statChangeText) {
        const BuffEffectConfig* effect =
            buffConfig != nullptr && buffConfig->buffEffect ? &*buffConfig->buffEffect : nullptr;
        // An effect without units is still set up, but its icon and text stay hidden.
        const bool shown = effect != nullptr && !effect->units.empty();
        if (effect != nullptr) {
            UIUtils::SetupBuffEffect(effect, *statIcon, *statChangeText, menus.menuSetup);
        }
        statIcon->GetNode().SetActive(shown);
        statChangeText->GetNode().SetActive(shown);
    }
    Initialize();
}

// Needs useButton to be set, which Setup checks before calling. Either inner button may be
// missing. The price button buys the cost item first, the other one uses the product directly.
void GuildBuffCard::BindUseButton() {
    if (CostButton* buy = useButton->BuyForCurrencyButton()) {
        buy->button->onClick.Subscribe(this, [this] { OnActivateWithCurrency(); });
    }
    if (CostButton* use = useButton->ActivateButton()) {
        use->button->onClick.Subscribe(this, [this] { OnActivate(); });
    }
}

// Fills in what stays the same until the next Setup. Both status groups are hidden up front
// because Refresh touches them only when there is a buff; without one they would keep whatever
// state the layout gave them.
void GuildBuffCard::Initialize() {
    Activate(attemptsGroup, false);
    Activate(timeLeftGroup, false);
    if (useButton && buyCostItemProduct != nullptr && canPurchase && userProgression != nullptr) {
        const UserProgressionData& player = userProgression->userProgressionData;
        const Cost cost = ProductExtension::GetCostWithHeroLevel(*buyCostItemProduct, player,
                                                                 ProductExtension::GetHeroLevel(player), 1);
        const auto& items = gameConfig->standardItems;
        // The first currency with an amount of at least 1 sets the price, and hcItem is asked
        // before gold: a cost of 50 hcItem and 200 gold shows 50. If neither is in the cost, the
        // button's price is left as it was.
        for (const ItemConfig* currency : {items.hcItem, items.goldItem}) {
            const int amount = cost.GetAmount(currency);
            if (amount >= 1) {
                const Item* asset = currency->GetItemAsset();
                useButton->SetCurrencyCost(amount);
                useButton->SetCurrencyCostIcon(asset != nullptr ? asset->icon.Get() : nullptr);
                break;
            }
        }
    }
    if (buffItem != nullptr) {
        if (nameText) {
            nameText->SetText(buffItem->GetDisplayName(nullptr));
        }
        if (effectText) {
            effectText->SetText(buffItem->GetDescription(nullptr));
        }
    }
    SetupGuildContribution();
    Refresh();
}

// Shows either the contribution text or the cooldown clock, never both, and neither when there is
// no contribution. The choice is made once per Setup; Refresh only moves the clock's time on.
void GuildBuffCard::SetupGuildContribution() {
    if (!guildContributionText) {
        return;
    }
    const bool contribution = HasGuildContribution();
    const bool onCooldown = IsGuildContributionOnCooldown();
    if (guildContributionCooldown) {
        guildContributionCooldown->GetNode().SetActive(contribution && onCooldown);
    }
    guildContributionText->GetNode().SetActive(contribution && !onCooldown);
    std::string text;
    const std::vector<const BuffConfig*>* buffs =
        userProgression != nullptr ? BuffsOf(product.get(), userProgression->userProgressionData) : nullptr;
    if (buffs != nullptr) {
        for (const BuffConfig* buff : *buffs) {
            // The whole tier is searched, not just the buff on this card, because the note tells
            // how long the guild's share lasts. The first guild-owned buff gives the time; without
            // one the text is empty.
            if (buff != nullptr && buff->owner == BuffOwner::Guild) {
                StringReplaceParameters parameters;
                parameters.AddParameter("time", MajorPart(buff->duration.GetTimeSpan()));
                text = LocalizationUtil::GetString("term:guild_buff/guild_buff_guild_contribution", parameters);
                break;
            }
        }
    }
    guildContributionText->SetText(text);
}

void GuildBuffCard::OnFrame() {
    Refresh();
}

void GuildBuffCard::Refresh() {
    if (userProgression == nullptr) {
        return;
    }
    // Taken once, so the check for a running buff and the time left are measured from the same
    // moment.
    const DateTime now = TimeManager::ServerTimeUtc();
    if (buffConfig != nullptr) {
        const BuffProgressionData* progress = userProgression->buffProgression->GetBuffProgression(buffConfig->buffId);
        // Time goes before uses. A buff with an end still ahead and 3 uses left shows only the
        // countdown; once the end is reached, the 3 uses make it counted, and the card stays
        // active.
        const bool timed = progress != nullptr && progress->availableTime && progress->availableTime->end > now;
        const bool counted = !timed && progress != nullptr && progress->numUsagesLeft >= 1;
        isActive = timed || counted;
        Activate(timeLeftGroup, timed);
        Activate(attemptsGroup, counted);
        if (timed && timeLeftText) {
            timeLeftText->SetText(TimeStringUtil::GetPrimaryTimeLeft(progress->availableTime->end - now));
        }
        if (counted && attemptsText) {
            StringReplaceParameters parameters;
            parameters.AddParameter("num_attempts", progress->numUsagesLeft);
            attemptsText->SetText(LocalizationUtil::GetString("term:ui/attempts_left", parameters));
        }
        if (timeLeftText) {
            timeLeftText->GetNode().SetActive(isActive);
        }
        if (useButton) {
            StoreProgressionData& store = userProgression->userProgressionData.store;
            // A pending purchase of any of the three products marks the button as processing,
            // since a tap may have bought the product, its fallback or the cost item.
            const bool processing = store.IsPurchasePending(product.get()) ||
                                    store.IsPurchasePending(fallbackProduct.get()) ||
                                    store.IsPurchasePending(buyCostItemProduct.get());
            ProductPtr available;
            // Only the yes or no matters here; the chosen product is ignored. The card's own buff
            // is ruled out separately because availability looks at all the product's buffs: with
            // this one running and another not, the product can still be available.
            useButton->SetState(processing, IsBuffAvailable(available) && !isActive);
        }
        Activate(activeGroup, isActive);
        Activate(inactiveGroup, !isActive);
    }
    // The cooldown check also makes sure that product is set, which GetGuildContributionCooldown
    // relies on.
    if (guildContributionCooldown && fallbackProduct != nullptr && !isGuildBuff && IsGuildContributionOnCooldown()) {
        guildContributionCooldown->UpdateTime(
            GetGuildContributionCooldown(), [](const std::string& first, const std::string& second) {
                StringReplaceParameters parameters;
                parameters.AddParameter("time_left", TimeStringUtil::OneLineFormat(first, second));
                return LocalizationUtil::GetString("term:ui/guild_buff_cooldown", parameters);
            });
    }
    const bool cheats =
        menuSystems != nullptr && menuSystems->settings != nullptr && menuSystems->settings->IsCheatMode();
    Activate(cheatResetButton, cheats);
}

bool GuildBuffCard::HasGuildContribution() const {
    return fallbackProduct != nullptr && !isGuildBuff;
}

// Asks about the main product, not the fallback. Without a product or before Setup the answer is
// no.
bool GuildBuffCard::IsGuildContributionOnCooldown() const {
    return userProgression != nullptr && product != nullptr &&
           !userProgression->userProgressionData.store.IsProductAvailableForPurchase(product.get());
}

// Dereferences the progression unchecked, so call it only once IsGuildContributionOnCooldown has
// returned true.
TimeUntilTimerReady GuildBuffCard::GetGuildContributionCooldown() const {
    return userProgression->userProgressionData.store.GetTimeUntilProductIsAvailable(product.get());
}

// Tells whether a buff can be started now and through which product; `available` is null whenever
// the result is false. A card without a use button never offers one.
bool GuildBuffCard::IsBuffAvailable(ProductPtr& available) const {
    available = nullptr;
    if (product == nullptr || !useButton || userProgression == nullptr) {
        return false;
    }
    StoreProgressionData& store = userProgression->userProgressionData.store;
    ProductPtr candidate = product;
    // The fallback is tried only when the product itself can't be bought. If the product can be
    // bought but has no inactive buff, the result is false and the fallback is not considered.
    if (!store.IsProductAvailableForPurchase(candidate.get())) {
        if (fallbackProduct == nullptr || !store.IsProductAvailableForPurchase(fallbackProduct.get())) {
            return false;
        }
        candidate = fallbackProduct;
    }
    // The buffs are those of the product chosen above, as the fallback's tier may hold different
    // ones.
    const std::vector<const BuffConfig*>* buffs = BuffsOf(candidate.get(), userProgression->userProgressionData);
    if (!userProgression->buffProgression->IsAnyBuffInactive(buffs, TimeManager::ServerTimeUtc()) ||
        store.IsPurchasePending(candidate.get()) || store.IsPurchasePending(buyCostItemProduct.get())) {
        return false;
    }
    available = candidate;
    return true;
}

void GuildBuffCard::OnActivate() {
    ProductPtr candidate;
    // Chosen again at the tap rather than taken from the last Refresh, so the purchase goes to
    // whichever product is on offer at this moment.
    if (!IsBuffAvailable(candidate)) {
        return;
    }
    // What was bought is the player's even when the card has gone before the answer: the claim needs no card.
    userProgression->productProgression->PurchaseProduct(
        candidate, false, purchaseContext, 1, nullptr, "",
        [progression = userProgression, sounds = soundPlayer](const std::shared_ptr<RewardResult>& result,
                                                              const MaybeError& error) {
            if (error) {
                return;
            }
            progression->inboxProgression->ClaimRewardResult(result);
            if (sounds != nullptr) {
                sounds->OnPurchaseSuccess();
            }
        });
}

void GuildBuffCard::OnActivateWithCurrency() {
    ProductPtr candidate;
    // Checked before any currency is spent, so the player doesn't pay for the cost item when no
    // buff could be started. The candidate itself goes unused: OnActivate picks again after the
    // purchase.
    if (!IsBuffAvailable(candidate) || buyCostItemProduct == nullptr) {
        return;
    }
    StoreUtil::PurchaseWithCantAffordFlow(
        buyCostItemProduct, true, 1, purchaseContext, *userProgression, *menuSystems, *gameConfig,
        [progression = userProgression, alive = Ref<GuildBuffCard>(*this)](const std::shared_ptr<RewardResult>& result,
                                                                           const MaybeError& error) {
            if (error) {
                return;
            }
            // The claim comes before OnActivate, since the bought item is what pays for the buff.
            // It doesn't depend on the card: if the card is gone by now, the player still gets the
            // item and only the activation is left out.
            progression->inboxProgression->ClaimRewardResult(result);
            if (GuildBuffCard* card = alive.Get()) {
                card->OnActivate();
            }
        },
        {}, [] {}, "");
}

void GuildBuffCard::OnCheatResetBuff() {
    if (buffConfig != nullptr && userProgression != nullptr) {
        // Nothing is redrawn here; the next frame's Refresh reads the buff's progress again.
        userProgression->buffProgression->Cheat_RemoveBuff(buffConfig->buffId);
    }
}

}  // namespace grix
