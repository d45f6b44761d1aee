#include <memory>
#include <stdexcept>
#include <string>

#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/settings/StandardRecords.h"
#include "content/store/Product.h"
#include "features/store/screens/SpecialOfferPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

std::shared_ptr<const Product> Offer(ScreenSampleContext& context, const std::string& productId) {
    std::shared_ptr<const Product> offer = context.content.GetProduct(productId, true);
    if (offer == nullptr) {
        throw std::runtime_error("the sample content has no offer " + productId);
    }
    return offer;
}

const Universe::OfferTrigger* Trigger(ScreenSampleContext& context, const std::string& triggerId) {
    for (const Universe::OfferTrigger& trigger : context.progression.universe.offerTriggers) {
        if (trigger.id == triggerId) {
            return &trigger;
        }
    }
    return nullptr;
}

IMenuView& ShowOffer(ScreenSampleContext& context, const std::string& productId,
                     const Universe::OfferTrigger* trigger) {
    SpecialOfferPopup& popup = *context.menus.GetSpecialOfferPopup();
    popup.Show(Offer(context, productId), trigger, "WorldMenu", {}, {}, false, true, true);
    return popup;
}

/// The offer that clearing the first world brings up, as it pops up over the map: a creature's stones with their
/// progress, the gold beside them, a banner, the call-out and the three days that it lasts.
const ScreenSampleRegistration specialOfferPopup({.name = "SpecialOfferPopup",
                                                  .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                      return ShowOffer(context, "product_offer_world1_cleared",
                                                                       Trigger(context, "trigger_world1_cleared"));
                                                  }});

/// A pack of one featured creature's stones and a row of further items under two banners, with its value sticker
/// and the stock left.
const ScreenSampleRegistration specialOfferPopupHeroPack({.name = "SpecialOfferPopup.HeroPack",
                                                          .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                              return ShowOffer(context, "product_offer_hero_pack",
                                                                               nullptr);
                                                          }});

/// A chest shown as an item, with the gold that it can hold in the explanation.
const ScreenSampleRegistration specialOfferPopupChest({.name = "SpecialOfferPopup.Chest",
                                                       .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                           return ShowOffer(context, "product_offer_winter_chest",
                                                                            nullptr);
                                                       }});

/// Two featured items side by side and no further list, as the ability tutorial gives them.
const ScreenSampleRegistration specialOfferPopupTwoFeatured({.name = "SpecialOfferPopup.TwoFeatured",
                                                             .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                                 return ShowOffer(context, "product_dust_offer",
                                                                                  nullptr);
                                                             }});

/// The back end's offer of the week, as the store's timed popup brings it: gold featured, the stones and dust beside
/// it, and the days left in the week.
const ScreenSampleRegistration specialOfferPopupWeekly(
    {.name = "SpecialOfferPopup.Weekly", .show = [](ScreenSampleContext& context) -> IMenuView& {
         std::shared_ptr<const Product> weekly =
             context.progression.userProgressionData.store.GetProduct("product_offer_weekly");
         if (weekly == nullptr) {
             throw std::runtime_error("the back end made no offer of the week");
         }
         SpecialOfferPopup& popup = *context.menus.GetSpecialOfferPopup();
         popup.Show(weekly, &context.progression.universe.timedOfferTrigger, "StoreMenu", {}, {}, false, true, true);
         return popup;
     }});

/// The back end's offer of a player's first lost battle, as it pops up on the map after it: a creature's stones and
/// gold for the next battle, for an hour.
const ScreenSampleRegistration specialOfferPopupFirstDefeat(
    {.name = "SpecialOfferPopup.FirstDefeat", .show = [](ScreenSampleContext& context) -> IMenuView& {
         std::shared_ptr<const Product> offer = SampleData::LoseTheFirstPlace(context);
         SpecialOfferPopup& popup = *context.menus.GetSpecialOfferPopup();
         popup.Show(offer, nullptr, "WorldMenu", {}, {}, false, true, true);
         return popup;
     }});

/// One of the map's free offers of the hero spells, as the map shows it once the hero's attunement has come so far:
/// taken for nothing, or closed until the next battle.
IMenuView& ShowMapsFreeOffer(ScreenSampleContext& context, const std::shared_ptr<const Product>& offer) {
    if (offer == nullptr) {
        throw std::runtime_error("the sample content has no free offer of the hero spells");
    }
    SpecialOfferPopup& popup = *context.menus.GetSpecialOfferPopup();
    popup.Show(offer, nullptr, "WorldMap", {}, {}, false, true, true);
    return popup;
}

/// The spell dust and gold that the Sunspear's next level asks, offered once the hero's attunement has passed its
/// first level.
const ScreenSampleRegistration specialOfferPopupFreeSpellUpgrade(
    {.name = "SpecialOfferPopup.FreeSpellUpgrade", .show = [](ScreenSampleContext& context) -> IMenuView& {
         return ShowMapsFreeOffer(context, context.content.standardProducts.freeHeroSpellSunspearUpgradeOffer);
     }});

/// A charge of the Blinding light, offered once the hero's attunement has passed its second level.
const ScreenSampleRegistration specialOfferPopupFreeSpellCharge(
    {.name = "SpecialOfferPopup.FreeSpellCharge", .show = [](ScreenSampleContext& context) -> IMenuView& {
         return ShowMapsFreeOffer(context, context.content.standardProducts.freeHeroSpellBlindingLightChargesOffer);
     }});

// Buying spends gems: the tour looks and goes back.
const TourStepRegistration specialOfferPopupTour({.screen = "SpecialOfferPopup", .mainAction = "BuyButton"});

const MenuOpenBenchmarkRegistration specialOfferPopupOpenBenchmark({.screen = "SpecialOfferPopup"});

}  // namespace
}  // namespace grix
