#pragma once

#include "base/Tracked.h"

namespace grix {

class GameConfig;
class UserProgressionData;

/// The base of the records that hang on UserProgressionData and need their siblings or the content.
///
/// The root default-constructs each record, attaches it and then never replaces it. A record has whichever of these
/// it has work for, and the root calls them in a fixed order:
///
///     void Describe(Archive&);  // fills it in place from the save file
///     void Reset(…);            // in place; also runs before OnLoad and without content, as migrations do
///     void OnLoad();            // once, after loading and migration
///     void InitModel();         // after every load of the content, which Content() already gives
struct ProgressRecord : Tracked {
    ProgressRecord() = default;
    ProgressRecord(const ProgressRecord&) = default;
    /// Keeps the attachment, so that `*this = {}` resets a record in place.
    ProgressRecord& operator=(const ProgressRecord&) { return *this; }

    void AttachTo(UserProgressionData& root) { userProgressionData = &root; }

    UserProgressionData& Root() const;
    /// Whether a root holds it; a record on its own has no siblings to reach.
    bool IsAttached() const { return userProgressionData != nullptr; }
    /// Whether the root has been bound to the content yet.
    bool HasContent() const;
    const GameConfig& Content() const;

private:
    UserProgressionData* userProgressionData = nullptr;
};

}  // namespace grix
