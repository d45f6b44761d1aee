/*
 * Declares a stateless client that turns one batch of text into one post.
 */
#pragma once

#include <string>

#include "sdk/web/WebSender.h"

namespace grix {

class IServiceEndpointData;

/// Posts batches of analytics events.
class TrackingServiceClient {
public:
    TrackingServiceClient(WebSender& webSender, const IServiceEndpointData& serviceEndpointData);

    void TrackingEventBatch(const std::string& trackingEventBatchData, const std::string& userId, int timeoutMs,
                            RawWebCallback callback);

private:
    // Borrowed, as is the endpoint data: both must outlive this client.
    WebSender& webSender;
    const IServiceEndpointData& serviceEndpointData;
};

}  // namespace grix
