# The end-to-end tests run the built program.
add_dependencies(${name} donkey_desktop)
# The screen reader is tested on its own, on small node trees.
target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/host/desktop/TerminalView.cpp)
