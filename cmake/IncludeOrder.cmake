# The folders stand in one order, from the ground up: a file never includes
# a header of a folder above its own. tests/, bench/, tools/ and fuzz/ stand
# outside the order and may include anything.
#
#   cmake -DROOT=<source tree> -P cmake/IncludeOrder.cmake
#
# Names every include that runs up the order and fails when there is one.
# Headers are included by their path from the root; any other quoted or
# angled path is read as relative to the including file, so that a "../"
# does not slip past.
set(DONKEY_FOLDER_ORDER platform core ui online table ai screens app host)

if(NOT DEFINED ROOT)
  message(FATAL_ERROR "IncludeOrder: pass -DROOT=<source tree>")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

set(include_line "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]")
set(checked 0)
set(violations 0)
foreach(folder IN LISTS DONKEY_FOLDER_ORDER)
  list(FIND DONKEY_FOLDER_ORDER "${folder}" rank)
  file(GLOB_RECURSE sources RELATIVE "${ROOT}"
       "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.hpp" "${ROOT}/${folder}/*.inl"
       "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.cc")
  foreach(source IN LISTS sources)
    math(EXPR checked "${checked} + 1")
    file(STRINGS "${ROOT}/${source}" lines REGEX "${include_line}")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "${include_line}.*$" "\\1" header "${line}")
      string(REGEX MATCH "^[^/]+" top "${header}")
      list(FIND DONKEY_FOLDER_ORDER "${top}" target)
      if(target EQUAL -1)
        get_filename_component(dir "${ROOT}/${source}" DIRECTORY)
        get_filename_component(resolved "${dir}/${header}" ABSOLUTE)
        file(RELATIVE_PATH relative "${ROOT}" "${resolved}")
        string(REGEX MATCH "^[^/]+" top "${relative}")
        list(FIND DONKEY_FOLDER_ORDER "${top}" target)
      endif()
      if(target GREATER rank)
        message("${source}: includes ${header}: ${folder}/ sits below ${top}/")
        math(EXPR violations "${violations} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

string(REPLACE ";" ", " order_text "${DONKEY_FOLDER_ORDER}")
if(violations GREATER 0)
  message(FATAL_ERROR "IncludeOrder: ${violations} include(s) run up the folder order (${order_text})")
endif()
message(STATUS "IncludeOrder: ${checked} files, every include runs down the order (${order_text})")
