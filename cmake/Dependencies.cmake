# The real libraries under our platform layer, all from Debian's packages
# (tools/install-deps.sh installs them).
find_package(Threads REQUIRED)
find_package(RapidJSON REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(Boost 1.74 REQUIRED)
find_package(tinyxml2 REQUIRED)
find_package(JNI REQUIRED)

add_library(donkey_deps INTERFACE)
target_include_directories(donkey_deps INTERFACE ${RAPIDJSON_INCLUDE_DIRS} ${JNI_INCLUDE_DIRS})
# Out-of-range reads of outside JSON must be reported, not asserted.
target_compile_definitions(donkey_deps INTERFACE
  RAPIDJSON_HAS_STDSTRING=1
  BOOST_BEAST_USE_STD_STRING_VIEW
  BOOST_ASIO_NO_DEPRECATED)
target_link_libraries(donkey_deps INTERFACE
  Threads::Threads SQLite::SQLite3 CURL::libcurl OpenSSL::SSL OpenSSL::Crypto
  Boost::headers tinyxml2::tinyxml2 ${CMAKE_DL_LIBS})
