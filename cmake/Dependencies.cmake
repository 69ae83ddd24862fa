# The real libraries under our platform layer, all from Debian's packages
# (tools/install-deps.sh installs them).
find_package(Threads REQUIRED)
find_package(RapidJSON REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(Boost 1.74 REQUIRED)
find_package(tinyxml2 REQUIRED)
# FindJNI looks in JAVA_HOME; without one, take the JDK that javac on PATH
# belongs to.
if(NOT DEFINED ENV{JAVA_HOME} AND NOT JAVA_HOME)
  find_program(DONKEY_JAVAC javac REQUIRED)
  file(REAL_PATH "${DONKEY_JAVAC}" javac_real)
  get_filename_component(java_bin "${javac_real}" DIRECTORY)
  get_filename_component(JAVA_HOME "${java_bin}" DIRECTORY)
endif()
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
