# libFuzzer target for the server client's reply handlers (only in the fuzz
# preset, clang).
if(DONKEY_FUZZ)
  add_executable(fuzz_server_reply ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/server_reply_fuzz.cpp)
  target_compile_options(fuzz_server_reply PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_server_reply PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_server_reply PRIVATE donkey_static)
  set_target_properties(fuzz_server_reply PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endif()
