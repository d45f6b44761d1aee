#include "sdk/services/IServiceEndpointData.h"

#include <stdexcept>

#include "base/Strings.h"

namespace grix {

SingleServerEndpointData::SingleServerEndpointData(std::string url) : baseUrl(TrimEnd(url, "/")) {
    if (!IsAllowedServerUrl(baseUrl)) {
        throw std::invalid_argument("A server must be reached over https, or over http on this machine: " + url);
    }
}

bool SingleServerEndpointData::IsAllowedServerUrl(const std::string& url) {
    const std::string lower = ToLower(url);
    if (lower.starts_with("https://")) {
        return lower.size() > std::string_view("https://").size();
    }
    if (!lower.starts_with("http://")) {
        return false;
    }
    const std::string_view rest = std::string_view(lower).substr(std::string_view("http://").size());
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    // What stands before an "@" is a user name and password, and the host that is reached comes after it; some
    // readers take a backslash for a slash.
    if (host.find_first_of("@\\") != std::string_view::npos) {
        return false;
    }
    for (std::string_view loopback : {"127.0.0.1", "localhost", "[::1]"}) {
        if (host == loopback ||
            (host.starts_with(loopback) && host.size() > loopback.size() && host[loopback.size()] == ':')) {
            return true;
        }
    }
    return false;
}

}  // namespace grix
