# libFuzzer target for the layout-file reader (only in the fuzz preset, clang).
if(DONKEY_FUZZ)
  add_executable(fuzz_layout ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/layout_fuzz.cpp)
  target_compile_options(fuzz_layout PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_layout PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_layout PRIVATE donkey_static)
  set_target_properties(fuzz_layout PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endif()
