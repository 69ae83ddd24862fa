# libFuzzer target for the Engine.IO / Socket.IO packet decoder (fuzz preset,
# clang only).
if(DONKEY_FUZZ)
  add_executable(fuzz_socketio ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/socketio_fuzz.cpp)
  target_compile_options(fuzz_socketio PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_socketio PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_socketio PRIVATE donkey_static)
  set_target_properties(fuzz_socketio PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endif()
