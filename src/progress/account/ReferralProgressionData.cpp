/*
 * Formats and checks invitation codes, and counts which invited players have been announced or
 * shown. The check wants a code without dashes, so formatted text goes through
 * GetUnformattedReferralCode first. The two counters act as positions in the list of invited
 * players, so that list has to keep its order.
 */
#include "progress/account/ReferralProgressionData.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/GameConfig.h"

namespace grix {

void ReferralPlayerInfo::Describe(Archive& archive) {
    GRIX_FIELDS(archive, userId, referredOn);
}

void ReferralProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, referralCode, referralParent, referralChildren, numReferralChildNotificationsShown,
                numReferralChildrenShown);
}

// Walks the format slot by slot and stops when the code runs out: "ABC12DEF" gives "ABC-12-DEF",
// "ABC1" gives "ABC-1", and "ABC" gets no trailing dash.
std::string ReferralProgressionData::GetFormattedReferralCode(std::string_view code) {
    std::string formatted;
    size_t position = 0;
    for (const char slot : REFERRAL_CODE_FORMAT) {
        if (position >= code.size()) {
            break;
        }
        if (slot == REFERRAL_CODE_DECORATION) {
            formatted += REFERRAL_CODE_DECORATION;
            // A dash already in the input is used up here, so "ABC-12-DEF" comes out unchanged,
            // which IsFormattedCode relies on.
            if (code[position] == REFERRAL_CODE_DECORATION) {
                ++position;
            }
        } else {
            formatted += code[position++];
        }
    }
    return formatted;
}

// Overwrites the format position by position, so the input must already carry its dashes: "ABC-2"
// gives "ABC-21-XXX".
std::string ReferralProgressionData::GetFormattedReferralCodeHint(std::string_view input) {
    std::string hint(REFERRAL_CODE_FORMAT);
    for (size_t position = 0; position < hint.size() && position < input.size(); ++position) {
        hint[position] = input[position];
    }
    return hint;
}

std::string ReferralProgressionData::GetUnformattedReferralCode(std::string_view code) {
    std::string unformatted(code);
    std::erase(unformatted, REFERRAL_CODE_DECORATION);
    return unformatted;
}

ReferralCodeCheckResult ReferralProgressionData::CheckReferralCode(std::string_view code) const {
    if (code.empty()) {
        return ReferralCodeCheckResult::Empty;
    }
    // Dashes count towards the length: the formatted "ABC-12-DEF" has 10 characters and fails
    // here.
    if (code.size() != REFERRAL_CODE_LENGTH) {
        return ReferralCodeCheckResult::WrongLength;
    }
    if (code == referralCode) {
        return ReferralCodeCheckResult::OwnCode;
    }
    return ReferralCodeCheckResult::Valid;
}

bool ReferralProgressionData::IsValidReferralCode(std::string_view code) const {
    return CheckReferralCode(code) == ReferralCodeCheckResult::Valid;
}

bool ReferralProgressionData::IsReferralChild(std::string_view userId) const {
    return std::ranges::any_of(referralChildren,
                               [userId](const ReferralPlayerInfo& child) { return child.userId == userId; });
}

std::shared_ptr<const Reward> ReferralProgressionData::GetRegisterReward() const {
    return Content().registerReferralReward;
}

const ReferralPlayerInfo* ReferralProgressionData::GetNextUnnotifiedChild() const {
    // The number of announcements made is also the index of the next child: after 2 it is index 2.
    if (numReferralChildNotificationsShown < 0 ||
        numReferralChildNotificationsShown >= static_cast<int>(referralChildren.size())) {
        return nullptr;
    }
    return &referralChildren[static_cast<size_t>(numReferralChildNotificationsShown)];
}

int ReferralProgressionData::GetNumUnnotifiedChildren() const {
    const auto children = static_cast<int>(referralChildren.size());
    return std::min(children, children - numReferralChildNotificationsShown);
}

// With 5 children, 3 announced and 1 shown, 2 are unannounced, so the result is 5 - 1 - 2 = 2.
int ReferralProgressionData::GetNumUnseenChildren() const {
    return static_cast<int>(referralChildren.size()) - numReferralChildrenShown - GetNumUnnotifiedChildren();
}

}  // namespace grix
