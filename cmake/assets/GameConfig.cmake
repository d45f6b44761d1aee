# The built-in game config: assembled from the readable tables of assets/content/config into the message that the
# game loads, with its manifest, beside the built-in item values and the local back end's live-event configs.

add_executable(grix-build-config programs/grix-build-config/Main.cpp)
target_link_libraries(grix-build-config PRIVATE grix_layer_logic)
set_target_properties(grix-build-config PROPERTIES RUNTIME_OUTPUT_DIRECTORY bin)
grix_use_precompiled_header(grix-build-config std)

file(GLOB_RECURSE gameConfigSources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/content/*.json)
file(GLOB liveEventSources CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/assets/content/liveevents
    ${PROJECT_SOURCE_DIR}/assets/content/liveevents/*.json)
list(TRANSFORM liveEventSources PREPEND resources/Server/LiveEvents/ OUTPUT_VARIABLE liveEventOutputs)
grix_generate_assets(
    OUTPUTS resources/GameConfig/GameConfigs/GameConfig.json resources/GameConfig/MultiConfigManifest.json
        resources/Configs/item_values.json ${liveEventOutputs}
    COMMAND grix-build-config ${PROJECT_SOURCE_DIR}/assets/content ${GRIX_GENERATED_ASSETS}
    DEPENDS grix-build-config ${gameConfigSources})
