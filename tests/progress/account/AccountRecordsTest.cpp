/*
 * Covers three small account records: referral codes and referred players, the account deletion
 * request, and the cache of other players' profiles. The first two are also written to JSON and
 * read into a fresh object, to show that their state outlives a restart. The profile cache
 * remembers which unknown players were asked about, so that their profiles can be fetched and
 * added later.
 */
#include <gtest/gtest.h>

#include "base/Json.h"
#include "progress/account/PlayerProfileProgressionData.h"
#include "progress/account/ReferralProgressionData.h"
#include "progress/account/RightToBeForgottenProgressionData.h"

namespace grix {
namespace {

TEST(ReferralProgressionData, FormatsAndChecksCodes) {
    using R = ReferralProgressionData;
    EXPECT_EQ(R::GetFormattedReferralCode("ABCDEFGH"), "ABC-DE-FGH");
    EXPECT_EQ(R::GetFormattedReferralCode("ABC-DE-FGH"), "ABC-DE-FGH");
    // A partial code gets its dashes as far as it reaches, and in the next case everything after
    // the eighth letter is cut off.
    EXPECT_EQ(R::GetFormattedReferralCode("ABCD"), "ABC-D");
    EXPECT_EQ(R::GetFormattedReferralCode("ABCDEFGHIJKL"), "ABC-DE-FGH");
    // The typed letters take the first places and filler completes the 3-2-3 shape.
    EXPECT_EQ(R::GetFormattedReferralCodeHint("AB"), "ABX-11-XXX");
    EXPECT_EQ(R::GetUnformattedReferralCode("ABC-DE-FGH"), "ABCDEFGH");
    EXPECT_TRUE(R::IsFormattedCode("ABC-DE-FGH"));
    EXPECT_FALSE(R::IsFormattedCode("ABCDEFGH"));

    ReferralProgressionData referral;
    referral.referralCode = "OWNCODE1";
    EXPECT_EQ(referral.CheckReferralCode(""), ReferralCodeCheckResult::Empty);
    // The check wants the eight bare letters; with its two dashes the same code is ten characters
    // long.
    EXPECT_EQ(referral.CheckReferralCode("ABC-DE-FGH"), ReferralCodeCheckResult::WrongLength);
    EXPECT_EQ(referral.CheckReferralCode("OWNCODE1"), ReferralCodeCheckResult::OwnCode);
    EXPECT_TRUE(referral.IsValidReferralCode("ABCDEFGH"));
}

TEST(ReferralProgressionData, CountsTheChildrenNotYetShown) {
    ReferralProgressionData referral;
    referral.referralChildren = {{"a", DateTime(2026, 1, 1)}, {"b", DateTime(2026, 1, 2)}, {"c", DateTime(2026, 1, 3)}};
    referral.numReferralChildNotificationsShown = 1;
    // The count of shown notifications doubles as the index of the next child: 1 shown means entry
    // 1, which is b, and 3 - 1 = 2 remain.
    EXPECT_EQ(referral.GetNextUnnotifiedChild()->userId, "b");
    EXPECT_EQ(referral.GetNumUnnotifiedChildren(), 2);
    referral.numReferralChildrenShown = 1;
    // Unseen children are counted among those already notified, 1 - 1 = 0, and not among all
    // three, which would give 2.
    EXPECT_EQ(referral.GetNumUnseenChildren(), 0);
    EXPECT_TRUE(referral.IsReferralChild("c"));
    referral.numReferralChildNotificationsShown = 3;
    EXPECT_EQ(referral.GetNextUnnotifiedChild(), nullptr);

    ReferralProgressionData loaded;
    ReadJson(ToJson(referral), loaded);
    EXPECT_EQ(loaded.referralChildren.size(), 3U);
    EXPECT_EQ(loaded.referralChildren[2].referredOn, DateTime(2026, 1, 3));
}

TEST(RightToBeForgottenProgressionData, RemembersTheRequest) {
    RightToBeForgottenProgressionData rtbf;
    rtbf.SetAccountDeletionRequestedByPlayer();
    rtbf.SetAccountDeletionConfirmedByPlayer();
    RightToBeForgottenProgressionData loaded;
    ReadJson(ToJson(rtbf), loaded);
    EXPECT_EQ(loaded.state, RtbfState::REQUESTED);
    EXPECT_TRUE(loaded.confirmedByPlayer);
    loaded.CancelAccountRequestToBeForgotten();
    EXPECT_FALSE(loaded.state.has_value());
}

TEST(PlayerProfileProgressionData, QueuesEachUnknownPlayerOnce) {
    PlayerProfileProgressionData profiles;
    EXPECT_EQ(profiles.GetDisplayName("u1", "Someone"), "Someone");
    EXPECT_EQ(profiles.GetLevel("u1"), "");
    // Asking for the name and the level queued u1 once. Reading the list also empties it, so the
    // second read finds nothing.
    EXPECT_EQ(profiles.GetMissingPlayerProfiles(), std::vector<std::string>{"u1"});
    EXPECT_TRUE(profiles.GetMissingPlayerProfiles().empty());
    EXPECT_EQ(profiles.GetDisplayName("", "Nobody"), "Nobody");

    profiles.AddProfiles({{"u1", PlayerInfoDto{.displayName = "Ada", .avatar = "fox", .level = 12}}});
    EXPECT_TRUE(profiles.HasProfile("u1"));
    EXPECT_EQ(profiles.GetDisplayName("u1", "Someone"), "Ada");
    EXPECT_EQ(profiles.GetLevel("u1"), "12");
    // The avatar is passed in and overwritten with the stored one when the profile is known.
    std::string avatar = "owl";
    profiles.UpdateAvatar("u1", avatar);
    EXPECT_EQ(avatar, "fox");
    // An update for a player without a profile is ignored and does not create one.
    profiles.UpdateNameAndAvatar("u2", "Bo", "cat");
    EXPECT_FALSE(profiles.HasProfile("u2"));
}

}  // namespace
}  // namespace grix
