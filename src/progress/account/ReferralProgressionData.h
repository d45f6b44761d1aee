#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Enum.h"
#include "progress/ProgressRecord.h"

namespace grix {

class Archive;
struct Reward;

GRIX_ENUM(ReferralCodeCheckResult, Valid, Empty, WrongLength, OwnCode);

struct ReferralPlayerInfo {
    std::string userId;
    DateTime referredOn;

    void Describe(Archive& archive);
};

/// Who invited the player, and whom the player has invited. Part of UserProgressionData.
struct ReferralProgressionData : ProgressRecord {
    static constexpr int REFERRAL_CODE_LENGTH = 8;
    static constexpr char REFERRAL_CODE_DECORATION = '-';
    /// Everything but the decorations stands for one character of the code.
    static constexpr std::string_view REFERRAL_CODE_FORMAT = "XXX-11-XXX";

    /// The player's own, without decorations.
    std::string referralCode;
    std::optional<ReferralPlayerInfo> referralParent;
    std::vector<ReferralPlayerInfo> referralChildren;
    int numReferralChildNotificationsShown = 0;
    int numReferralChildrenShown = 0;

    void Reset() { *this = {}; }

    /// "ABC-12-DEF", as far as the code reaches.
    static std::string GetFormattedReferralCode(std::string_view code);
    /// What has been typed, followed by the rest of the format.
    static std::string GetFormattedReferralCodeHint(std::string_view input);
    static std::string GetUnformattedReferralCode(std::string_view code);
    static bool IsFormattedCode(std::string_view code) { return GetFormattedReferralCode(code) == code; }
    std::string GetFormattedOwnReferralCode() const { return GetFormattedReferralCode(referralCode); }
    const std::string& GetUnformattedOwnReferralCode() const { return referralCode; }

    // These take a code without decorations.
    ReferralCodeCheckResult CheckReferralCode(std::string_view code) const;
    bool IsValidReferralCode(std::string_view code) const;

    bool HasParent() const { return referralParent.has_value(); }
    bool HasChildren() const { return !referralChildren.empty(); }
    bool IsReferralChild(std::string_view userId) const;
    std::shared_ptr<const Reward> GetRegisterReward() const;

    /// Null when the player has been told of them all.
    const ReferralPlayerInfo* GetNextUnnotifiedChild() const;
    int GetNumUnnotifiedChildren() const;
    /// Announced, but not yet seen in the list.
    int GetNumUnseenChildren() const;

    void Describe(Archive& archive);
};

}  // namespace grix
