# How install paths are quoted in the launcher and the desktop entry, case by case. Each shell
# word is also read back by a real shell, and each Exec value goes through desktop-file-validate.
#
#   cmake -D ENTRY_WORDS=<packaging/EntryWords.cmake> -D SCRATCH=<folder> -P EntryWordsTest.cmake

cmake_minimum_required(VERSION 3.25)
include("${ENTRY_WORDS}")

set(failures "")

# Each case: a path, then its Exec value, written as bracket arguments so that what is between
# the brackets is exactly the text in the file.
set(exec_cases
  [[/usr/libexec/tavlora/tavlora-launcher]] [[/usr/libexec/tavlora/tavlora-launcher]]
  [[/home/ann/my games/launcher]]           [["/home/ann/my games/launcher"]]
  [[/home/ann/it's/launcher]]               [["/home/ann/it's/launcher"]]
  [[/opt/$x/launcher]]                      [["/opt/\\$x/launcher"]]
  [[/opt/`x`/launcher]]                     [["/opt/\\`x\\`/launcher"]]
  [[/opt/say "hi"/launcher]]                [["/opt/say \\"hi\\"/launcher"]]
  [[/opt/back\slash/launcher]]              [["/opt/back\\\\slash/launcher"]]
  [[/opt/100%/launcher]]                    [[/opt/100%%/launcher]]
  [[/opt/a (b)/50%/launcher]]               [["/opt/a (b)/50%%/launcher"]]
  [[/opt/x[1]/launcher]]                    [[/opt/x[1]/launcher]]
)
# A semicolon cannot sit in a CMake list; this case goes on its own.
string(ASCII 59 semicolon)
set(semicolon_path "/opt/a${semicolon}b/launcher")
set(semicolon_exec "\"/opt/a${semicolon}b/launcher\"")

find_program(validator desktop-file-validate)
if(NOT validator)
  message(FATAL_ERROR "desktop-file-validate is not installed (Debian package "
                      "desktop-file-utils; scripts/setup.sh test installs it)")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")

function(check_exec path expected)
  tavlora_exec_word(word "${path}")
  if(NOT word STREQUAL expected)
    string(APPEND failures "\n  Exec for ${path}: ${word}, expected ${expected}")
  endif()
  file(WRITE "${SCRATCH}/case.desktop"
    "[Desktop Entry]\nType=Application\nName=Case\nExec=${word}\n")
  execute_process(COMMAND ${validator} "${SCRATCH}/case.desktop"
    RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE report)
  if(NOT status EQUAL 0 OR report)
    string(APPEND failures "\n  Exec=${word} is not accepted: ${report}")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

# The shell word, read back by sh: printf prints exactly the path, nothing expanded.
function(check_shell path)
  tavlora_shell_word(word "${path}")
  execute_process(COMMAND sh -c "printf '%s' ${word}"
    RESULT_VARIABLE status OUTPUT_VARIABLE echoed ERROR_VARIABLE problem)
  if(NOT status EQUAL 0 OR NOT echoed STREQUAL path)
    string(APPEND failures "\n  shell word ${word} reads back as '${echoed}' ${problem}")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

list(LENGTH exec_cases count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET exec_cases ${i} path)
  list(GET exec_cases ${j} expected)
  check_exec("${path}" "${expected}")
  check_shell("${path}")
endforeach()
check_exec("${semicolon_path}" "${semicolon_exec}")
check_shell("${semicolon_path}")
check_shell([[/opt/it's '$HOME' "*"/tavlora]])

if(failures)
  message(FATAL_ERROR "Quoting faults:${failures}")
endif()
