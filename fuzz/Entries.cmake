# The fuzz entries as one static library, for the libFuzzer targets (clang) and for the replay
# test of the normal suite (any compiler). The settings reader and the code page conversion are
# compiled in directly, so the entries need neither the main window nor the score window.
function(tavlora_fuzz_entries_library name)
  set(fuzz_dir ${PROJECT_SOURCE_DIR}/fuzz)
  add_library(${name} STATIC
    ${fuzz_dir}/FuzzEntries.h ${fuzz_dir}/FuzzSupport.cpp
    ${fuzz_dir}/RecordOracle.h ${fuzz_dir}/RecordOracle.cpp
    ${fuzz_dir}/ScoreFileEntry.cpp ${fuzz_dir}/RecordEntry.cpp
    ${fuzz_dir}/TypedNameEntry.cpp ${fuzz_dir}/SettingsEntry.cpp
    ${PROJECT_SOURCE_DIR}/app/Settings.cpp ${PROJECT_SOURCE_DIR}/scores/Cp1251.cpp)
  target_include_directories(${name} PUBLIC ${fuzz_dir}
    PRIVATE ${PROJECT_SOURCE_DIR}/app ${PROJECT_SOURCE_DIR}/scores)
  target_link_libraries(${name} PUBLIC tavlora_scores tavlora_game tavlora_i18n Qt6::Core
    PRIVATE tavlora_fileaccess tavlora_flags)
endfunction()
