# libFuzzer target for the layout-file reader (only in the fuzz preset, clang).
if(DONKEY_FUZZ)
  add_executable(fuzz_layout ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/layout_fuzz.cpp)
  target_compile_options(fuzz_layout PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_layout PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_layout PRIVATE donkey_static)
  set_target_properties(fuzz_layout PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endif()

# rapidjson's parse stack starts as a null pointer and its first growth check
# adds an offset to it, which clang's pointer-overflow check reports on every
# parse. It is harmless and inside the library's header, so that one check is
# left out for the layout reader.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND (DONKEY_FUZZ OR DONKEY_SANITIZE))
  set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/platform/engine/layout/LayoutParser.cpp
    PROPERTIES COMPILE_OPTIONS "-fno-sanitize=pointer-overflow")
endif()
