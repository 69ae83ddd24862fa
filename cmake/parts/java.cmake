# The desktop host classes (host/java) in one jar, and the host classes of
# the bridge tests in another. Both are built by the JDK's javac for the
# Java release of the JVM that the library is tested with.
find_package(Java 17 REQUIRED COMPONENTS Development)
include(UseJava)

set(CMAKE_JAVA_COMPILE_FLAGS --release 17 -Xlint:all -Werror)

file(GLOB_RECURSE DONKEY_HOST_JAVA_SOURCES CONFIGURE_DEPENDS
     "${CMAKE_CURRENT_SOURCE_DIR}/host/java/*.java")
add_jar(donkey_host_jar
  SOURCES ${DONKEY_HOST_JAVA_SOURCES}
  OUTPUT_NAME donkey-host
  OUTPUT_DIR ${CMAKE_BINARY_DIR}/java)

if(DONKEY_TESTS)
  file(GLOB_RECURSE DONKEY_TEST_HOST_JAVA_SOURCES CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/tests/platform/jni/java/*.java")
  add_jar(donkey_test_host_jar
    SOURCES ${DONKEY_TEST_HOST_JAVA_SOURCES}
    INCLUDE_JARS donkey_host_jar
    OUTPUT_NAME donkey-test-host
    OUTPUT_DIR ${CMAKE_BINARY_DIR}/java)
endif()
