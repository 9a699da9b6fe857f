# Installs the build into a fresh prefix with `cmake --install` and checks what a desktop needs
# from it: the program, its sound module where the program looks for it, the launcher pointing at that program, the desktop entry pointing at the
# launcher and naming an installed icon, every icon size, the metainfo and the help pages in
# each language.
#
#   cmake -D BUILD_DIR=... -D CONFIG=... -D PREFIX=... -D APP_ID=... -D BINDIR=...
#         -D MODULE_RELDIR=... -D SOUND_MODULE=... [-D FRAME_PLUGIN=...] -D LIBEXECDIR=... -D DATADIR=... -D HELP_PAGES=a,b,...
#         -D HELP_LANGUAGES=en,... -D ENTRY_WORDS=...
#         -P CheckInstallTree.cmake

cmake_minimum_required(VERSION 3.25)

include("${ENTRY_WORDS}")

set(failures "")
function(fail what)
  set(failures "${failures}\n  ${what}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(
  COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}" --config "${CONFIG}"
  RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${log}")
endif()

# file(READ ... HEX) of a PNG: the width and height are big-endian words at bytes 16 and 20.
function(png_size out path)
  file(READ "${path}" header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 32 8 width_hex)
  string(SUBSTRING "${header}" 40 8 height_hex)
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")
  set(${out} "${width}x${height}" PARENT_SCOPE)
endfunction()

macro(require_executable path)
  if(NOT EXISTS "${path}" OR IS_DIRECTORY "${path}")
    fail("missing: ${path}")
  else()
    execute_process(COMMAND test -x "${path}" RESULT_VARIABLE not_executable)
    if(not_executable)
      fail("not executable: ${path}")
    endif()
  endif()
endmacro()

# Compares a key of the desktop entry's main group (the entry has no other group). A function,
# not a macro, so that backslashes in the expected value stay as they are.
function(expect_entry_value key expected)
  if(entry_text MATCHES "(^|\n)${key}=([^\n]*)")
    if(NOT CMAKE_MATCH_2 STREQUAL "${expected}")
      fail("desktop entry has ${key}=${CMAKE_MATCH_2}, expected ${key}=${expected}")
    endif()
  else()
    fail("desktop entry has no ${key}=")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

set(program "${PREFIX}/${BINDIR}/tavlora")
set(launcher "${PREFIX}/${LIBEXECDIR}/tavlora/tavlora-launcher")
require_executable("${program}")
require_executable("${launcher}")

# The launcher must start the program of this very prefix.
if(EXISTS "${launcher}")
  tavlora_shell_word(program_word "${program}")
  file(STRINGS "${launcher}" program_lines REGEX "^program=")
  if(NOT program_lines STREQUAL "program=${program_word}")
    fail("launcher starts '${program_lines}', expected program=${program_word}")
  endif()
endif()

# The desktop entry must start that launcher and name the icon installed below.
set(entry "${PREFIX}/${DATADIR}/applications/${APP_ID}.desktop")
if(EXISTS "${entry}")
  tavlora_exec_word(exec_word "${launcher}")
  file(READ "${entry}" entry_text)
  expect_entry_value(Exec "${exec_word}")
  expect_entry_value(Icon "${APP_ID}")
  expect_entry_value(Categories "Game;LogicGame;")
else()
  fail("missing: ${entry}")
endif()

# The program loads its sound module from this folder, relative to its own.
set(module "${PREFIX}/${BINDIR}/${MODULE_RELDIR}/${SOUND_MODULE}")
if(NOT EXISTS "${module}")
  fail("missing: ${module}")
endif()
# And, where it has one, its window frame for Wayland from the same folder.
if(FRAME_PLUGIN AND NOT EXISTS "${PREFIX}/${BINDIR}/${MODULE_RELDIR}/${FRAME_PLUGIN}")
  fail("missing: ${PREFIX}/${BINDIR}/${MODULE_RELDIR}/${FRAME_PLUGIN}")
endif()

set(hicolor "${PREFIX}/${DATADIR}/icons/hicolor")
foreach(size 16 32 48 64 128 256)
  set(icon "${hicolor}/${size}x${size}/apps/${APP_ID}.png")
  if(EXISTS "${icon}")
    png_size(actual "${icon}")
    if(NOT actual STREQUAL "${size}x${size}")
      fail("${icon} is ${actual} pixels")
    endif()
  else()
    fail("missing: ${icon}")
  endif()
endforeach()
set(svg "${hicolor}/scalable/apps/${APP_ID}.svg")
if(EXISTS "${svg}")
  file(READ "${svg}" svg_text LIMIT 4096)
  if(NOT svg_text MATCHES "<svg[ \t\r\n]")
    fail("${svg} is not an SVG document")
  endif()
else()
  fail("missing: ${svg}")
endif()

if(NOT EXISTS "${PREFIX}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml")
  fail("missing: ${PREFIX}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml")
endif()

string(REPLACE "," ";" help_pages "${HELP_PAGES}")
if(NOT "index" IN_LIST help_pages)
  fail("the help pages '${HELP_PAGES}' have no contents page index")
endif()
string(REPLACE "," ";" help_languages "${HELP_LANGUAGES}")
if(NOT "en" IN_LIST help_languages)
  fail("the help languages '${HELP_LANGUAGES}' have no English")
endif()
# The Russian pages at the top, each translation's in its own folder.
set(help "${PREFIX}/${DATADIR}/doc/tavlora/help")
foreach(page IN LISTS help_pages)
  set(files "${help}/${page}.html")
  foreach(language IN LISTS help_languages)
    list(APPEND files "${help}/${language}/${page}.html")
  endforeach()
  foreach(file IN LISTS files)
    if(NOT EXISTS "${file}")
      fail("missing: ${file}")
    endif()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "The installed tree in ${PREFIX} is incomplete:${failures}")
endif()
message(STATUS "Installed tree in ${PREFIX} is complete")
