/*
 * Files bug reports as cards in a web tracker. Init fills one shared Reporter; ReportBug checks
 * the setup and turns a column index into an id, and ReportBugToFavro uploads the logs and posts
 * the card. Only the reply brings the card id, so the screenshot and debug text are attached from
 * the reply's callback. The screenshot comes from a separate in-memory store, which must be filled
 * before the report is made.
 */
#include "features/debug/logic/ReportingTool.h"

#include <memory>
#include <optional>

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Json.h"
#include "core/logging/GrixLogger.h"
#include "engine/render/Display.h"
#include "engine/render/images/Image.h"
#include "platform/crash/LogUploadManager.h"
#include "sdk/LogMetadata.h"
#include "sdk/services/IServiceEndpointData.h"
#include "sdk/web/Base64.h"
#include "services/DebugData.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"

namespace grix {
namespace {

constexpr const char* kLineBreak = "\n";

// Owns only the web sender; the other pointers are borrowed. A null webSender is the mark of a
// reporter that is not set up.
struct Reporter {
    const BuildSettings* buildSettings = nullptr;
    const DebugData* debugData = nullptr;
    LogUploadManager* logUploadManager = nullptr;
    std::unique_ptr<WebSender> webSender;
    std::string host;
};

// Created on first use and then shared by all the static methods, which have no object to keep it
// in.
Reporter& State() {
    static Reporter reporter;
    return reporter;
}

// Common base for the card and its attachments, so that they share the timeout and go out
// uncompressed; only the headers and content type vary.
WebRequestOptions Options(const WebHeaders& headers, std::string contentType) {
    WebRequestOptions options;
    options.timeoutMs = ReportingTool::kTimeoutMs;
    options.additionalHeaders = headers;
    options.contentType = std::move(contentType);
    options.requestCompressionMode = RequestCompressionMode::None;
    return options;
}

/// Characters outside ASCII become "?", as the tracker takes the text.
std::string ToAscii(const std::string& text) {
    std::string ascii;
    for (size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for ASCII in the
        // comparison below; the cast prevents that.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            ascii += text[i];
            continue;
        }
        // In UTF-8 the follow-up bytes have 10 as their top two bits, which the 0xC0 mask tests.
        // "é" is C3 A9: the first byte writes the question mark and the second is skipped.
        ascii += '?';
        // A character of several bytes is one question mark.
        while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            ++i;
        }
    }
    return ascii;
}

std::string SecretsHint() {
    return "set GRIX_BUG_TRACKER_USER and GRIX_BUG_TRACKER_TOKEN in the environment or in secrets.json";
}

}  // namespace

// The keys are spelled out because some differ from the members: widgetId is sent as
// "widgetCommonId" and description as "detailedDescription". Renaming a member must leave the keys
// alone.
void FavroWebRequestData::Describe(Archive& archive) {
    archive.Field("name", name);
    archive.Field("widgetCommonId", widgetId);
    archive.Field("columnId", columnId);
    archive.Field("detailedDescription", description);
    archive.Field("tags", tags);
}

void CardCreatedDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, cardId);
}

std::string FavroFormat::CreateCodeBlock(const std::string& content) {
    return "```" + content + "```";
}

std::string FavroFormat::CreateBold(const std::string& content) {
    return "**" + content + "**";
}

std::string FavroFormat::CreateItalic(const std::string& content) {
    return "*" + content + "*";
}

std::string FavroFormat::CreateLink(const std::string& link) {
    return "[Link](\"" + link + "\")";
}

std::string BugReportTemplate::BuildFullDescription(const std::string& reporter, const std::string& build,
                                                    const std::string& environment, const std::string& severity,
                                                    const std::string& description) {
    // The arguments are numbered so that the line break, argument 0, can be repeated. The doubled
    // {0} after the severity leaves an empty line before the description, which starts on a line
    // of its own.
    return fmt::format("Reporter: {1}{0}Build: {2}{0}Environment: {3}{0}Severity: {4}{0}{0}Description: {0}{5}",
                       kLineBreak, reporter, build, environment, severity, description);
}

// Keeps the addresses of the settings, debug data and log manager, so they must live until Reset
// or the next Init. The last two may be null, and their steps are then left out. The end point is
// read only here, as the fallback when the build names no host of its own.
void ReportingTool::Init(const BuildSettings& buildSettings, const DebugData* debugData,
                         LogUploadManager* logUploadManager, IRoutineStarter& routineStarter,
                         const IServiceEndpointData& backEnd) {
    Reporter& state = State();
    state.buildSettings = &buildSettings;
    state.debugData = debugData;
    state.logUploadManager = logUploadManager;
    state.webSender = std::make_unique<WebSender>(routineStarter);
    state.host = !buildSettings.bugTrackerHost.empty() ? buildSettings.bugTrackerHost : backEnd.DebugService();
}

// Assigning a fresh Reporter destroys the sender and clears the host, after which reports are
// refused until Init runs again.
void ReportingTool::Reset() {
    State() = Reporter();
}

bool ReportingTool::IsReady() {
    return State().webSender != nullptr;
}

// Expects text that is already encoded; joining and encoding user and token is left to the caller.
WebHeaders ReportingTool::GetBasicAuthHeader(const std::string& base64String) {
    WebHeaders headers;
    headers["Authorization"] = "Basic " + base64String;
    return headers;
}

// Joins the parts without adding a separator, so url has to end with whatever must stand before
// the card id.
std::string ReportingTool::BuildCardUrl(const std::string& url, const std::string& cardId, const std::string& route) {
    return url + cardId + route;
}

// Needs Init to have run, as the sender is used without a check; ReportBugToFavro makes sure of
// that before it posts the card.
void ReportingTool::AddImageAttachment(const std::string& cardId, const std::string& jpegBytes,
                                       const WebHeaders& headers, WebCallback onFinished) {
    Reporter& state = State();
    const std::string url = BuildCardUrl(state.host + kCardsPath, cardId, "/attachment?filename=screenshot.jpg");
    state.webSender->PostBytes(url, jpegBytes, std::move(onFinished), Options(headers, "img/jpeg"));
}

void ReportingTool::AddTextAttachment(const std::string& fileName, const std::string& text, const std::string& cardId,
                                      const WebHeaders& headers, WebCallback onFinished) {
    Reporter& state = State();
    // The card id becomes part of the file name: "debug_" and card "42" give "debug_42.txt".
    const std::string url =
        BuildCardUrl(state.host + kCardsPath, cardId, "/attachment?filename=" + fileName + cardId + ".txt");
    state.webSender->PostBytes(url, ToAscii(text), std::move(onFinished), Options(headers, "text/plain"));
}

namespace {

/// Why no report can be sent, while that is so.
std::optional<std::string> Refusal() {
    // An empty result means that a report can go out. The pointers are tested first because the
    // credentials are read through buildSettings.
    const Reporter& state = State();
    if (state.webSender == nullptr || state.buildSettings == nullptr) {
        return "The bug reporter is not set up in this build.";
    }
    const FavroCredentials& credentials = state.buildSettings->favroCredentials;
    if (credentials.favroUser.empty() || credentials.favroToken.empty()) {
        return "The bug reporter has no bug-tracker account: " + SecretsHint() + ".";
    }
    return std::nullopt;
}

}  // namespace

void ReportingTool::ReportBug(const ReportData& data, int columnIndex, bool addDebugData, bool attachLastScreenshot,
                              const Settings& settings, OnFinished onFinished) {
    // Has to come first, since the columns below are read through buildSettings, which is null
    // before Init.
    if (const std::optional<std::string> refusal = Refusal()) {
        onFinished(false, *refusal);
        return;
    }
    // A tracker without columns of its own takes every card into its one list.
    const std::vector<std::string>& columns = State().buildSettings->favroCredentials.favroColumns;
    // With 3 columns the indexes 0 to 2 pass and 3 is refused. With none, any index is accepted
    // and the column id is sent empty.
    if (!columns.empty() && (columnIndex < 0 || columnIndex >= static_cast<int>(columns.size()))) {
        onFinished(false, fmt::format("The bug tracker has no column {}.", columnIndex));
        return;
    }
    ReportBugToFavro(data, columns.empty() ? std::string() : columns[columnIndex], addDebugData, attachLastScreenshot,
                     settings, std::move(onFinished));
}

void ReportingTool::ReportBugToFavro(const ReportData& data, const std::string& columnId, bool addDebugData,
                                     bool attachLastScreenshot, const Settings& settings, OnFinished onFinished) {
    // Checked again because this method can also be called directly, without passing through
    // ReportBug.
    if (const std::optional<std::string> refusal = Refusal()) {
        onFinished(false, *refusal);
        return;
    }
    Reporter& state = State();
    const FavroCredentials& credentials = state.buildSettings->favroCredentials;
    // The logs are sent before the card is posted, so they are uploaded even if no card is made.
    if (state.logUploadManager != nullptr) {
        state.logUploadManager->UploadLogs(data.title, LogMetadata::UploadType::Manual);
    }
    FavroWebRequestData body{
        .name = data.title,
        .widgetId = credentials.favroWidget,
        .columnId = columnId,
        .description = BugReportTemplate::BuildFullDescription(
            data.reporterName, std::string(EnumName(state.buildSettings->buildType)),
            settings.GetEnvironmentName(state.buildSettings), std::string(EnumName(data.severity)), data.description),
        .tags = {"From Device", std::string(EnumName(data.reportType))},
    };
    WebHeaders headers =
        GetBasicAuthHeader(Base64::Encode(ToAscii(credentials.favroUser) + ":" + ToAscii(credentials.favroToken)));
    // Added before the callback copies the headers, so the attachments carry the organisation as
    // well.
    headers[kOrganisationHeader] = credentials.favroOrganisation;

    // Gathered now rather than when the reply arrives, so that the text describes the moment of
    // the report. The screenshot is copied for the same reason: the stored one may be replaced or
    // cleared in the meantime.
    const std::string debugText =
        addDebugData && state.debugData != nullptr ? state.debugData->GetDebugString() : std::string();
    const bool withScreenshot = attachLastScreenshot && InMemoryScreenCapture::HasScreenshot();
    const std::string screenshot = withScreenshot ? InMemoryScreenCapture::GetScreenshot() : std::string();
    WebRequestOptions options = Options(headers, "application/json");
    // The address and body go to the network log, never the credentials.
    options.requestLogLevel = RequestLogLevel::Full;
    // The callback holds copies of what it needs, because the locals are gone by the time the
    // reply comes.
    state.webSender->Post<CardCreatedDto>(
        state.host + kCardsPath, ToJson(body),
        [headers, addDebugData, withScreenshot, debugText, screenshot, onFinished = std::move(onFinished)](
            std::optional<CardCreatedDto> card, MaybeError error) {
            // A reply counts as failed if there is an error, no readable card or an empty id,
            // since nothing could be attached without an id.
            if (error || !card || card->cardId.empty()) {
                const std::string reason = error ? error->GetErrorMessage() : std::string("no card was made");
                GrixLogger::LogWarning("Bug report not filed: " + reason);
                onFinished(false, "The bug report was not filed: " + reason);
                return;
            }
            // Attachments are sent without waiting, and their errors are dropped: once the card
            // exists, the report counts as filed.
            if (withScreenshot) {
                AddImageAttachment(card->cardId, screenshot, headers, [](MaybeError) {});
            }
            if (addDebugData) {
                AddTextAttachment(kDebugDataFilePrefix, debugText, card->cardId, headers, [](MaybeError) {});
            }
            onFinished(true, "Bug report filed as card " + card->cardId);
        },
        options);
}

namespace {

/// JPEG quality of a screenshot: clear enough to read the screen's texts.
constexpr int kScreenshotQuality = 85;

// Holds at most one picture, and an empty string means that there is none.
std::string& Screenshot() {
    static std::string lastScreenshot;
    return lastScreenshot;
}

}  // namespace

engine::Routine InMemoryScreenCapture::TakeScreenshot() {
    // Waits until the frame is drawn in full, so the picture is not there yet when the call
    // returns; a report that wants it must let this routine finish.
    co_await Wait::EndOfFrame();
    try {
        SetScreenshot(engine::Display::Capture().EncodeJpeg(kScreenshotQuality));
    } catch (const std::exception& error) {
        GrixLogger::LogWarning(std::string("No screenshot for the bug report: ") + error.what());
        // Drops an earlier picture too, so that the report does not show an outdated screen.
        Clear();
    }
}

void InMemoryScreenCapture::SetScreenshot(std::string jpegBytes) {
    Screenshot() = std::move(jpegBytes);
}

bool InMemoryScreenCapture::HasScreenshot() {
    return !Screenshot().empty();
}

// Refers to the stored bytes themselves, which the next capture or Clear changes; copy them to
// keep them longer.
const std::string& InMemoryScreenCapture::GetScreenshot() {
    return Screenshot();
}

void InMemoryScreenCapture::Clear() {
    Screenshot().clear();
}

}  // namespace grix
