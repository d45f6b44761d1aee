/*
 * Copies named properties from the parsed content into typed settings. SettingsReader hands over a
 * field's present value as the fallback, so the defaults survive where the content is silent;
 * lists are read directly and become empty instead. InitSettings covers the general settings,
 * guild limits, game speeds and raids, and the other functions fill smaller tables and configs.
 * The properties, schedulers and target configs must be in place first. InitCrafting has to run
 * before InitRecipes, which multiplies by its percentage.
 */
#include "content/guilds/GuildConfig.h"
#include "content/heroes/LevelXpTable.h"
#include "content/init/ContentInit.h"
#include "content/parser/TextReaders.h"
#include "content/schedules/EnergyConfig.h"
#include "content/tuning/ServiceConfigs.h"
#include "core/logging/GrixLogger.h"

namespace grix::ContentInit {

namespace {

constexpr bool kRequired = true;

/// Reads named properties into fields. A field keeps its value where the property is missing or unreadable, and a
/// missing required one is logged.
class SettingsReader {
public:
    explicit SettingsReader(const GameConfig& content) : gameConfig(content) {}

    // These two read an int list.
    void Int(int& field, std::string_view name, bool required = false) const {
        // GetIntProperty takes the fallback before the required flag, GetPropertyAsInt the other
        // way round. Int and bool convert silently, so a swap would still compile.
        field = gameConfig.GetIntProperty(name, field, required);
    }

    void Seconds(TimeSpan& field, std::string_view name) const {
        // The fallback passes through whole seconds, so a default with a fraction of a second
        // loses the fraction even when the property is missing.
        field = TimeSpan::FromSeconds(gameConfig.GetIntProperty(name, static_cast<int>(field.WholeSeconds()), false));
    }

    // The others read a text property.
    void IntFromText(int& field, std::string_view name, bool required = false) const {
        field = gameConfig.GetPropertyAsInt(name, required, field);
    }

    void Positive(bool& field, std::string_view name, bool required = false) const {
        // The present flag goes in as 1 or 0 and anything above 0 comes out as true: 2 gives true,
        // 0 and -1 give false.
        field = gameConfig.GetPropertyAsInt(name, required, field ? 1 : 0) > 0;
    }

    void Bool(bool& field, std::string_view name, bool required = false) const {
        field = gameConfig.GetPropertyAsBool(name, required, field);
    }

    void Text(std::string& field, std::string_view name) const { field = gameConfig.GetProperty(name, false, field); }

private:
    // A reference, so the config must outlive the reader. In the functions below it is the same
    // object that they are filling.
    const GameConfig& gameConfig;
};

void InitGuildLimits(const SettingsReader& read, GuildConfig& guild) {
    read.Int(guild.minGuildNameLength, "min_guild_name_length");
    read.Int(guild.maxGuildNameLength, "max_guild_name_length");
    read.Int(guild.maxDescriptionLength, "max_guild_description_length");
    read.Int(guild.maxBulletinLength, "max_guild_bulletin_length");
    read.Int(guild.maxChatMessageLength, "max_guild_chat_message_length");
    read.Int(guild.highActivityPct, "guild_high_activity_percentage");
    read.Int(guild.mediumActivityPct, "guild_medium_activity_percentage");
    read.Int(guild.maxGuildNameChanges, "max_guild_name_changes");
    read.Int(guild.joinCriteriaLevelMin, "guild_join_criteria_level_min");
    read.Int(guild.joinCriteriaLevelMax, "guild_join_criteria_level_max");
    read.Int(guild.createGuildCost, "create_guild_gold_cost");
    // The one required entry here: if it is missing, that is logged, while the limits above
    // quietly keep the values from GuildConfig.
    read.Bool(guild.canCreate, "guild_can_create", kRequired);
}

void InitGuildEvents(GameConfig& gameConfig) {
    // Bound by reference, so the changes reach the config and not a copy; a guild without a
    // challenge is skipped.
    if (std::optional<GuildChallengeConfig>& challenge = gameConfig.guild->guildChallenge) {
        challenge->availabilityLock = gameConfig.ParseUnlockCriteria(challenge->availabilityLockDto.get(),
                                                                     "GuildChallengeAvailabilityLock", false);
        challenge->availabilityLockDto = nullptr;
    }
    if (std::optional<GuildBossBombConfig>& bomb = gameConfig.guildBoss->bomb) {
        bomb->scheduler = gameConfig.GetScheduler(bomb->schedulerId);
    }
}

void InitGameSpeeds(GameConfig& gameConfig) {
    const std::vector<std::string> speeds = gameConfig.GetListOfStringsOrEmpty("game_speeds", kRequired);
    gameConfig.gameSpeedTexts = gameConfig.GetListOfStringsOrEmpty("game_speed_texts", kRequired);
    // Speeds and texts belong together by index. A difference in length is logged, and both lists
    // are kept as they are.
    if (speeds.size() != gameConfig.gameSpeedTexts.size()) {
        GrixLogger::LogError("Game speed mismatch");
    }
    for (const std::string& speed : speeds) {
        // Speeds are appended while the texts were replaced, so gameSpeeds must be empty on entry
        // for the indexes to match.
        gameConfig.gameSpeeds.push_back(GameConfigParser::GetFloat(speed, 1));
    }
}

}  // namespace

void InitSettings(GameConfig& gameConfig) {
    const SettingsReader read(gameConfig);
    // The settings are a part of gameConfig, so the reader takes properties from the same object
    // that these lines write to.
    ContentSettings& settings = gameConfig;

    // A key has to match the content exactly, whatever the field is called; several differ, such
    // as max_name_changes for maxHeroNameChanges.
    read.Int(settings.gameConfigVersion, "game_config_version", kRequired);
    read.Int(settings.maxHeroNameChanges, "max_name_changes");
    InitGuildLimits(read, *gameConfig.guild);
    read.Bool(settings.androidUseApplicationQuit, "android_use_application_quit");
    read.Bool(settings.onlyDownloadMissingUnitOnPreGame, "only_download_missing_unit_on_pre_game");
    InitGuildEvents(gameConfig);

    read.Int(settings.encounterStatsOverrideGroup, "encounter_stats_override_group");
    read.Seconds(settings.requestGracePeriodLong, "client_request_grace_seconds_long");
    // Read as a number, where a value above 0 turns it on; the Bool entries go through
    // GetPropertyAsBool instead, so the two are not interchangeable.
    read.Positive(settings.offerInstantPurchase, "offer_popup_instant_purchase", kRequired);
    read.Positive(settings.devUnits, "dev_units", kRequired);
    InitGameSpeeds(gameConfig);
    read.Positive(settings.autoPlayEnabled, "auto_play_enabled", kRequired);
    read.Positive(settings.pvpDailyRewardsEnabled, "pvp_daily_rewards_enabled", kRequired);
    // These come from text properties, not from int lists like the entries read with Int, so the
    // reader method has to fit the way the content stores the value.
    read.IntFromText(settings.scaleGameSpeedFromCampaignLevel, "game_speed_scale_from_campaign", kRequired);
    read.IntFromText(settings.scaleGameSpeedToCampaignLevel, "game_speed_scale_to_campaign", kRequired);
    read.Bool(settings.bossArenaEnabled, "boss_arena_enabled", kRequired);
    read.Bool(settings.guildChallengeLevelVisible, "guildchallenge_level_visible");
    read.Bool(settings.playAgainButtonVisible, "play_again_button_visible");
    read.Bool(settings.newFtueFlowEnabled, "new_tutorial_flow_enabled");
    read.Bool(settings.quickUnlockSpeedButton, "quick_unlock_speed_multiplier");

    // Two lookups: the property gives a scheduler id, and the id gives the scheduler, so the
    // schedulers must be parsed by now.
    gameConfig.raid.restartScheduler = gameConfig.GetScheduler(GetNamedId(gameConfig, "raid_restart_scheduler"));
    read.IntFromText(gameConfig.raid.numRaidsPerRestart, "raid_num_raids_per_restart", kRequired);
    read.Seconds(settings.offerTimedFallbackTriggerDuration, "offer_timed_fallback_trigger_duration");
    read.Int(settings.offerTimedFallbackTriggerMinHeroLevel, "offer_timed_fallback_trigger_min_hero_level");
    // Unlike the fields set through the reader, a list has no fallback: without the property any
    // earlier factors are replaced by an empty list.
    gameConfig.heroChallenge.tierPowerFactors =
        gameConfig.GetListOfIntsOrEmpty("hero_challenge_tier_power_factor", kRequired);
    read.IntFromText(settings.heroLevelSoftCap, "hero_level_soft_cap", kRequired);

    read.Int(settings.storeLowMemoryDeviceThresholdMb, "store_low_memory_device_threshold_mb");
    read.Int(settings.lowMemoryWarningLogUploadThresholdMb, "low_memory_warning_log_upload_threshold_mb");
    // The content gives seconds, which become a TimeSpan; the two thresholds above stay plain ints
    // in the unit that their names carry.
    read.Seconds(settings.lowMemoryWarningLogUploadTimespan, "low_memory_warning_log_upload_timespan_seconds");
    read.Bool(settings.modalManagerLogModalAdded, "modalmanager_log_modal_added", kRequired);
    read.Bool(settings.modalManagerLogModalRemoved, "modalmanager_log_modal_removed", kRequired);
    read.Bool(settings.featureToggleCacheGameConfigProducts, "feature_toggle_cache_game_config_products");
    read.Bool(settings.featureToggleCacheDynamicProducts, "feature_toggle_cache_dynamic_products");
    // All three menu limits are required, so a gap is logged, but the default still applies and
    // loading goes on.
    read.IntFromText(settings.maxNumMenusToKeepOnMemoryWarning, "max_num_menus_to_keep_on_memory_warning", kRequired);
    read.IntFromText(settings.maxNumMenusToKeepAfterMemoryWarning, "max_num_menus_to_keep_after_memory_warning",
                     kRequired);
    read.IntFromText(settings.maxNumMenusToKeepOnLowMemoryDevice, "max_num_menus_to_keep_on_low_memory_device",
                     kRequired);
    read.IntFromText(settings.logMemoryIntervalSeconds, "log_memory_interval_seconds");

    // Milliseconds and days are kept as plain ints here, with the unit only in the name, so code
    // that reads them must convert.
    read.IntFromText(settings.hideRedDotOnOffersAfterMillis, "hide_red_dot_on_offer_after_millis");
    read.IntFromText(settings.hideRedDotOnMenuLinkPanelAfterMillis, "hide_red_dot_on_menu_link_panel_after_millis");
    read.Bool(settings.enableDefaultGuildChallengeNotifications, "enable_default_guild_challenge_notifications");
    read.IntFromText(settings.maxNumLocalLiveEventNotifications, "max_num_local_live_event_notifications");
    read.IntFromText(settings.limitedProductTeaseDurationInDays, "limited_product_tease_duration_in_days");

    read.IntFromText(settings.manaGainPerMatch, "mana_gain_match", kRequired);
    read.IntFromText(settings.manaGainPerMove, "mana_gain_move", kRequired);
    read.IntFromText(settings.manaGainPerTurn, "mana_gain_turn", kRequired);

    read.Bool(settings.featureToggleFindItemLocationsConfig, "feature_toggle_find_item_locations");
    read.Bool(settings.featureToggleIronSourceTrackNetwork, "feature_toggle_ironsource_track_network");
    read.Bool(settings.featureToggleHideReferralProgram, "feature_toggle_hide_referral_program");
    read.Bool(settings.featureToggleUseIdolPopupForMolds, "feature_toggle_user_idol_popup_for_molds");

    read.Seconds(settings.adsCacheDuration, "ads_cache_duration_seconds");
    read.Bool(settings.adsOverrideOnDemandAdsExperimentLive, "override_on_demand_ads_experiment_live");
    read.Bool(settings.adsOverrideOnDemandAdsExperimentQA, "override_on_demand_ads_experiment_qa");
    read.Bool(settings.adsRunOnDemandAdsExperimentLive, "ads_run_on_demand_ads_experiment_live");
    // The ids for live and QA and for both platforms are loaded together, whatever platform this
    // runs on; choosing one is left to the code that uses the settings.
    read.Text(settings.adsOverrideOnDemandInstanceIdLiveIos, "ads_override_on_demand_instance_id_live_ios");
    read.Text(settings.adsOverrideOnDemandInstanceIdLiveAndroid, "ads_override_on_demand_instance_id_live_android");
    read.Text(settings.adsOverrideOnDemandInstanceIdQAIos, "ads_override_on_demand_instance_id_qa_ios");
    read.Text(settings.adsOverrideOnDemandInstanceIdQAAndroid, "ads_override_on_demand_instance_id_qa_android");

    read.IntFromText(settings.maxNumGmsPosters, "max_num_gms_posters");
    read.IntFromText(settings.numSilentHoursBeforeAutoShowingZereviVoru,
                     "num_silent_hours_before_auto_showing_mimirs_well");
    read.Int(settings.downloadYuleGearOnHeroLevel, "download_yule_gear_on_hero_level");
    read.Int(settings.downloadSolsticeGearOnHeroLevel, "download_solstice_gear_on_hero_level");
    read.Int(settings.downloadVikingGearOnHeroLevel, "download_viking_gear_on_hero_level");
    read.Int(settings.minBattlePassTierToOfferVipOnEndPopup, "min_battle_pass_tier_to_offer_vip_on_end_popup");
    read.Bool(settings.includeDebugDataInReplays, "include_debug_data_in_replays");
    read.Bool(settings.showDisconnectButtonInSettings, "show_disconnect_button_in_settings");
    read.Int(settings.eliteCampaignStartOrder, "elite_campaign_start_order");
    // Storing the flag does not by itself change the numbering: UpdateCampaignLocationOrder goes
    // by its own elite argument.
    read.Bool(settings.eliteCampaignEnabled, "elite_campaign_enabled", kRequired);
    read.Bool(settings.sunBurstUpdateEnabled, "sun_burst_update_enabled");
    read.Bool(settings.touchPressureSupportEnabled, "touch_pressure_support_enabled");
    read.Bool(settings.platformGameServiceAutoSignInEnabled, "platform_game_services_auto_sign_in_enabled");
}

void InitPowerCalculationFactors(GameConfig& gameConfig) {
    const SettingsReader read(gameConfig);

    // A reference into gameConfig, so the factors land there. None is required: the content can
    // override a single factor and leave the rest at their defaults.
    UnitPowerCalculationFactors& unit = gameConfig.unitPowerCalculationFactors;
    read.Int(unit.strength, "unit_power_strength");
    read.Int(unit.delay, "unit_power_delay");
    read.Int(unit.crit, "unit_power_crit");
    read.Int(unit.block, "unit_power_block");
    read.Int(unit.fuse, "unit_power_fuse");
    read.Int(unit.link, "unit_power_link");
    read.Int(unit.shape, "unit_power_shape");
    read.Int(unit.large, "unit_power_large");
    read.Int(unit.growth, "unit_power_growth");

    HeroPowerCalculationFactors& hero = gameConfig.heroPowerCalculationFactors;
    read.Int(hero.hp, "hero_power_hp");
    read.Int(hero.mana, "hero_power_mana");
    read.Int(hero.sunburst, "hero_power_sunburst");
    read.Int(hero.wall, "hero_power_wall");
    read.Int(hero.spellPower, "hero_power_spell");
    read.Int(hero.potency, "hero_power_potency");
}

void InitPlayerLevelXpTable(GameConfig& gameConfig) {
    // An absent property is allowed here and leaves an empty table, so code that uses it must cope
    // with a list of length 0.
    gameConfig.playerLevelXpTable->levelXp = gameConfig.GetListOfIntsOrEmpty("player_level_xp", false);
}

void InitPlayerAttunementXpTable(GameConfig& gameConfig) {
    gameConfig.playerAttunementXpTable->levelXp = gameConfig.GetListOfIntsOrEmpty("player_attunement_xp", false);
}

void InitPlayerAttunementLevelCapTable(GameConfig& gameConfig) {
    // Kept directly in gameConfig, while the two XP lists go into table objects that must already
    // exist.
    gameConfig.playerAttunementLevelCapList = gameConfig.GetListOfIntsOrEmpty("player_attunement_cap", false);
}

void InitCrafting(GameConfig& gameConfig) {
    const int percentage = gameConfig.GetIntProperty("idol_dismantle_gold_cost_percentage", 0, false);
    // Turns a whole percentage into a fraction, 35 into 0.35, dividing as float because int
    // division would give 0. Without the property the result is 0, and idols then cost no gold to
    // dismantle.
    gameConfig.crafting->idolDismantleGoldCostPercentage = static_cast<float>(percentage) / 100.0f;
}

void InitEnergy(GameConfig& gameConfig) {
    const SettingsReader read(gameConfig);
    EnergyConfig& energy = *gameConfig.energy;
    // The three lists are marked as required, while the ints between them fall back on the values
    // in EnergyConfig.
    energy.energyCostOnFailTable = gameConfig.GetListOfIntsOrEmpty("energy_cost_on_fail", kRequired);
    read.Int(energy.initialMaxAmount, "energy_initial_max_amount");
    read.Int(energy.energyDelayInMinutes, "energy_delay_in_minutes");
    read.Int(energy.maxPredictedEnergyUseageAllowed, "energy_max_predicted_useage_allowed");
    energy.bonusEnergyPerLevel = gameConfig.GetListOfIntsOrEmpty("energy_bonus_per_level", kRequired);
    energy.extraMaxEnergyPerLevel = gameConfig.GetListOfIntsOrEmpty("energy_extra_max_per_level", kRequired);
}

void InitGuildDonationLevels(GameConfig& gameConfig) {
    const std::vector<int> required = gameConfig.GetListOfIntsOrEmpty("guild_donation_levels", kRequired);
    const std::string buffPrefix = GetNamedId(gameConfig, "guild_donation_buff");
    for (size_t level = 0; level < required.size(); ++level) {
        // The level is the index from 0 and forms the end of the buff id: with the prefix buff_
        // and the amounts 100 and 250, the entries are 100 with buff_0 and 250 with buff_1.
        // Entries are appended, so a second run would add them again.
        gameConfig.guild->donationLevels.push_back({required[level], fmt::format("{}{}", buffPrefix, level)});
    }
}

}  // namespace grix::ContentInit
