# The library is loaded as a phone's host loads it: a real JVM inside the
# test program loads the shared library `donkey` by its path. The program
# links nothing of the library's own objects that the test looks at; it
# reads the loaded library's state through the library's own symbols.
target_link_libraries(${name} PRIVATE JNI::JVM ${CMAKE_DL_LIBS})
add_dependencies(${name} donkey)
target_compile_definitions(${name} PRIVATE DONKEY_SHARED_LIBRARY="$<TARGET_FILE:donkey>")
# The JVM takes SIGSEGV for its own null checks and safepoints, and keeps
# memory that LSan would report at exit.
list(APPEND test_env "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0")
