/*
 * Judges whether one replay still plays to its recorded end, and words the verdict. The overload
 * for a path reads and parses the file, then hands the replay to the other overload, which runs a
 * ReplayValidator2 and copies its findings out. Passed and Describe only read those findings. A
 * filled readError means that nothing was replayed, and both look at it before the rest.
 */
#include "tools/headless/ReplayFileCheck.h"

#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "battle/modes/GameEndData.h"
#include "battle/replay/ReplayData.h"
#include "battle/replay/ReplayManager.h"
#include "core/files/ZTFileUtil.h"
#include "progression/HeadlessGlobals.h"

namespace grix {

ReplayFileCheck ReplayFileCheck::Run(const std::filesystem::path& file) {
    ReplayFileCheck check;
    check.file = file;
    const HeadlessGlobals& globals = HeadlessGlobals::GetHeadless();
    if (globals.gameConfig == nullptr || globals.universe == nullptr) {
        check.readError = "the package has no content to replay it with";
        return check;
    }

    std::string text;
    try {
        text = ZTFileUtil::ReadAllText(file);
    } catch (const std::exception& error) {
        check.readError = error.what();
        return check;
    }
    const std::shared_ptr<ReplayData> replay =
        ReplayManager::LoadReplayJson(*globals.gameConfig, *globals.universe, text);
    if (!replay) {
        check.readError = "it is no replay that this version can play";
        return check;
    }
    // The other overload starts a check of its own, so only the file name carries over from this
    // one.
    return Run(replay, file.string());
}

ReplayFileCheck ReplayFileCheck::Run(std::shared_ptr<ReplayData> replay, const std::string& name) {
    ReplayFileCheck check;
    check.file = name;
    if (!replay) {
        check.readError = "there is no replay";
        return check;
    }
    check.actions = replay->record.size();
    check.recordedScore = replay->endState.score;
    ReplayValidator2 validator;
    // The return value is not needed: a run that is turned down early leaves an unsuccessful
    // result without an end, which Passed rejects.
    validator.Validate(replay);
    check.validation = validator.GetValidationResult();
    check.moveFailed = validator.DidMoveFail();
    check.snapshotsFailed = validator.DidSnapshotsFail();
    check.aborted = validator.WasAborted();
    check.ranOutOfDrafts = validator.RanOutOfDrafts();
    if (const GameEndData* result = validator.GetResult()) {
        check.won = result->IsVictory();
        check.score = validator.GetReplayedScore();
    }
    return check;
}

// A loss passes as well as a win, as long as the battle ended. validationSuccessful alone does not
// show that: it can be true when the ticks after the last action ran out.
bool ReplayFileCheck::Passed() const {
    return readError.empty() && validation.validationSuccessful && !ranOutOfDrafts && won.has_value() &&
           validation.scoresIdentical;
}

// The reasons mirror the conditions of Passed, so that "ok" and Passed agree; a new condition
// belongs in both.
std::string ReplayFileCheck::Describe() const {
    if (!readError.empty()) {
        return fmt::format("FAILED  {}: {}", file.string(), readError);
    }

    std::vector<std::string> reasons;
    if (moveFailed) {
        reasons.emplace_back("an action was refused");
    }
    if (snapshotsFailed) {
        reasons.emplace_back("a snapshot differs");
    }
    if (aborted) {
        reasons.emplace_back("the battle ran for over an hour");
    }
    if (ranOutOfDrafts) {
        reasons.emplace_back("a crusade draft has no recorded picks");
    }
    if (!won) {
        reasons.emplace_back("the battle did not end");
    } else if (!validation.scoresIdentical) {
        reasons.push_back(fmt::format("the score is {}, recorded {}", score, recordedScore));
    }

    const std::string outcome = won ? fmt::format("{}, score {}", *won ? "win" : "loss", score) : "unfinished";
    if (reasons.empty()) {
        return fmt::format("ok      {}: {}, {} actions", file.string(), outcome, actions);
    }
    return fmt::format("FAILED  {}: {}; {}", file.string(), outcome, fmt::join(reasons, "; "));
}

}  // namespace grix
