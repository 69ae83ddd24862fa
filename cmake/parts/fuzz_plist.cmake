# libFuzzer target for the XML plist reader (only in the fuzz preset, clang).
if(DONKEY_FUZZ)
  add_executable(fuzz_plist ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/plist_fuzz.cpp)
  target_compile_options(fuzz_plist PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_plist PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_plist PRIVATE donkey_static)
  set_target_properties(fuzz_plist PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endif()
