#include "sdk/events/GameEvent.h"

#include "core/files/Md5.h"

namespace grix {

std::string& GameEvent::IntegrityText() {
    static std::string text = "gx9d";
    return text;
}

GameEvent::GameEvent(std::string eventData, std::string eventId, std::string gameEventType, std::string createdOn,
                     std::string universeVersion, std::string gameConfigVersion, std::string multiConfigVersion,
                     bool canAge, std::optional<CheatData> cheatData, EventCallbackRaw callback)
    : gameEventType(std::move(gameEventType)),
      eventData{std::move(eventData)},
      eventId(std::move(eventId)),
      canAge(canAge),
      createdOn(std::move(createdOn)),
      universeVersion(std::move(universeVersion)),
      gameConfigVersion(std::move(gameConfigVersion)),
      multiConfigVersion(std::move(multiConfigVersion)),
      cheatData(std::move(cheatData)),
      callback(std::move(callback)) {
    eventDataHash = Md5::CreateMd5(IntegrityText() + this->eventId + this->gameEventType + this->universeVersion +
                                   this->gameConfigVersion + this->eventData.text);
}

void GameEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, gameEventType, eventData, eventId, age, canAge, createdOn, universeVersion, gameConfigVersion,
                multiConfigVersion, cheatData);
    archive.Field("d", eventDataHash);
    GRIX_FIELDS(archive, oldEvent);
}

void GameEventQueue::Describe(Archive& archive) {
    GRIX_FIELDS(archive, gameEvents);
}

}  // namespace grix
