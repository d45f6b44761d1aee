/*
 * Fills one popup in two ways, chosen by the flag given to Show: the player's own buffs with a
 * store section, or the guild's buffs with a ranked list of contributors. Init must run first,
 * since Show uses the stored pointers without checking them. Each Show clears the old cards and
 * rows, builds new ones from the hidden blueprints and then hands the popup to the modal manager.
 * A purchase from the store section hides the popup and brings it back through callbacks. Close
 * gives the top bar its guild context again and unloads the asset group that the cards, rows and
 * offers were set up with.
 */
#include "features/guildboss/screens/GuildBossPlayerBuffsPopup.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/store/StoreLayoutConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "features/guild/screens/PlayerListElement.h"
#include "features/guildboss/screens/GuildBuffCard.h"
#include "features/store/screens/PurchaseStatusView.h"
#include "features/store/screens/StorePurchaseFlows.h"
#include "features/store/screens/StoreSection.h"
#include "features/store/screens/StoreSectionBuilders.h"
#include "features/store/screens/StoreSpecialOffer.h"
#include "progress/UserProgressionData.h"
#include "progress/guild/GuildMember.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {

namespace {

constexpr int kPlayerBuffIndex = 0;
constexpr int kGuildBuffIndex = 1;

// Sums a member's amounts over all buffs; a member without a record counts as 0. With amounts 20
// and 30 the result is 50, which serves both as the sort key and as the test for being listed.
int SeasonBuffContribution(const GuildMember& member) {
    if (!member.seasonBuffContributions) {
        return 0;
    }
    int total = 0;
    for (const auto& [buff, amount] : *member.seasonBuffContributions) {
        total += amount;
    }
    return total;
}

}  // namespace

void GuildBossPlayerBuffsPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, buffCardRoot, buffCardBlueprint, contributorsGroup, contributorsRoot, contributorBlueprint,
                playerBuffNodes, guildBuffNodes, storeSection, purchaseStatusView);
    GRIX_METHODS(archive, OnCloseButton);
}

// The parameters carry other names than the fields they fill, so that the plain assignments below
// reach the fields and not the parameters.
void GuildBossPlayerBuffsPopup::Init(UserProgression& progression, MenuSystems& menus, const GameConfig& content,
                                     const MenuSetup& setup, const Universe* catalogue, SoundPlayer* sounds,
                                     Settings* gameSettings, AdsManager* ads, HeroGearManager* gear) {
    userProgression = &progression;
    menuSystems = &menus;
    gameConfig = &content;
    menuSetup = &setup;
    universe = catalogue;
    soundPlayer = sounds;
    settings = gameSettings;
    adsManager = ads;
    heroGearManager = gear;
    GetNode().SetActive(false);
    // The blueprints stay in the scene as hidden templates, which is why AddCard and
    // ShowContributors switch on each copy they make.
    buffCardBlueprint->SetActive(false);
    contributorBlueprint->SetActive(false);
    // The store section and the purchase view are optional, so a layout without them still shows
    // its cards and contributors.
    if (storeSection) {
        storeSection->Init(progression, content, menus);
        storeSection->Init(this, StoreSection::TimerSettings{}, true);
    }
    if (purchaseStatusView) {
        purchaseStatusView->Init(content, menus, sounds, this);
    }
}

void GuildBossPlayerBuffsPopup::Show(bool playerBuffs) {
    if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
        topBar->ResetContext();
    }
    // Without this, every further Show would add two more cards beside the old ones.
    RenderUtil::DestroyChildren(buffCardRoot.Get(), true);
    const standard::StandardProducts& products = gameConfig->standardProducts;
    // The social product is the one the card is for, the item product goes in as its cost item,
    // and the plain buff is the fallback. A missing social product leaves its card out.
    AddCard(products.guildBossCritBuffSocial, products.guildBossCritBuffItem, products.guildBossCritBuff, playerBuffs);
    AddCard(products.guildBossBlockBuffSocial, products.guildBossBlockBuffItem, products.guildBossBlockBuff,
            playerBuffs);

    for (const Ref<Node>& node : playerBuffNodes) {
        node->SetActive(playerBuffs);
    }
    for (const Ref<Node>& node : guildBuffNodes) {
        node->SetActive(!playerBuffs);
    }
    contributorsGroup->SetActive(!playerBuffs);
    // Cleared in both modes, so rows from an earlier guild view do not linger behind the player
    // view.
    RenderUtil::DestroyChildren(contributorsRoot.Get(), true);
    if (!playerBuffs) {
        ShowContributors();
    }
    if (storeSection) {
        // ShowStoreSection may switch the section off again when the layout has nothing to offer,
        // so it has to run after this line.
        storeSection->GetNode().SetActive(playerBuffs);
        if (playerBuffs) {
            ShowStoreSection();
        }
    }
    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kDepth, false, true, false, false,
                                   ModalGroup::Popups);
}

void GuildBossPlayerBuffsPopup::AddCard(const std::shared_ptr<const Product>& product,
                                        const std::shared_ptr<const Product>& costItemProduct,
                                        const std::shared_ptr<const Product>& fallbackProduct, bool playerBuffs) {
    if (product == nullptr) {
        return;
    }
    auto* card = RenderUtil::InstantiateBlueprint<GuildBuffCard>(buffCardBlueprint.Get(), buffCardRoot.Get());
    if (card == nullptr) {
        return;
    }
    // The copy comes from a blueprint that Init switched off.
    card->GetNode().SetActive(true);
    card->Setup(product, costItemProduct, *userProgression, *gameConfig, *menuSystems, *menuSetup,
                PurchaseContext::Guild, kAssetBundleGroup, fallbackProduct,
                playerBuffs ? kPlayerBuffIndex : kGuildBuffIndex, playerBuffs);
}

// Lists the members who gave something, largest total first. It expects contributorsRoot to be
// empty already, which Show sees to. Without a guild or a catalogue the list stays empty.
void GuildBossPlayerBuffsPopup::ShowContributors() {
    const GuildState* guild = userProgression->userProgressionData.guild.GetGuildState();
    if (guild == nullptr || universe == nullptr) {
        return;
    }
    std::vector<std::shared_ptr<GuildMember>> members;
    // Null entries are dropped here because the sort below dereferences every pointer.
    for (const std::shared_ptr<GuildMember>& member : guild->guildMembers) {
        if (member != nullptr) {
            members.push_back(member);
        }
    }
    // A stable sort, so members with equal totals keep the order they have in the guild.
    std::ranges::stable_sort(members, [](const std::shared_ptr<GuildMember>& a, const std::shared_ptr<GuildMember>& b) {
        return SeasonBuffContribution(*a) > SeasonBuffContribution(*b);
    });
    for (int index = 0; index < static_cast<int>(members.size()); ++index) {
        const std::shared_ptr<GuildMember>& member = members[static_cast<size_t>(index)];
        // The sort has put members without contributions at the end, so skipping them leaves no
        // gap in the index given to the rows. Totals of 0, 50 and 30 become 50 at index 0 and 30
        // at index 1, and the last member gets no row.
        if (SeasonBuffContribution(*member) <= 0) {
            continue;
        }
        auto* row =
            RenderUtil::InstantiateBlueprint<PlayerListElement>(contributorBlueprint.Get(), contributorsRoot.Get());
        if (row == nullptr) {
            continue;
        }
        row->GetNode().SetActive(true);
        row->SetupGuildBuffContribution(member, index, *gameConfig, *menuSetup, *menuSystems, *universe,
                                        heroGearManager, kAssetBundleGroup);
    }
}

// Shows only the first section of the layout's first tab. Show calls this after checking that
// storeSection is set, and any other caller must do the same.
void GuildBossPlayerBuffsPopup::ShowStoreSection() {
    const StoreLayoutConfig* layout = gameConfig->GetStoreLayoutConfig(kStoreLayoutId);
    // Each step is tested before the next is read: the layout, its tabs, then the first tab's
    // sections. If one is missing, the result is null and the section is hidden.
    const StoreSectionConfig* first =
        layout != nullptr && !layout->tabs.empty() && !layout->tabs.front().sections.empty()
            ? &layout->tabs.front().sections.front()
            : nullptr;
    storeSection->GetNode().SetActive(first != nullptr);
    if (first == nullptr) {
        return;
    }
    StoreUtil::PopulateStoreSection(*storeSection, *first,
                                    Bind(this, [this](const std::shared_ptr<const Product>& product,
                                                      StoreSpecialOffer& offer) { OnPurchase(product, offer); }),
                                    *gameConfig, userProgression->userProgressionData, kTrackingId, kAssetBundleGroup);
}

void GuildBossPlayerBuffsPopup::OnPurchase(const std::shared_ptr<const Product>& product, StoreSpecialOffer& offer) {
    StoreUtil::PurchaseOfferFromStore({.product = product,
                                       .purchaseContext = PurchaseContext::Guild,
                                       .purchaseStatusLocator = offer.GetPurchaseStatusLocator(),
                                       .purchaseStatusView = purchaseStatusView.Get(),
                                       .onHide = Bind(this, [this](bool /*hide*/) { HideModal(); }),
                                       .onShow = Bind(this, [this] { UnHideModal(); }),
                                       .onRefreshProduct = {}},
                                      *gameConfig, universe, *userProgression, *menuSystems, adsManager, soundPlayer,
                                      kTrackingId);
}

void GuildBossPlayerBuffsPopup::Close() {
    // Close can be called before Init, when menuSystems is still null; the top bar is then left
    // alone.
    if (TopBar* topBar = menuSystems != nullptr ? MenuOf(menuSystems->topBar, false) : nullptr) {
        topBar->SetContext(TopBarContext::Guild, Rarity::Poor);
    }
    GetNode().SetActive(false);
    GrixAssets::UnloadAssetBundleGroup(kAssetBundleGroup);
}

}  // namespace grix
