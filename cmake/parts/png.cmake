# PNG decoding and encoding of the engine's images and render textures.
find_package(PNG REQUIRED)
target_link_libraries(donkey_deps INTERFACE PNG::PNG)
