# The socket.io round-trip benchmark starts the Node test server with a test
# CA, so it needs the peer launcher of the tests. Its target exists only once
# bench/ has been read, hence the deferred call.
if(DONKEY_BENCH)
  function(donkey_socketio_bench_support)
    if(TARGET bench_socketio)
      target_sources(bench_socketio PRIVATE
        ${CMAKE_SOURCE_DIR}/tests/support/TempDir.cpp
        ${CMAKE_SOURCE_DIR}/tests/support/TestCertificates.cpp
        ${CMAKE_SOURCE_DIR}/tests/support/TestServer.cpp)
    endif()
  endfunction()
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL donkey_socketio_bench_support)
endif()
