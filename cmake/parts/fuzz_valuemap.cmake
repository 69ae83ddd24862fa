# libFuzzer target for the JSON-to-value-map reader (only in the fuzz preset, clang).
if(DONKEY_FUZZ)
  add_executable(fuzz_valuemap ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/valuemap_fuzz.cpp)
  target_compile_options(fuzz_valuemap PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_valuemap PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_valuemap PRIVATE donkey_static)
  set_target_properties(fuzz_valuemap PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endif()

# The same harmless pointer-overflow report inside rapidjson's parse stack as
# for the layout reader (see fuzz_layout.cmake); left out for the JSON readers
# of the app core.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND (DONKEY_FUZZ OR DONKEY_SANITIZE))
  set_source_files_properties(
    ${CMAKE_CURRENT_SOURCE_DIR}/core/VNStringUtils.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/core/VNGameUtility.cpp
    PROPERTIES COMPILE_OPTIONS "-fno-sanitize=pointer-overflow")
endif()
