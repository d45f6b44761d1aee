/*
 * Draws the guild's donation level, its present perks, the gain of the next level and the donate
 * button, and carries a donation through to its reward. Init must come first, since it stores the
 * menu reference that the other methods read. Setup then draws what depends on the guild's state,
 * while OnFrame keeps the button, its cooldown clock and the area for waiting taps up to date
 * between two calls of Setup. A tap goes through OnDonateClicked to DoDonation, directly or by way
 * of the popup for missing gold.
 */
#include "features/guild/screens/GuildMenuMain.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/guilds/GuildConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "content/store/Cost.h"
#include "content/store/Product.h"
#include "content/store/PurchaseContext.h"
#include "core/text/LocalizationUtil.h"
#include "engine/render/images/Sprite.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/guild/logic/GuildDonationProgression.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guildboss/screens/GuildBossSection.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/store/screens/NotEnoughGoldPopup.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/buffs/SimpleBuffEffect.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/timers/CooldownClock.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {
namespace {

constexpr float kNoticeSeconds = 5;

// The price of a single donation: the first cost of the product's smallest amount, or 0 when the
// content has no donation product. The button's label and the count of missing gold both use it,
// so the two agree.
int GoldCost(const GameConfig& gameConfig) {
    const std::shared_ptr<const Product>& product = gameConfig.standardProducts.guildDonationProduct;
    return product != nullptr ? product->GetCostForSmallestAmount(1, 0).GetFirstCost().amount : 0;
}

}  // namespace

void GuildMenuMain::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, donationProgressText, donationCostText, donationRewardText, guildBuffLevelText, nextPerkText,
                nextPerkAmountText, firstPerkAmountText, secondPerkAmountText, thirdPerkAmountText,
                fourthPerkAmountText, nextPerkIconImage, firstPerkIconImage, secondPerkIconImage, thirdPerkIconImage,
                fourthPerkIconImage, donationFill, donationRewardIconImage, nextPerkRoot, critIcon, blockIcon,
                sunBurstIcon, heroHpIcon, donateButton, donateCooldownClock, donateWaitTapArea, donateContentRoot,
                donateWaitingForGuildStateRoot, guildBossSection);
    GRIX_METHODS(archive, OnDonateClicked, OnDonateWaitTapped);
}

void GuildMenuMain::Init(const MenuReference& reference, const std::string& group) {
    menuReference = &reference;
    assetBundleGroup = group;
    // The clock starts hidden; OnFrame shows it as soon as the donation is found to be on
    // cooldown.
    if (CooldownClock* clock = donateCooldownClock.Get()) {
        clock->GetNode().SetActive(false);
    }
    if (engine::Label* caption = donateButton->text.Get()) {
        caption->SetText(LocalizationUtil::GetString("guild/donate"));
    }
    if (GuildBossSection* section = guildBossSection.Get()) {
        section->Init(reference, group);
    }
}

std::string GuildMenuMain::GetBuffString(const SimpleBuffEffect& effect) {
    // The order of this table is the order of the lines: an effect with health and critical chance
    // gives the health line first, then the critical one. Health counts with whatever HasHpEffect
    // accepts, the other three from a value of 1 up. An effect that meets none of them gives an
    // empty text.
    const struct {
        bool has;
        const char* term;
    } perks[] = {{effect.hero.HasHpEffect(), "term:guild_buff/hero_hp"},
                 {effect.hero.statChange.percentage.colorBombPower >= 1, "term:guild_buff/sun_burst"},
                 {effect.unitCritChance >= 1, "term:guild_buff/critical"},
                 {effect.unitBlockChance >= 1, "term:guild_buff/block"}};

    // A level may add several perks at once: each names itself on a line of its own.
    std::string text;
    for (const auto& perk : perks) {
        if (!perk.has) {
            continue;
        }
        if (!text.empty()) {
            text += '\n';
        }
        text += LocalizationUtil::GetString(perk.term);
    }
    return text;
}

void GuildMenuMain::Setup() {
    const UserProgressionData& data = menuReference->userProgression->userProgressionData;
    const GameConfig& gameConfig = *menuReference->gameConfig;
    const GuildProgressionData& guild = data.guild;
    // Applies only to a player in a guild whose state or boss data has not arrived. A player
    // without a guild is not waiting, so the content root stays on.
    const bool waiting = guild.IsInGuild() && !guild.HasGuildStateAndGuildBossData();
    donateContentRoot->SetActive(!waiting);
    donateWaitingForGuildStateRoot->SetActive(waiting);
    if (GuildBossSection* section = guildBossSection.Get()) {
        section->SetupWithLockedContent();
    }
    // The levels below are worked out from the guild's total, so without a state the labels keep
    // what they showed before.
    if (!guild.HasGuildState()) {
        return;
    }

    const std::vector<GuildDonationLevelConfig>& levels = gameConfig.guild->donationLevels;
    const int index = gameConfig.guild->GetDonationIndex(guild.GetTotalDonated());
    // At the last level no level lies beyond: the bar stands full and no next perk is offered.
    const bool lastLevel = index + 1 >= static_cast<int>(levels.size());
    const SimpleBuffEffect current = guild.GetGuildDonationBuff(gameConfig, index);
    SimpleBuffEffect next = lastLevel ? SimpleBuffEffect() : guild.GetGuildDonationBuff(gameConfig, index + 1);
    // Takes the present buff out of the next one, so the next perk's text, icon and amount speak
    // of the gain and not of the whole buff.
    next.Remove(current);
    const int total = guild.GetTotalDonated();
    // Every guild starts at the first level, whatever it asks, so the way to the second is counted from nothing: a
    // guild that gave what the first asks has not climbed, and the bar must not go back.
    const int required = index == 0 || levels.empty() ? 0 : levels[static_cast<size_t>(index)].donationsRequired;
    const int nextRequired = lastLevel ? required : levels[static_cast<size_t>(index + 1)].donationsRequired;

    // The bar measures the way between two levels. With 100 required for this level, 300 for the
    // next and 150 given, it is (150 - 100) / (300 - 100) = 0.25. On the first level required is
    // 0, so 40 given towards 100 fills 0.4. The test for nextRequired <= required avoids a
    // division by zero or by a negative span.
    donationFill->SetFillAmount(lastLevel || nextRequired <= required
                                    ? 1.0f
                                    : static_cast<float>(total - required) /
                                          static_cast<float>(nextRequired - required));
    // Without a donation product the price, the reward and the button's product are left as they
    // stand.
    if (const std::shared_ptr<const Product>& product = gameConfig.standardProducts.guildDonationProduct) {
        donationCostText->SetText(fmt::format("{}", GoldCost(gameConfig)));
        donateButton->SetProduct(product, *menuReference->userProgression, false);
        int rewardAmount = 0;
        const ItemConfig* rewardItem = nullptr;
        // The reward is looked up by the hero's level, so the same donation may show another
        // amount after the hero levels up and Setup runs again.
        if (const std::shared_ptr<const Reward> reward = product->GetReward(data.hero.level)) {
            if (reward->loot && !reward->loot->items.empty()) {
                // One amount fits the label, so the first loot entry stands for the reward, with
                // the upper end of its range. Without loot the amount stays 0 and the icon is not
                // touched.
                rewardAmount = reward->loot->items.begin()->second.max;
                rewardItem = reward->loot->items.begin()->second.item;
            }
        }
        donationRewardText->SetText(fmt::format("{}", rewardAmount));
        // The coin the donation pays, as the top bar and the guild's store show it; the template's stands otherwise.
        if (engine::UiImage* icon = donationRewardIconImage.Get();
            icon != nullptr && rewardItem != nullptr && rewardItem->asset != nullptr) {
            if (const engine::Sprite* sprite = rewardItem->asset->icon.Get()) {
                icon->SetSprite(sprite);
            }
        }
    }
    // Counted from the present level, like the bar: with 100, 300 and 150 as above it reads "50/
    // 200". At the last level there is no goal, so the guild's whole total stands alone.
    donationProgressText->SetText(lastLevel ? fmt::format("{}", total)
                                            : fmt::format("{}/ {}", total - required, nextRequired - required));

    nextPerkRoot->SetActive(!lastLevel);
    nextPerkText->SetText(GetBuffString(next));
    const HeroStatsData& nextHero = next.hero.statChange.percentage;
    // There is one icon for the gain, so the first match wins: critical, block, sun burst, and
    // health when none of these reaches 1. The text above may still name several perks.
    nextPerkIconImage->SetSprite(next.unitCritChance >= 1       ? critIcon
                                 : next.unitBlockChance >= 1    ? blockIcon
                                 : nextHero.colorBombPower >= 1 ? sunBurstIcon
                                                                : heroHpIcon);
    // Usually one of the two chances is zero, and the sum is then simply the other. A gain in both
    // shows as one figure: 2 and 1 are passed on as 3. The same holds for the colour bomb and
    // health values in the other branch.
    if (next.unitCritChance > 0 || next.unitBlockChance > 0) {
        nextPerkAmountText->SetText("+" + UIUtils::ToPercentString(next.unitCritChance + next.unitBlockChance));
    } else {
        nextPerkAmountText->SetText(UIUtils::ToPercentString(nextHero.colorBombPower + nextHero.health));
    }

    const HeroStatsData& hero = current.hero.statChange.percentage;
    firstPerkIconImage->SetSprite(heroHpIcon);
    // The icon's parent is switched and not the icon itself, so whatever else sits under that
    // parent disappears with it. The three perks below work the same way, each with its own
    // condition.
    firstPerkIconImage->GetNode().Parent()->SetActive(current.hero.HasHpEffect());
    firstPerkAmountText->SetText(UIUtils::ToPercentString(hero.health));
    secondPerkIconImage->SetSprite(critIcon);
    secondPerkIconImage->GetNode().Parent()->SetActive(current.unitCritChance > 0);
    secondPerkAmountText->SetText(UIUtils::ToPercentString(current.unitCritChance));
    thirdPerkIconImage->SetSprite(blockIcon);
    thirdPerkIconImage->GetNode().Parent()->SetActive(current.unitBlockChance > 0);
    thirdPerkAmountText->SetText("+" + UIUtils::ToPercentString(current.unitBlockChance));
    fourthPerkIconImage->SetSprite(sunBurstIcon);
    fourthPerkIconImage->GetNode().Parent()->SetActive(hero.colorBombPower > 0);
    fourthPerkAmountText->SetText(UIUtils::ToPercentString(hero.colorBombPower));

    // OnFrame does not touch this flag, so after the player's gold changes it follows with the
    // next Setup. Missing gold does not block the tap: OnDonateClicked answers it with the popup.
    donateButton->SetCanAfford(guild.CanAffordToDonateToGuild(gameConfig));
    // The index counts from 0 and the shown level from 1, so a guild at index 0 reads "1".
    guildBuffLevelText->SetText(fmt::format("{}", index + 1));
}

void GuildMenuMain::OnFrame() {
    if (menuReference == nullptr) {
        return;
    }
    UserProgression& progression = *menuReference->userProgression;
    const GameConfig& gameConfig = *menuReference->gameConfig;
    const GuildProgressionData& guild = progression.userProgressionData.guild;
    const bool available = guild.IsDonateToGuildAvailable(gameConfig);
    const bool unlocked = progression.ftueProgression->CanGuildDonate();
    const bool online = progression.gameEventService.IsOnline();
    // Three conditions must hold together: the cooldown is over, the tutorial allows donating and
    // the game is online. Cheat mode overrides them all.
    const bool interactable = (available && unlocked && online) || menuReference->settings->IsCheatMode();
    donateButton->SetInteractable(interactable);
    donateButton->ShowNoConnection(!online);
    if (Node* waitTapArea = donateWaitTapArea.Get()) {
        // Shown when the cooldown holds the button back and the game is online. Offline the
        // button's own no-connection display speaks instead, and a button that is merely locked by
        // the tutorial gets no answer about time, since there is none to wait for.
        waitTapArea->SetActive(!interactable && !available && online);
    }
    if (CooldownClock* clock = donateCooldownClock.Get()) {
        clock->GetNode().SetActive(!available);
        if (!available) {
            // One line under the button, where the clock's two lines stood below the tab's other figures.
            clock->UpdateTime(guild.GetTimeUntilDonateIsAvailable(gameConfig), TimeStringUtil::OneLineFormat);
        }
    }
}

void GuildMenuMain::OnDonateWaitTapped() {
    // The time is read at the moment of the tap, so the notice does not depend on when Setup or
    // OnFrame last ran.
    const GuildProgressionData& guild = menuReference->userProgression->userProgressionData.guild;
    const TimeSpan timeLeft = guild.GetTimeUntilDonateIsAvailable(*menuReference->gameConfig).timeLeft;
    menuReference->menuSystems->NotificationView()->ShowNotification(
        LocalizationUtil::GetString2("notification/guild_donate_again_in")
            .Replace("time", TimeStringUtil::GetPrimaryTimeLeft(timeLeft))
            .ToString(),
        kNoticeSeconds);
}

void GuildMenuMain::OnDonateClicked() {
    const GameConfig& gameConfig = *menuReference->gameConfig;
    const UserProgressionData& data = menuReference->userProgression->userProgressionData;
    // Tested again at the tap, since the gold may have changed after Setup drew the button.
    if (data.guild.CanAffordToDonateToGuild(gameConfig)) {
        DoDonation();
        return;
    }
    NotEnoughGoldPopup* popup = menuReference->menuSystems->GetNotEnoughGoldPopup();
    if (popup == nullptr) {
        return;
    }
    // The popup is told the shortfall and not the price: at a cost of 500 with 320 gold in hand it
    // gets 180.
    const int missing = GoldCost(gameConfig) - data.items.GetAmountOf(gameConfig.standardItems.goldItem);
    popup->Show(missing, PurchaseContext::GuildCreate,
                Bind(this,
                     [this] {
                         // The popup is closed before the donation starts, so it does not stand
                         // over the failure notice or the reward's flight.
                         menuReference->menuSystems->GetNotEnoughGoldPopup()->Close();
                         DoDonation();
                     }),
                Bind(this, [this] { menuReference->menuSystems->GetNotEnoughGoldPopup()->Close(); }));
}

// Sends the donation and handles the answer in the callback: an error ends in a notice, a success
// in the sound, the reward's flight to the top bar and the claim. Nothing is shown or claimed
// until that answer comes.
void GuildMenuMain::DoDonation() {
    UserProgression& progression = *menuReference->userProgression;
    progression.guildProgression->guildDonationProgression->DonateToGuild(
        Bind(this,
             [this](const std::shared_ptr<RewardResult>& rewardResult, const MaybeError& error) {
                 MenuSystems& menus = *menuReference->menuSystems;
                 if (error) {
                     menus.NotificationView()->ShowNotification(
                         LocalizationUtil::GetString("term:notification/guild_donation_failed"), kNoticeSeconds);
                     return;
                 }
                 // Played before the result is looked at, so a donation that succeeds without a
                 // reward is still heard.
                 if (menuReference->soundPlayer != nullptr) {
                     menuReference->soundPlayer->OnPurchaseSuccess();
                 }
                 if (rewardResult == nullptr) {
                     return;
                 }
                 // The flight needs a top bar and at least one item. It starts at the donate
                 // button and shows the first item, even if the result holds more.
                 if (TopBar* topBar = MenuOf(menus.topBar, false);
                     topBar != nullptr && !rewardResult->everything.items.empty()) {
                     const ItemAmountConfig& first = rewardResult->everything.items.front();
                     topBar->TriggerReward(*first.item->asset, first.amount, donateButton->GetNode().Position(), true);
                 }
                 // The claim stands outside the test above: it runs with no top bar and with an
                 // empty item list too.
                 menuReference->userProgression->inboxProgression->ClaimRewardResult(rewardResult);
             }),
        menuReference->settings->IsCheatMode());
}

}  // namespace grix
