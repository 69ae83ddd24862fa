# The folder order of the includes (cmake/IncludeOrder.cmake) is a test of the
# build: run on the tree itself, and on small trees that show it catches a
# back-arrow.
if(DONKEY_TESTS)
  add_test(NAME include_order
           COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_CURRENT_SOURCE_DIR} -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/IncludeOrder.cmake)
  add_test(NAME include_order_check
           COMMAND ${CMAKE_COMMAND} -DCHECK=${CMAKE_CURRENT_SOURCE_DIR}/cmake/IncludeOrder.cmake
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/include_order_check -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/IncludeOrderSelfTest.cmake)
  set_tests_properties(include_order include_order_check PROPERTIES LABELS build)
endif()
