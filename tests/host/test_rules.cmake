# The end-to-end tests run the built program, some of them whole online
# games, which take minutes under the sanitizers on a busy machine.
set(test_timeout 300)
add_dependencies(${name} donkey_desktop)
# The screen reader comes with the desktop host's library (tests/support links it).
# The Java host runs: a JVM of the build's JDK loads the shared library.
add_dependencies(${name} donkey donkey_host_jar donkey_test_host_jar)
get_target_property(_host_jar donkey_host_jar JAR_FILE)
get_target_property(_test_host_jar donkey_test_host_jar JAR_FILE)
# Under the sanitizers the runtime must come before the JVM loads the library.
set(_java_environment "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0")
if(DONKEY_SANITIZE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
    OUTPUT_VARIABLE _asan OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(APPEND _java_environment " LD_PRELOAD=${_asan}")
endif()
target_compile_definitions(${name} PRIVATE
  DONKEY_JAVA="${Java_JAVA_EXECUTABLE}"
  DONKEY_JAVA_ENVIRONMENT="${_java_environment}"
  DONKEY_HOST_JAR="${_host_jar}"
  DONKEY_TEST_HOST_JAR="${_test_host_jar}"
  DONKEY_SHARED_LIBRARY="$<TARGET_FILE:donkey>")
