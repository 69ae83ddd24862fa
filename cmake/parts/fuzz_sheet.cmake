# libFuzzer target for the frame-sheet and particle readers (only in the fuzz preset, clang).
if(DONKEY_FUZZ)
  add_executable(fuzz_sheet ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/sheet_fuzz.cpp)
  target_compile_options(fuzz_sheet PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_sheet PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_sheet PRIVATE donkey_static)
  set_target_properties(fuzz_sheet PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endif()
