# Runs the freedesktop validator on an installed desktop entry or metainfo file and fails on
# anything it reports. Both tools exit with 0 on warnings, hints and notes, yet a software centre
# or a menu acts on them, so every finding counts here.
#
#   cmake -D KIND=desktop -D FILE=<.desktop> -P Validate.cmake
#   cmake -D KIND=metainfo -D FILE=<.metainfo.xml> -D RELEASE=<version> -P Validate.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${FILE}")
  message(FATAL_ERROR "Not installed: ${FILE}")
endif()

if(KIND STREQUAL "desktop")
  set(tool desktop-file-validate)
  set(package desktop-file-utils)
  set(args "${FILE}")
  # The tool prints nothing for a clean file.
  set(finding ".+")
elseif(KIND STREQUAL "metainfo")
  set(tool appstreamcli)
  set(package appstream)
  set(args validate --no-net "${FILE}")
  # Errors, warnings and infos; pedantic notes are only counted in its summary line.
  set(finding "(^|\n)[EWI]: ")
else()
  message(FATAL_ERROR "KIND must be desktop or metainfo, not '${KIND}'")
endif()

find_program(validator ${tool})
if(NOT validator)
  message(FATAL_ERROR "${tool} is not installed (Debian package ${package}; "
                      "scripts/setup.sh test installs it)")
endif()
execute_process(COMMAND ${validator} ${args}
  RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT status EQUAL 0 OR report MATCHES "${finding}")
  message(FATAL_ERROR "${tool} on ${FILE} (exit status ${status}):\n${report}")
endif()

# What the validators cannot know: the Russian texts, and a release entry for this version.
file(READ "${FILE}" text)
if(KIND STREQUAL "desktop")
  set(required "\nName\\[ru\\]=" "\nComment\\[ru\\]=")
else()
  string(REPLACE "." "\\." version "${RELEASE}")
  set(required "<summary xml:lang=\"ru\">" "<p xml:lang=\"ru\">"
               "<release version=\"${version}\"")
endif()
foreach(pattern IN LISTS required)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "${FILE} lacks ${pattern}")
  endif()
endforeach()
message(STATUS "${tool}: ${FILE} is clean")
