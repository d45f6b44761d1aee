/*
 * Drives the offer viewer against a test back end with canned replies and checks both the viewer's
 * position in the list and the commands that were sent. The first step loads the offers; each
 * later step discards the active offer, sets one from the list and moves the index on. Replies
 * arrive while the services run, so a test waits for the viewer's state to change before it steps
 * again.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/store/screens/DebugOfferViewer.h"
#include "support/client/MenuStack.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

/// The offers that the back end was told to make active, in the order they reached it.
std::vector<std::string> OffersSet(const TestBackEnd& backEnd, const std::vector<std::string>& ids) {
    std::vector<std::string> set;
    for (const LoopbackServer::Request& request : backEnd.Requests()) {
        // One request body may hold the command several times, so the search resumes one character
        // past each match and adds one entry per occurrence.
        for (size_t at = request.body.find("CHEAT__SET_PRODUCT_ID_FOR_OFFER"); at != std::string::npos;
             at = request.body.find("CHEAT__SET_PRODUCT_ID_FOR_OFFER", at + 1)) {
            // The id nearest after the command wins. npos is the largest size_t, so an id that is
            // not found can't compare as smaller. With the command at 10, offer_b at 50 and
            // offer_a at 90, the result is offer_b.
            size_t first = std::string::npos;
            std::string named;
            for (const std::string& id : ids) {
                // The quotes keep an id from matching inside a longer one that begins the same
                // way.
                const size_t found = request.body.find("\"" + id + "\"", at);
                if (found < first) {
                    first = found;
                    named = id;
                }
            }
            // If none of the ids follows the command, an empty string is added, so the length
            // still equals the number of commands found.
            set.push_back(named);
        }
    }
    return set;
}

TEST(DebugOfferViewer, TheFirstStepFetchesTheListAndEachLaterOneSetsTheNextOfferRoundTheList) {
    TestProgression progression;
    SampleContent::Load(progression.Content());
    TestBackEnd& backEnd = progression.services.backEnd;
    backEnd.SetResponseData(
        "CHEAT__LIST_ALL_OFFERS",
        R"({"products":[{"productId":"offer_a"},{"productId":"offer_b"},{"productId":"offer_c"}]})");
    TestMenus menus(progression.Make());
    DebugOfferViewer viewer(*progression.progression, menus.Menus());

    viewer.ShowNextOffer();
    ASSERT_TRUE(progression.services.Run([&] { return viewer.HasOffers(); }));
    EXPECT_EQ(backEnd.TimesApplied("CHEAT__SET_PRODUCT_ID_FOR_OFFER"), 0) << "the first step only fetches the list";

    // CurrentOffer is the index after the step, one ahead of the offer just set: the first pass
    // sets offer_a and leaves 1, the third sets offer_c and wraps from 2 to 0.
    for (const int next : {1, 2, 0, 1}) {
        viewer.ShowNextOffer();
        ASSERT_TRUE(progression.services.Run([&] { return viewer.CurrentOffer() == next; })) << next;
    }
    EXPECT_EQ(backEnd.TimesApplied("CHEAT__DISCARD_CURRENT_OFFER"), 4) << "each step discards the active offer first";
    EXPECT_EQ(OffersSet(backEnd, {"offer_a", "offer_b", "offer_c"}),
              (std::vector<std::string>{"offer_a", "offer_b", "offer_c", "offer_a"}));
}

TEST(DebugOfferViewer, AFailedSetStillStepsToTheNextOffer) {
    TestProgression progression;
    SampleContent::Load(progression.Content());
    TestBackEnd& backEnd = progression.services.backEnd;
    backEnd.SetResponseData("CHEAT__LIST_ALL_OFFERS",
                            R"({"products":[{"productId":"offer_a"},{"productId":"offer_b"}]})");
    // The list still loads, and just the set command is refused, so the index moving from 0 to 1
    // below can't depend on that command succeeding.
    backEnd.SetFailure("CHEAT__SET_PRODUCT_ID_FOR_OFFER", "NOT_ALLOWED");
    TestMenus menus(progression.Make());
    DebugOfferViewer viewer(*progression.progression, menus.Menus());

    viewer.ShowNextOffer();
    ASSERT_TRUE(progression.services.Run([&] { return viewer.HasOffers(); }));
    viewer.ShowNextOffer();
    EXPECT_TRUE(progression.services.Run([&] { return viewer.CurrentOffer() == 1; }))
        << "the step goes on whatever the back end said";
}

}  // namespace
}  // namespace grix
