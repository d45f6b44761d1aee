#pragma once

#include <string>

namespace grix {

/// A configured address with every "{lang}" replaced by the game's current language code in lower case.
std::string UrlWithLanguage(std::string url);

}  // namespace grix
