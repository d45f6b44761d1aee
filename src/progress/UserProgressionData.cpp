/*
 * Gathers save requests and passes them to the onSave handlers. Requests for later share one due
 * time in saveAt, which Update checks, while SaveNow goes to the handlers at once. Both end in
 * SaveInternal, which does nothing while neverSave is set.
 */
#include "progress/UserProgressionData.h"

#include "core/logging/GrixLogger.h"
#include "engine/device/DeviceClock.h"
#include "progress/quests/QuestsDataView.h"

namespace grix {

namespace {

const TimeSpan kSaveSoonDelay = TimeSpan::FromMilliseconds(5000);

}  // namespace

void UserProgressionData::Update() {
    SaveIfDelayedSaveTimePassed();
    questsDataView.Update();
}

void UserProgressionData::OnGameStateSynced() {
    didGetPlayerStateOnce = true;
    didGetPlayerStateForCurrentGameConfig = true;
}

void UserProgressionData::SaveNow(bool save) {
    ++savesBatched;
    SaveInternal(save);
}

void UserProgressionData::SaveSoon() {
    SaveLaterInternal(kSaveSoonDelay);
}

void UserProgressionData::SaveAfterFrame() {
    SaveLaterInternal(TimeSpan());
}

void UserProgressionData::SaveIfUnsaved() {
    if (saveAt) {
        SaveInternal(true);
    }
}

void UserProgressionData::SaveIfDelayedSaveTimePassed() {
    if (saveAt && engine::DeviceClock::UtcNow() > *saveAt) {
        SaveInternal(true);
    }
}

void UserProgressionData::SaveLaterInternal(TimeSpan delay) {
    ++savesBatched;
    const DateTime due = engine::DeviceClock::UtcNow() + delay;
    // The earliest due time wins: SaveSoon at 10 s sets 15 s, SaveAfterFrame at 12 s moves it to
    // 12 s, and a SaveSoon at 13 s, if that is still pending, changes nothing.
    if (!saveAt || due < *saveAt) {
        saveAt = due;
    }
}

void UserProgressionData::SaveInternal(bool save) {
    if (neverSave) {
        return;
    }

    GrixLogger::LogDebug(LogCategory::Saving, "SAVES BATCHED: {}", savesBatched);
    // Cleared before the handlers run, so that one whose write fails can ask for another try.
    if (save || !saveAt) {
        // SaveNow(false) skips this while a save is pending, so the due time and the count last
        // until a real save.
        saveAt.reset();
        savesBatched = 0;
    }
    onSave(*this, save);
}

void Codec<UserProgressionData>::Transfer(Archive& archive, UserProgressionData& data) {
    static constexpr Archive::Type kType{
        .describe = [](Archive& target, void* root) { static_cast<UserProgressionData*>(root)->Describe(target); },
        .freshRecord = [](const void*) -> const void* { return nullptr; },
    };
    archive.TransferRecord(&data, kType);
}

}  // namespace grix
