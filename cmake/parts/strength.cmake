# The computer players' strength table: seeded bot games in fast forward,
# writing only to a folder of its own as the benchmarks do.
add_executable(donkey_strength ${CMAKE_CURRENT_SOURCE_DIR}/tools/strength/main.cpp
                               ${CMAKE_CURRENT_SOURCE_DIR}/bench/own_data_folder.cpp)
target_link_libraries(donkey_strength PRIVATE donkey_static)
