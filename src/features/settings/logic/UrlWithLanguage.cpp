/*
 * Fills the language placeholders of a configured address.
 */
#include "features/settings/logic/UrlWithLanguage.h"

#include <cctype>
#include <string_view>

#include "core/text/Localization.h"

namespace grix {

std::string UrlWithLanguage(std::string url) {
    std::string code = Localization::CurrentLanguageCode();
    for (char& c : code) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    constexpr std::string_view kLang = "{lang}";
    // The search resumes behind the inserted code, so inserted text is not scanned again and the
    // loop ends whatever the code holds.
    for (size_t at = url.find(kLang); at != std::string::npos; at = url.find(kLang, at + code.size())) {
        url.replace(at, kLang.size(), code);
    }
    return url;
}

}  // namespace grix
