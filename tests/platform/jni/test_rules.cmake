# The bridge tests start a real JVM inside the test program: the host
# classes come from the two jars, and the program exports its symbols so that
# the JVM binds the native methods to the library's JNI names in it.
target_link_libraries(${name} PRIVATE JNI::JVM)
set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
# Nothing in the program names the exported methods, so the linker is told
# to take their object files from the static library.
target_link_options(${name} PRIVATE
  "LINKER:--undefined=Java_game_donkey_host_HostNatives_isBannerAdIsReady"
  "LINKER:--undefined=Java_game_donkey_host_HostEngine_start"
  "LINKER:--undefined=Java_game_donkey_host_HostAutoplay_open")
add_dependencies(${name} donkey_host_jar donkey_test_host_jar)
get_target_property(_donkey_host_jar donkey_host_jar JAR_FILE)
get_target_property(_donkey_test_host_jar donkey_test_host_jar JAR_FILE)
target_compile_definitions(${name} PRIVATE
  DONKEY_TEST_CLASS_PATH="${_donkey_host_jar}:${_donkey_test_host_jar}")
# The JVM takes SIGSEGV for its own null checks and safepoints, and keeps
# memory that LSan would report at exit.
list(APPEND test_env "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0")

# The host finds the native methods by their JNI names in the shared library.
add_test(NAME host_exports_in_shared_library
  COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLIBRARY=$<TARGET_FILE:donkey>
          -P ${CMAKE_CURRENT_LIST_DIR}/check_exports.cmake)
set_tests_properties(host_exports_in_shared_library PROPERTIES LABELS "platform/jni")
