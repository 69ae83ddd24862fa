# The local test server's own tests: its game engine played through real
# socket.io clients (node's built-in test runner, no further packages).
if(DONKEY_TESTS)
  find_program(DONKEY_NODE node)
  if(DONKEY_NODE)
    file(GLOB DONKEY_TEST_SERVER_TESTS CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tools/test-server/test/*.test.js")
    add_test(NAME test_server_game COMMAND ${DONKEY_NODE} --test ${DONKEY_TEST_SERVER_TESTS}
             WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/tools/test-server)
    set_tests_properties(test_server_game PROPERTIES TIMEOUT 300)
  endif()
endif()
