# The demo host: a small scene run headless in fast-forward (what `./run play`
# starts until the desktop host exists).
add_executable(donkey_demo ${CMAKE_CURRENT_SOURCE_DIR}/host/demo/main.cpp
                           ${CMAKE_CURRENT_SOURCE_DIR}/host/demo/DemoApp.cpp)
target_link_libraries(donkey_demo PRIVATE donkey_static)
set_target_properties(donkey_demo PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/host/demo)

if(DONKEY_TESTS)
  # The demo must reach its end (the back key) and exit cleanly, both ways.
  add_test(NAME donkey_demo.fast_forward COMMAND donkey_demo --seconds 10)
  add_test(NAME donkey_demo.frame_steps COMMAND donkey_demo --seconds 10 --step)
  set_tests_properties(donkey_demo.fast_forward donkey_demo.frame_steps PROPERTIES
    PASS_REGULAR_EXPRESSION "back key: ending, 2 cards left"
    FAIL_REGULAR_EXPRESSION "engine: "  # a misuse report of the engine
    TIMEOUT 60 LABELS "host/demo")
endif()
