/*
 * Posts each batch of tracking events as JSON in a single request, without retrying or keeping
 * anything between calls; the outcome goes to the caller's callback.
 */
#include "sdk/services/TrackingServiceClient.h"

#include "sdk/services/IServiceEndpointData.h"

namespace grix {

TrackingServiceClient::TrackingServiceClient(WebSender& webSender, const IServiceEndpointData& serviceEndpointData)
    : webSender(webSender), serviceEndpointData(serviceEndpointData) {}

void TrackingServiceClient::TrackingEventBatch(const std::string& trackingEventBatchData, const std::string& userId,
                                               int timeoutMs, RawWebCallback callback) {
    // Events can be sent before a user id exists. With the single-server endpoints, id 42 gives
    // "/tracking/userId/42" and an empty id gives "/tracking/", rather than a path with a
    // "userId/" segment and nothing after it.
    const std::string userPart = userId.empty() ? std::string() : "userId/" + userId;
    webSender.PostRawResponse(serviceEndpointData.TrackingEventService() + "/" + userPart, trackingEventBatchData,
                              std::move(callback),
                              {
                                  .timeoutMs = timeoutMs,
                                  .contentType = "application/json",
                                  .requestLogLevel = RequestLogLevel::Skip,
                                  .responseLogLevel = ResponseLogLevel::Skip,
                                  .requestCompressionMode = RequestCompressionMode::GzipSendAndReceive,
                                  .logCategory = CommonLogCategory::Tracking,
                              });
}

}  // namespace grix
