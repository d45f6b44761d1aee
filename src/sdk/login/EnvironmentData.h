#pragma once

#include <string>

namespace grix {

/// The server environment whose identity and services the SDK uses.
class EnvironmentData {
public:
    EnvironmentData(std::string environmentName, std::string environmentUrl)
        : environmentName(std::move(environmentName)), environmentUrl(std::move(environmentUrl)) {}

    const std::string& EnvironmentName() const { return environmentName; }
    void SetEnvironmentName(std::string name) { environmentName = std::move(name); }

    /// The URL part, or the name when there is none.
    const std::string& EnvironmentUrl() const { return environmentUrl.empty() ? environmentName : environmentUrl; }

    void ChangeEnvironment(std::string name, std::string url) {
        environmentName = std::move(name);
        environmentUrl = std::move(url);
    }

private:
    std::string environmentName;
    std::string environmentUrl;
};

}  // namespace grix
