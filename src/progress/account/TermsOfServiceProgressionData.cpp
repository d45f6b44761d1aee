/*
 * Decides which terms the player still has to accept by comparing the accepted versions with those
 * in the content. The device's country and language choose between the general terms and the
 * Korean pair. Accepting copies the content's version into the record, so the question stays
 * answered until the content raises that version.
 */
#include "progress/account/TermsOfServiceProgressionData.h"

#include <algorithm>
#include <cctype>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/tuning/ServiceConfigs.h"
#include "engine/device/DeviceInfo.h"
#include "progress/UserProgressionData.h"

namespace grix {

void TermsOfServiceProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, acceptedTermsVersion, acceptedKoreanTermsVersion, acceptedKoreanPrivacyVersion,
                showTransferMessage);
}

bool TermsOfServiceProgressionData::IsKoreanInKorea() {
    std::string locale = engine::DeviceInfo::Locale();
    // Lower case lets "KO-kr" match as well as "ko_KR". The unsigned char parameter matters
    // because passing tolower a negative char is undefined.
    std::ranges::transform(locale, locale.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return engine::DeviceInfo::CountryCode() == "KR" && locale.size() >= 2 && locale.starts_with("ko");
}

bool TermsOfServiceProgressionData::NeedsToAcceptTermsOfService() const {
    return acceptedTermsVersion < Content().tos->termsVersion && !IsKoreanInKorea();
}

bool TermsOfServiceProgressionData::NeedsToAcceptKtfcTermsOfService(bool ignoreInKoreaCheck) const {
    return acceptedKoreanTermsVersion < Content().tos->koreanTermsVersion && (ignoreInKoreaCheck || IsKoreanInKorea());
}

// The policy shares koreanTermsVersion with the Korean terms, so raising that number asks for both
// again.
bool TermsOfServiceProgressionData::NeedsToAcceptKtfcPrivacyPolicy(bool ignoreInKoreaCheck) const {
    return acceptedKoreanPrivacyVersion < Content().tos->koreanTermsVersion &&
           (ignoreInKoreaCheck || IsKoreanInKorea());
}

void TermsOfServiceProgressionData::AcceptTermsOfService() {
    Accept(acceptedTermsVersion, Content().tos->termsVersion);
}

void TermsOfServiceProgressionData::AcceptKoreanTermsOfService() {
    Accept(acceptedKoreanTermsVersion, Content().tos->koreanTermsVersion);
}

void TermsOfServiceProgressionData::AcceptKoreanPrivacyPolicy() {
    Accept(acceptedKoreanPrivacyVersion, Content().tos->koreanTermsVersion);
}

// acceptedVersion refers to a field of this record, so it has to be set before SaveNow.
void TermsOfServiceProgressionData::Accept(int& acceptedVersion, int version) {
    acceptedVersion = version;
    showTransferMessage = false;
    Root().SaveNow(true);
}

}  // namespace grix
