# The include-order check (IncludeOrder.cmake) run on small trees of its own:
# each case a file, the include it holds and whether the check must name it.
#
#   cmake -DCHECK=<IncludeOrder.cmake> -DWORK=<scratch folder> -P cmake/IncludeOrderSelfTest.cmake
if(NOT DEFINED CHECK OR NOT DEFINED WORK)
  message(FATAL_ERROR "IncludeOrderSelfTest: pass -DCHECK=<IncludeOrder.cmake> -DWORK=<scratch folder>")
endif()

# file|include|named (1: the check names it, 0: it lets it be)
set(cases
  "core/Card.h|#include \"platform/engine/Ref.h\"|0"
  "table/Seat.cpp|#include \"online/Channel.h\"|0"
  "ai/Bot.cpp|#include \"table/Seat.h\"|0"
  "app/App.cpp|#include \"screens/Menu.h\"|0"
  "host/desktop/Main.cpp|#include \"app/App.h\"|0"
  "ui/Screen.cpp|#include <vector>|0"
  "core/sub/Local.cpp|#include \"Sibling.h\"|0"
  "tests/table/seat_test.cpp|#include \"app/App.h\"|0"
  "online/Reader.cpp|#include \"table/Card.h\"|1"
  "ui/Splash.cpp|#include \"screens/Menu.h\"|1"
  "table/Hooks.cpp|#  include \"ai/Bot.h\"|1"
  "core/Angled.h|#include <ui/Popup.h>|1"
  "core/deep/er/Relative.cpp|#include \"../../../ui/Popup.h\"|1"
  "app/Start.cpp|#include \"host/desktop/Main.h\"|1"
  "platform/Engine.cpp|#include \"core/Card.h\"|1"
)

function(run_check tree out_rc out_text)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${tree} -P "${CHECK}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE text)
  set(${out_rc} "${rc}" PARENT_SCOPE)
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK}")
set(failures "")
foreach(entry IN LISTS cases)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 path)
  list(GET fields 1 line)
  list(GET fields 2 named)
  file(WRITE "${WORK}/all/${path}" "// a case\n${line}\n")
  if(NOT named)
    file(WRITE "${WORK}/clean/${path}" "${line}\n")
  endif()
endforeach()

# Every case in one tree: the check fails and names exactly the back-arrows.
run_check("${WORK}/all" rc text)
if(rc EQUAL 0)
  list(APPEND failures "a tree with back-arrows passed")
endif()
foreach(entry IN LISTS cases)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 path)
  list(GET fields 2 named)
  string(FIND "${text}" "${path}: includes" at)
  if(named AND at EQUAL -1)
    list(APPEND failures "${path} was not named")
  elseif(NOT named AND NOT at EQUAL -1)
    list(APPEND failures "${path} was named but breaks no order")
  endif()
endforeach()

# The downward includes alone: the check passes.
run_check("${WORK}/clean" rc clean_text)
if(NOT rc EQUAL 0)
  list(APPEND failures "a tree without back-arrows failed:\n${clean_text}")
endif()

file(REMOVE_RECURSE "${WORK}")
if(failures)
  string(REPLACE ";" "\n  " listed "${failures}")
  message(FATAL_ERROR "IncludeOrderSelfTest:\n  ${listed}\ncheck output:\n${text}")
endif()
message(STATUS "IncludeOrderSelfTest: every case named or let be as it should")
