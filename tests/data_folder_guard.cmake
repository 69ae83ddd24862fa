# Run by ctest after every test (the cleanup of the fixture data_folder_guard):
# the tests ran with HOME and XDG_DATA_HOME inside GUARD, where nothing may
# have been written. A file there is a test that reached the player's folders.
file(GLOB_RECURSE found LIST_DIRECTORIES false "${GUARD}/*")
if(found)
  string(REPLACE ";" "\n  " listed "${found}")
  message(FATAL_ERROR "tests wrote where the player's data lives (HOME or XDG_DATA_HOME):\n  ${listed}")
endif()
