# Runs lupdate over the program's code into a copy of each .ts file, as `tavlora_lupdate` would
# update it, and fails when the copy has a text without a finished translation, an empty
# translation, or a translation whose text is no longer in the code. So a text added to the code
# without its translations, or a .ts file left behind the code, fails here.
#
#   cmake -D LUPDATE=<lupdate> -D TS_FILES=a.ts,b.ts -D SOURCES_LIST=<file, one source a line>
#         -D OPTIONS=<lupdate options, comma-separated> -D SCRATCH=<folder>
#         -P TranslationsComplete.cmake

cmake_minimum_required(VERSION 3.25)

string(REPLACE "," ";" ts_files "${TS_FILES}")
string(REPLACE "," ";" options "${OPTIONS}")
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")

set(failures "")
foreach(ts IN LISTS ts_files)
  get_filename_component(name "${ts}" NAME)
  set(copy "${SCRATCH}/${name}")
  file(COPY_FILE "${ts}" "${copy}")
  # Without -no-obsolete, so that a translation whose text has gone shows as vanished.
  execute_process(COMMAND "${LUPDATE}" ${options} "@${SOURCES_LIST}" -ts "${copy}"
    RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE report)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed on ${name}:\n${report}")
  endif()

  file(READ "${copy}" content)
  set(count 0)
  while(TRUE)
    string(FIND "${content}" "<message" start)
    if(start EQUAL -1)
      break()
    endif()
    string(SUBSTRING "${content}" ${start} -1 content)
    string(FIND "${content}" "</message>" end)
    string(SUBSTRING "${content}" 0 ${end} message)
    string(SUBSTRING "${content}" ${end} -1 content)
    math(EXPR count "${count} + 1")

    string(REGEX MATCH "<source>([^<]*)</source>" _ "${message}")
    set(source "${CMAKE_MATCH_1}")
    if(message MATCHES "type=\"unfinished\"")
      string(APPEND failures "\n  ${name}: not translated: ${source}")
    elseif(message MATCHES "type=\"(vanished|obsolete)\"")
      string(APPEND failures "\n  ${name}: no longer in the code: ${source}")
    elseif(message MATCHES "<translation></translation>|<translation/>")
      string(APPEND failures "\n  ${name}: empty translation: ${source}")
    endif()
  endwhile()
  if(count EQUAL 0)
    string(APPEND failures "\n  ${name}: no texts at all; is the source list right?")
  endif()
  message(STATUS "${name}: ${count} texts")
endforeach()

if(failures)
  message(FATAL_ERROR "The translations do not match the code (run the tavlora_lupdate target, "
                      "then translate):${failures}")
endif()
