# The desktop host program `donkey` (the main job): the library in a terminal
# with the host classes in an in-process JVM (libjvm is loaded at run time).
file(GLOB DONKEY_DESKTOP_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/host/desktop/*.cpp")
add_executable(donkey_desktop ${DONKEY_DESKTOP_SOURCES})
target_link_libraries(donkey_desktop PRIVATE donkey_static ${CMAKE_DL_LIBS})
target_compile_definitions(donkey_desktop PRIVATE
  DONKEY_HOST_JAR="${CMAKE_BINARY_DIR}/java/donkey-host.jar"
  DONKEY_JAVA_HOME="${JAVA_HOME}")
set_target_properties(donkey_desktop PROPERTIES
  OUTPUT_NAME donkey
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/host/desktop)
add_dependencies(donkey_desktop donkey_host_jar)
