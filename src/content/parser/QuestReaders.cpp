/*
 * Builds quests, quest sequences and their presentation values from their messages. GetQuest fills
 * a QuestConfig step by step, hands objectives and rewards to their own readers, and validates the
 * result at the end. GetQuestParameters turns the free-form map of parameters into typed fields
 * and derives defaults for what the map leaves out. QuestVisualizationConfigParser answers lookups
 * over two such maps, with the visualization's values ahead of the quest's.
 */
#include "content/parser/QuestReaders.h"

#include "content/parser/RewardReaders.h"
#include "content/parser/SectionReaders.h"

namespace grix::GameConfigParser {
namespace {

// Five challenge levels share three frames: both easy levels take the first and both hard levels
// the last. Normal, like a level not listed, takes the middle one.
std::string_view GetDefaultIconFrameId(QuestChallengeLevel level) {
    switch (level) {
        case QuestChallengeLevel::VeryEasy:
        case QuestChallengeLevel::Easy:
            return "Difficulty_0";
        case QuestChallengeLevel::Hard:
        case QuestChallengeLevel::VeryHard:
            return "Difficulty_2";
        default:
            return "Difficulty_1";
    }
}

// Finer than the icon frame, with a colour for each level. VeryEasy and Easy share the frame
// "Difficulty_0" but get "BorderColor_Common" and "BorderColor_Rare".
std::string_view GetDefaultBorderColorId(QuestChallengeLevel level) {
    switch (level) {
        case QuestChallengeLevel::VeryEasy:
            return "BorderColor_Common";
        case QuestChallengeLevel::Easy:
            return "BorderColor_Rare";
        case QuestChallengeLevel::Hard:
            return "BorderColor_Legendary";
        case QuestChallengeLevel::VeryHard:
            return "BorderColor_Mythical";
        default:
            return "BorderColor_Epic";
    }
}

QuestPresentationsConfig GetQuestPresentations(const std::vector<QuestPresentationConfigDto>& dtos,
                                               std::string_view questId) {
    QuestPresentationsConfig config;
    for (const QuestPresentationConfigDto& dto : dtos) {
        // An entry without a display location has no key to be stored under, so it is skipped
        // without a log line.
        if (!dto.displayLocation.empty()) {
            AddOnce(config.presentations, dto.displayLocation,
                    {.displayLocation = dto.displayLocation, .priority = dto.priority}, questId);
        }
    }
    return config;
}

RewardTierType GetRewardTierType(const TierRewardConfigDto& dto) {
    return GetEnum(dto.rewardTierType, RewardTierType::HeroLevel);
}

}  // namespace

// Absent parameters are treated as an empty map, so the typed fields still get their defaults. The
// raw map is kept in the config next to them, which leaves keys that have no field here available
// to later readers.
QuestParametersConfig GetQuestParameters(const std::optional<OrderedMap<std::string, std::string>>& parameters) {
    QuestParametersConfig config;
    if (parameters) {
        config.parameters = *parameters;
    }
    // Refers to the config's own copy, so it has to be bound to `config.parameters` and not to the
    // optional argument, which may be empty.
    const auto& values = config.parameters;

    config.name = values.GetOr("Name");
    config.description = values.GetOr("Description");
    config.progressText = values.GetOr("ProgressText");
    config.flavourText = values.GetOr("FlavourText");
    config.visualId = values.GetOr("VisualId");
    config.iconId = values.GetOr("IconId");
    config.iconFrameId = values.GetOr("IconFrameId");
    config.borderColorId = values.GetOr("BorderColorId");
    // Must be read before the defaults for frame and border at the end, which are derived from it.
    config.challengeLevel = GetEnum(values.GetOr("ChallengeLevel"), QuestChallengeLevel::Normal);
    config.rewardType = GetEnum(values.GetOr("RewardType"), QuestRewardType::EconomyMix);
    config.rewardLevel = GetEnum(values.GetOr("RewardLevel"), QuestRewardLevel::Low);
    config.challengeTypeAssetId = values.GetOr("ChallengeTypeAssetId");
    config.unitId = values.GetOr("UnitId");
    config.isShownWhenCompleted = GetBool(values.GetOr("IsShownWhenCompleted"), false);
    config.showLootOpeningSequence = GetBool(values.GetOr("ShowLootOpeningSequence"), false);

    // The icon falls back to the challenge type, and to "Generic" if that is not given either. A
    // quest without any parameters keeps an empty icon id, although it still gets a frame and a
    // border below.
    if (config.iconId.empty() && parameters) {
        config.iconId = values.GetOr("ChallengeType", "Generic");
    }
    // With ChallengeLevel "Hard" and neither id given, the quest gets "Difficulty_2" and
    // "BorderColor_Legendary". An id given in the parameters is left as it is.
    if (config.iconFrameId.empty()) {
        config.iconFrameId = GetDefaultIconFrameId(config.challengeLevel);
    }
    if (config.borderColorId.empty()) {
        config.borderColorId = GetDefaultBorderColorId(config.challengeLevel);
    }
    return config;
}

// The order of the steps matters: the type comes first because the flags after it are derived from
// the quest, and requiresGameStateToStart has to be known before the objectives are read.
std::shared_ptr<QuestConfig> GetQuest(const GameConfig& gameConfig, const std::string& questId,
                                      const QuestConfigDto& dto) {
    auto quest = std::make_shared<QuestConfig>();
    quest->id = questId;
    quest->type = GetEnum(dto.type, QuestType::Daily);
    quest->repeatable = quest->type == QuestType::ReferralReward;
    quest->requiresGameStateToStart = quest->IsReferralQuest();
    quest->claimOnline = dto.claimOnline;
    quest->clientInstantiated = dto.clientInstantiated;
    quest->scheduler = gameConfig.GetScheduler(dto.schedulerId);
    // Quests that need game state to start are excused from the check for descriptions, so their
    // objectives may lack a text without a warning.
    quest->objectives = GetQuestObjectives(gameConfig, dto.objectives, questId, !quest->requiresGameStateToStart);

    // Without a tier reward the quest keeps its default tier type and an empty list of tiers.
    if (dto.tierReward) {
        quest->rewardTierType = GetRewardTierType(*dto.tierReward);
        quest->rewardTiers = GetRewards(gameConfig, *dto.tierReward, questId);
    }
    // An empty id means that the quest has no such location, so it is not looked up and the field
    // keeps its default.
    if (!dto.startLocationId.empty()) {
        quest->startLocation = gameConfig.GetLocation(dto.startLocationId);
    }
    if (!dto.claimLocationId.empty()) {
        quest->claimLocation = gameConfig.GetLocation(dto.claimLocationId);
    }

    quest->parameters = GetQuestParameters(dto.parameters);
    quest->presentations = GetQuestPresentations(dto.presentations, questId);

    // Only what the content's initialisation still has to resolve; the rewards make the whole record costly to copy.
    quest->dto = std::make_shared<QuestConfigDto>(
        QuestConfigDto{.unlockCriteria = dto.unlockCriteria, .availabilityLock = dto.availabilityLock});

    // Last, so that it sees the quest with all its fields set.
    quest->Validate();
    return quest;
}

// Looks the quests up in gameConfig by id, so they have to be read before the sequences.
QuestSequenceConfig GetQuestSequenceConfig(const GameConfig& gameConfig, const std::string& id,
                                           const QuestSequenceConfigDTO& dto) {
    return {
        .id = id,
        .sequenceType = GetEnum(dto.sequenceType, QuestSequenceType::Chain),
        .questConfigs = gameConfig.GetQuests(dto.questConfigIds),
    };
}

// Takes both maps by value and moves them in, so the parser owns its data and does not depend on
// the caller's maps.
QuestVisualizationConfigParser::QuestVisualizationConfigParser(Parameters ofVisualization, Parameters ofQuest)
    : visualizationParameters(std::move(ofVisualization)), questParameters(std::move(ofQuest)) {}

// Hands out the visualization's own parameters alone; the quest's are used just for lookups
// through the getters.
QuestVisualizationConfig QuestVisualizationConfigParser::Parse() const {
    return {visualizationParameters};
}

// The first map that has the key wins, even if its value is empty. So a visualization can blank
// out a quest's value by giving an empty one. The result is a copy and is nullopt when neither map
// has the key.
std::optional<std::string> QuestVisualizationConfigParser::GetValue(std::string_view key) const {
    for (const Parameters* parameters : {&visualizationParameters, &questParameters}) {
        if (const std::string* value = parameters->Find(key)) {
            return *value;
        }
    }
    return std::nullopt;
}

// The default is used when the key is in neither map, not when the value found is empty.
std::string QuestVisualizationConfigParser::GetString(std::string_view key, std::string_view defaultValue) const {
    return GetValue(key).value_or(std::string(defaultValue));
}

// The qualified name is needed here and in the two getters below: inside the class, a plain
// GetBool finds the member and hides the function of the namespace that does the conversion.
bool QuestVisualizationConfigParser::GetBool(std::string_view key, bool defaultValue) const {
    return GameConfigParser::GetBool(GetValue(key), defaultValue);
}

int QuestVisualizationConfigParser::GetInt(std::string_view key, int defaultValue) const {
    return GameConfigParser::GetInt(GetValue(key), defaultValue);
}

float QuestVisualizationConfigParser::GetFloat(std::string_view key, float defaultValue) const {
    return GameConfigParser::GetFloat(GetValue(key), defaultValue);
}

}  // namespace grix::GameConfigParser
