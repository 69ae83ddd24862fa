# libFuzzer target for the PNG reader (only in the fuzz preset, clang).
if(DONKEY_FUZZ)
  add_executable(fuzz_png ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/png_fuzz.cpp)
  target_compile_options(fuzz_png PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_png PRIVATE -fsanitize=fuzzer,address,undefined)
  find_package(ZLIB REQUIRED)  # the chunk CRCs
  target_link_libraries(fuzz_png PRIVATE donkey_static ZLIB::ZLIB)
  set_target_properties(fuzz_png PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endif()
