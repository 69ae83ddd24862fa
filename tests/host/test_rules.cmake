# The end-to-end tests run the built program.
add_dependencies(${name} donkey_desktop)
# The screen reader comes with the desktop host's library (tests/support links it).
