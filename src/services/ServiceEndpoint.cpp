#include "services/ServiceEndpoint.h"

namespace grix {

std::string ServiceEndpoint::GetUrl(Service service, std::string_view environment) {
    std::string url{urls.at(static_cast<size_t>(service))};
    constexpr std::string_view placeholder = "{0}";
    for (size_t at = url.find(placeholder); at != std::string::npos;
         at = url.find(placeholder, at + environment.size())) {
        url.replace(at, placeholder.size(), environment);
    }
    return url;
}

std::string ServiceEndpointData::GetUrl(Service service) const {
    return ServiceEndpoint::GetUrl(service, environmentData.EnvironmentUrl());
}

}  // namespace grix
