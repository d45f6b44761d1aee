# The built-in game config: assembled from the readable tables of assets/content/config into the message that the
# game loads, with its manifest, beside the built-in item values.

add_executable(grix-build-config programs/grix-build-config/Main.cpp)
target_link_libraries(grix-build-config PRIVATE grix_layer_logic)
set_target_properties(grix-build-config PROPERTIES RUNTIME_OUTPUT_DIRECTORY bin)
grix_use_precompiled_header(grix-build-config std)

file(GLOB_RECURSE gameConfigSources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/content/*.json)
grix_generate_assets(
    OUTPUTS resources/GameConfig/GameConfigs/GameConfig.json resources/GameConfig/MultiConfigManifest.json
        resources/Configs/item_values.json
    COMMAND grix-build-config ${PROJECT_SOURCE_DIR}/assets/content ${GRIX_GENERATED_ASSETS}
    DEPENDS grix-build-config ${gameConfigSources})
