# The sound clips: synthesised from the short descriptions in Sounds.synth, so that the repository holds no
# recordings. Each line names one clip, sound/clips/NAME.wav.

add_executable(grix-synth programs/grix-synth/Main.cpp)
target_link_libraries(grix-synth PRIVATE grix_layer_core)
set_target_properties(grix-synth PROPERTIES RUNTIME_OUTPUT_DIRECTORY bin)
grix_use_precompiled_header(grix-synth std)

set(soundDescriptions ${CMAKE_CURRENT_LIST_DIR}/Sounds.synth)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${soundDescriptions})
file(STRINGS ${soundDescriptions} soundLines REGEX "^[a-z0-9_]+[ \t]")
set(soundClips)
foreach(line IN LISTS soundLines)
    string(REGEX MATCH "^[a-z0-9_]+" name "${line}")
    list(APPEND soundClips sound/clips/${name}.wav)
endforeach()

grix_generate_assets(
    OUTPUTS ${soundClips}
    COMMAND grix-synth ${soundDescriptions} ${GRIX_GENERATED_ASSETS}/sound/clips
    DEPENDS grix-synth ${soundDescriptions})
