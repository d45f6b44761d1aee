/*
 * Runs HTTP requests against servers on this machine that answer, redirect, stall or break off as
 * each test demands. A request starts when it is created and goes on in the background; Finished
 * waits for its end and hands it back for inspection. The server's own record of requests shows
 * what was really sent, or that nothing was. Downloads are judged by what they leave in a
 * temporary folder.
 */
#include <filesystem>
#include <string>

#include <gmock/gmock.h>

#include "engine/net/HttpRequest.h"
#include "support/TempFolder.h"
#include "support/engine/LoopbackServer.h"

namespace grix::engine {
namespace {

using testing::HasSubstr;
using Delivery = LoopbackServer::Delivery;
using Response = LoopbackServer::Response;

// An upper bound for a request that hangs; one that finishes returns sooner.
constexpr TimeSpan kPatience = TimeSpan::FromSeconds(30);

// The request is taken by value and returned, so a temporary can be passed in and lives on in the
// caller. A timeout fails the test but does not end it.
HttpRequest Finished(HttpRequest request) {
    EXPECT_TRUE(request.WaitUntilDone(kPatience));
    return request;
}

TEST(HttpRequest, CarriesBytesAndHeadersBothWays) {
    // The length is given because the bytes contain a zero, at which a plain C string would end.
    const std::string bytes("\x1F\x8B\0raw", 6);
    LoopbackServer server(Response{.body = bytes, .headers = {{"Content-Encoding", "gzip"}}});

    const HttpRequest request =
        Finished(HttpRequest::Post(server.Url("/a?b=1"), bytes, {{"Content-Type", "x/y"}, {"X-Id", "7"}}));

    EXPECT_EQ(request.Error(), "");
    EXPECT_EQ(request.Status(), 200);
    // The body is labelled gzip but has to arrive as it was sent, not unpacked. That is also why
    // no accept-encoding may be offered.
    EXPECT_EQ(request.Body(), bytes);
    EXPECT_EQ(request.ResponseHeader("CONTENT-encoding"), "gzip");
    EXPECT_EQ(request.ResponseHeader("X-Missing"), std::nullopt);

    const LoopbackServer::Request sent = server.Requests().at(0);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path, "/a?b=1");
    EXPECT_EQ(sent.body, bytes);
    EXPECT_EQ(sent.headers.at("content-type"), "x/y");
    EXPECT_EQ(sent.headers.at("x-id"), "7");
    EXPECT_FALSE(sent.headers.contains("accept-encoding"));
}

TEST(HttpRequest, AnErrorStatusKeepsItsBody) {
    LoopbackServer server(Response{.status = 404, .body = "{}"});
    const HttpRequest request = Finished(HttpRequest::Post(server.Url(), ""));

    EXPECT_EQ(request.Status(), 404);
    EXPECT_EQ(request.Error(), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(request.Body(), "{}");
}

TEST(HttpRequest, FollowsARedirectAndForgetsItsHeaders) {
    LoopbackServer server([](const LoopbackServer::Request& request) {
        return request.path == "/new" ? Response{.body = "here"}
                                      : Response{.status = 302, .body = "moved", .headers = {{"Location", "/new"}}};
    });
    const HttpRequest request = Finished(HttpRequest::Get(server.Url("/old")));

    EXPECT_EQ(request.Body(), "here");
    // Location came with the first answer, and just the final answer's headers are kept.
    EXPECT_EQ(request.ResponseHeader("Location"), std::nullopt);
}

TEST(HttpRequest, WithoutACompleteAnswerThereIsAnErrorAndNoStatus) {
    const TempFolder folder;
    const std::string localFile = "file://" + folder.Write("secret", "text").string();
    LoopbackServer breaksOff(Response{.body = "12345678", .delivery = Delivery::BreakOff});
    // It redirects to itself, so following it has to stop at some limit.
    LoopbackServer loops(Response{.status = 302, .headers = {{"Location", "/"}}});
    LoopbackServer leadsToFile(Response{.status = 302, .headers = {{"Location", localFile}}});
    // The temporary server is destroyed at the end of this statement, which leaves an address
    // where nobody listens.
    const std::string closedPort = LoopbackServer(Response{}).Url();

    for (const std::string& url :
         {breaksOff.Url(), loops.Url(), leadsToFile.Url(), localFile, closedPort, std::string()}) {
        SCOPED_TRACE(url);
        const HttpRequest request = Finished(HttpRequest::Get(url));
        EXPECT_NE(request.Error(), "");
        // Status and body stay empty even where an answer had begun, as with the server that
        // breaks off after sending a status.
        EXPECT_EQ(request.Status(), 0);
        EXPECT_EQ(request.Body(), "");
    }
}

TEST(HttpRequest, RefusesAnUnknownCertificate) {
    LoopbackServer server(Response{}, LoopbackServer::Security::SelfSignedTls);

    EXPECT_THAT(Finished(HttpRequest::Get(server.Url())).Error(), HasSubstr("certificate"));
    // The connection fails while it is being secured, before any request is sent.
    EXPECT_TRUE(server.Requests().empty());
}

TEST(HttpRequest, RefusesAHeaderThatWouldAddAnother) {
    LoopbackServer server(Response{});

    EXPECT_NE(Finished(HttpRequest::Get(server.Url(), {{"X-Name", "a\r\nX-Admin: 1"}})).Error(), "");
    EXPECT_TRUE(server.Requests().empty());
}

TEST(HttpRequest, AHeldRequestBlocksNoOtherAndCanBeAborted) {
    LoopbackServer server([](const LoopbackServer::Request& request) {
        return Response{.delivery = request.path == "/poll" ? Delivery::Never : Delivery::Whole};
    });
    HttpRequest poll = HttpRequest::Get(server.Url("/poll"));
    // The returned request is discarded and destroyed at once, which also ends it. The count of 1
    // below is therefore the poll alone.
    HttpRequest::Get(server.Url("/dropped"));

    EXPECT_EQ(Finished(HttpRequest::Get(server.Url("/other"))).Status(), 200);
    EXPECT_FALSE(poll.IsDone());
    EXPECT_EQ(HttpRequest::RunningCount(), 1);

    poll.Abort();
    EXPECT_TRUE(poll.IsDone());
    EXPECT_EQ(poll.Error(), "Request aborted");
    EXPECT_EQ(HttpRequest::RunningCount(), 0);
}

TEST(HttpRequest, DownloadsIntoANewFolder) {
    const TempFolder folder;
    const std::string bytes(3'000'000, 'x');
    LoopbackServer server(Response{.body = bytes});

    const HttpRequest request = Finished(HttpRequest::Download(server.Url(), folder / "bundles/a"));

    EXPECT_EQ(request.Progress(), 1);
    EXPECT_EQ(request.DownloadedBytes(), bytes.size());
    // Compared inside EXPECT_TRUE so that a failure does not print three million characters.
    EXPECT_TRUE(folder.Read("bundles/a") == bytes);
}

TEST(HttpRequest, AFailedDownloadLeavesTheOldFileAndNothingElse) {
    const TempFolder folder;
    const std::filesystem::path file = folder.Write("a", "old");
    LoopbackServer refuses(Response{.status = 503, .body = "busy"});
    LoopbackServer stalls(Response{.body = "12345678", .delivery = Delivery::Stall});

    // The server's refusal is an error but not a failure to save.
    EXPECT_FALSE(Finished(HttpRequest::Download(refuses.Url(), file)).FailedToSave());
    // No file can be created below a regular file, and this is reported although the server
    // refuses as well.
    EXPECT_TRUE(Finished(HttpRequest::Download(refuses.Url(), file / "below-a-file")).FailedToSave());

    HttpRequest halfway = HttpRequest::Download(stalls.Url(), file);
    // The server stalls after half of its 8 bytes. Waiting for 4 of them makes the progress
    // exactly 0.5.
    while (!halfway.IsDone() && halfway.DownloadedBytes() < 4) {
        HttpRequest::WaitForTraffic(TimeSpan::FromMilliseconds(10));
    }
    EXPECT_EQ(halfway.Progress(), 0.5f);
    halfway.Abort();

    EXPECT_EQ(folder.Read("a"), "old");
    // One entry means that no partly written file stayed behind after the abort.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

}  // namespace
}  // namespace grix::engine
