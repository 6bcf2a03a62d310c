# Content that our tools generate is built into the build tree, not kept in the
# repository: the asset database finds it under FROSTLANE_GENERATED_ASSET_DIR when the
# content folder does not hold a file. Each sound is one call of its tool, so ninja makes
# them side by side; the tools write the same bytes on every run.
set(FROSTLANE_GENERATED_ASSET_DIR "${CMAKE_BINARY_DIR}/generated/assets")
set(sound_dir "${FROSTLANE_GENERATED_ASSET_DIR}/sounds")
set(make_sounds "${CMAKE_SOURCE_DIR}/tools/sounds/make_sounds.py")
set(make_chime "${CMAKE_SOURCE_DIR}/tools/sounds/make_sample_chime.py")

execute_process(COMMAND ${Python3_EXECUTABLE} ${make_sounds} --list
  OUTPUT_VARIABLE sound_names OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "tools/sounds/make_sounds.py --list failed")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${make_sounds})
string(REPLACE "\n" ";" sound_names "${sound_names}")

set(generated_sounds)
foreach(name ${sound_names})
  add_custom_command(OUTPUT ${sound_dir}/${name}.wav
    COMMAND ${Python3_EXECUTABLE} ${make_sounds} --out ${sound_dir} ${name}
    DEPENDS ${make_sounds} COMMENT "Generating sound ${name}" VERBATIM)
  list(APPEND generated_sounds ${sound_dir}/${name}.wav)
endforeach()
add_custom_command(OUTPUT ${sound_dir}/SampleChime.wav
  COMMAND ${Python3_EXECUTABLE} ${make_chime} --out ${sound_dir}
  DEPENDS ${make_chime} COMMENT "Generating sound SampleChime" VERBATIM)
list(APPEND generated_sounds ${sound_dir}/SampleChime.wav)

add_custom_target(frostlane_generated_assets ALL DEPENDS ${generated_sounds})
