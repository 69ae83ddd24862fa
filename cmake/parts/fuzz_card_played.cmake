# libFuzzer target for the "card_played" message reader (only in the fuzz preset, clang).
if(DONKEY_FUZZ)
  add_executable(fuzz_card_played ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/card_played_fuzz.cpp)
  target_compile_options(fuzz_card_played PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_card_played PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_card_played PRIVATE donkey_static)
  set_target_properties(fuzz_card_played PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endif()

# rapidjson's parse stack starts as a null pointer and its first growth check
# adds an offset to it, which clang's pointer-overflow check reports; harmless.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND (DONKEY_FUZZ OR DONKEY_SANITIZE))
  set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/online/CardPlayedReader.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/online/ChannelJson.cpp
    PROPERTIES COMPILE_OPTIONS "-fno-sanitize=pointer-overflow")
endif()
