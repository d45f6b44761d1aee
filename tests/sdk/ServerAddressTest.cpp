/*
 * Checks which server addresses are accepted: https with a host, or plain http when the whole host
 * is this machine, with letter case ignored. The same rule guards the constructor of
 * SingleServerEndpointData, which throws on an address that fails it.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "sdk/services/IServiceEndpointData.h"

namespace grix {
namespace {

TEST(ServerAddress, PlainHttpReachesOnlyThisMachine) {
    const struct {
        std::string url;
        bool allowed;
    } cases[] = {
        {"https://backend.example.com", true},
        {"HTTPS://backend.example.com/base", true},
        {"https://", false},
        {"http://127.0.0.1:8080", true},
        {"http://localhost", true},
        {"http://LOCALHOST:80/base", true},
        {"http://[::1]:9000", true},
        {"http://backend.example.com", false},
        {"http://127.0.0.1.example.com", false},
        {"http://localhostexample.com", false},
        // A user name and password before the host: the request would go to the host after the "@".
        {"http://localhost:80@example.com", false},
        {"http://127.0.0.1@example.com/", false},
        {"http://localhost\\@example.com", false},
        {"ftp://127.0.0.1", false},
        {"127.0.0.1:8080", false},
    };
    for (const auto& c : cases) {
        // Adds the address to a failure message, since the loop shares one check for all rows.
        SCOPED_TRACE(c.url);
        EXPECT_EQ(SingleServerEndpointData::IsAllowedServerUrl(c.url), c.allowed);
    }
    EXPECT_THROW(SingleServerEndpointData("http://localhost:80@example.com"), std::invalid_argument);
    // The slash at the end is dropped, so a path can be added without doubling it.
    EXPECT_EQ(SingleServerEndpointData("http://localhost:8080/").GameEventService(), "http://localhost:8080");
}

}  // namespace
}  // namespace grix
