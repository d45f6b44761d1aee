#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "engine/scene/Routine.h"
#include "sdk/web/WebSender.h"

namespace grix {

class Archive;
class BuildSettings;
class DebugData;
class IRoutineStarter;
class IServiceEndpointData;
class LogUploadManager;
class Settings;
struct FavroCredentials;

GRIX_ENUM(BugSeverity, NA, MINOR, MAJOR, CRITICAL);
GRIX_ENUM(ReportType, Bug, Feedback);

/// What a tester writes into the bug-report form.
struct ReportData {
    std::string reporterName;
    BugSeverity severity = BugSeverity::NA;
    ReportType reportType = ReportType::Bug;
    std::string title;
    std::string description;
};

/// The body of a new card on the bug tracker.
struct FavroWebRequestData {
    std::string name;
    std::string widgetId;
    std::string columnId;
    std::string description;
    std::vector<std::string> tags;

    void Describe(Archive& archive);
};

/// The bug tracker's answer to a new card.
struct CardCreatedDto {
    std::string cardId;

    void Describe(Archive& archive);
};

/// The bug tracker's text markup.
namespace FavroFormat {

std::string CreateCodeBlock(const std::string& content);
std::string CreateBold(const std::string& content);
std::string CreateItalic(const std::string& content);
std::string CreateLink(const std::string& link);

}  // namespace FavroFormat

namespace BugReportTemplate {

/// The card's description: who, which build and back end, how bad, then what the tester wrote.
std::string BuildFullDescription(const std::string& reporter, const std::string& build, const std::string& environment,
                                 const std::string& severity, const std::string& description);

}  // namespace BugReportTemplate

/// Files testers' reports with the bug tracker: a card with the report, then the screenshot and the device's
/// description attached to it, while the client's logs are uploaded beside. The root sets it up once; its host is
/// the build setting, or else the back end that the client plays against.
namespace ReportingTool {

using OnFinished = std::function<void(bool success, const std::string& text)>;

inline constexpr const char* kCardsPath = "/api/v1/cards/";
inline constexpr const char* kOrganisationHeader = "organizationId";
inline constexpr const char* kDebugDataFilePrefix = "debug-data-";
inline constexpr int kTimeoutMs = 8000;

void Init(const BuildSettings& buildSettings, const DebugData* debugData, LogUploadManager* logUploadManager,
          IRoutineStarter& routineStarter, const IServiceEndpointData& backEnd);
/// Forgets what Init kept, as a new run would.
void Reset();
bool IsReady();

/// Sends the report to the column of that index. `onFinished` hears once whether the card was made, with the card's
/// id or why not; the attachments follow without being waited for.
void ReportBug(const ReportData& data, int columnIndex, bool addDebugData, bool attachLastScreenshot,
               const Settings& settings, OnFinished onFinished);
/// Makes the card in the tracker's column of that id (none for a tracker of one list) and attaches to it.
void ReportBugToFavro(const ReportData& data, const std::string& columnId, bool addDebugData, bool attachLastScreenshot,
                      const Settings& settings, OnFinished onFinished);
void AddImageAttachment(const std::string& cardId, const std::string& jpegBytes, const WebHeaders& headers,
                        WebCallback onFinished);
void AddTextAttachment(const std::string& fileName, const std::string& text, const std::string& cardId,
                       const WebHeaders& headers, WebCallback onFinished);
WebHeaders GetBasicAuthHeader(const std::string& base64String);
std::string BuildCardUrl(const std::string& url, const std::string& cardId, const std::string& route);

}  // namespace ReportingTool

/// The last screenshot, kept in memory for the next bug report.
namespace InMemoryScreenCapture {

/// At the end of the frame, captures the whole screen in place of the last screenshot; without a screen to read, the
/// last one is dropped and a warning says why.
engine::Routine TakeScreenshot();
void SetScreenshot(std::string jpegBytes);
bool HasScreenshot();
const std::string& GetScreenshot();
void Clear();

}  // namespace InMemoryScreenCapture

}  // namespace grix
