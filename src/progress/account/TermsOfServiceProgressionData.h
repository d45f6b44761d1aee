#pragma once

#include "progress/ProgressRecord.h"

namespace grix {

class Archive;

/// The versions of the terms that the player has accepted; 0 for none. Korea has terms and a privacy policy of its
/// own in place of the general terms. Part of UserProgressionData.
struct TermsOfServiceProgressionData : ProgressRecord {
    int acceptedTermsVersion = 0;
    int acceptedKoreanTermsVersion = 0;
    int acceptedKoreanPrivacyVersion = 0;
    bool showTransferMessage = false;

    void Reset() { *this = {}; }

    /// By the device's country and language.
    static bool IsKoreanInKorea();
    bool NeedsToAcceptTermsOfService() const;
    bool NeedsToAcceptKtfcTermsOfService(bool ignoreInKoreaCheck = false) const;
    bool NeedsToAcceptKtfcPrivacyPolicy(bool ignoreInKoreaCheck = false) const;

    // These save at once.
    void AcceptTermsOfService();
    void AcceptKoreanTermsOfService();
    void AcceptKoreanPrivacyPolicy();

    void Describe(Archive& archive);

private:
    void Accept(int& acceptedVersion, int version);
};

}  // namespace grix
