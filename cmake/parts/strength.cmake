# The computer players' strength table: seeded bot games in fast forward.
add_executable(donkey_strength ${CMAKE_CURRENT_SOURCE_DIR}/tools/strength/main.cpp)
target_link_libraries(donkey_strength PRIVATE donkey_static)
