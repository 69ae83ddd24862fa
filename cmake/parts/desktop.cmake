# The desktop host program `donkey` (the main job): the library in a terminal
# with the host classes in an in-process JVM (libjvm is loaded at run time).
# Everything but its main() is a library of its own, so that tests drive
# screens through the same touch path and screen reader.
file(GLOB DONKEY_DESKTOP_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/host/desktop/*.cpp")
list(REMOVE_ITEM DONKEY_DESKTOP_SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/host/desktop/main.cpp")
add_library(donkey_desktop_host STATIC ${DONKEY_DESKTOP_SOURCES})
target_link_libraries(donkey_desktop_host PUBLIC donkey_static ${CMAKE_DL_LIBS})
target_compile_definitions(donkey_desktop_host PRIVATE
  DONKEY_HOST_JAR="${CMAKE_BINARY_DIR}/java/donkey-host.jar"
  DONKEY_JAVA_HOME="${JAVA_HOME}")

add_executable(donkey_desktop "${CMAKE_CURRENT_SOURCE_DIR}/host/desktop/main.cpp")
target_link_libraries(donkey_desktop PRIVATE donkey_desktop_host)
set_target_properties(donkey_desktop PROPERTIES
  OUTPUT_NAME donkey
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/host/desktop)
add_dependencies(donkey_desktop donkey_host_jar)
