# Configures and builds the game alone, as a machine with only the play set of scripts/setup.sh
# can: tests and benchmarks off, and every package and program that only they need made
# unfindable. Fails when the game's build asks for one of them, or compiles against Qt's private
# headers (a test package).
#
#   cmake -D SOURCE_DIR=... -D BUILD_DIR=... -D GENERATOR=... -D MAKE_PROGRAM=...
#         -D CXX_COMPILER=... [-D LAUNCHER=...] -D BUILD_TYPE=... -D WERROR=ON|OFF
#         -P GameAloneBuild.cmake

file(REMOVE_RECURSE "${BUILD_DIR}")
set(configure
  ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${BUILD_DIR}" -G "${GENERATOR}"
  "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}"
  "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
  "-DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER}"
  "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}"
  -DTAVLORA_BUILD_TESTS=OFF -DTAVLORA_BUILD_BENCH=OFF
  "-DTAVLORA_WERROR=${WERROR}"
  # pkg-config and the XCB headers stay: Qt's own CMake files need them, and qt6-base-dev brings
  # them.
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
  "-DCMAKE_PROJECT_INCLUDE_BEFORE=${CMAKE_CURRENT_LIST_DIR}/WithoutTestPrograms.cmake")
execute_process(COMMAND ${configure} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The game alone does not configure without the test packages")
endif()

# Qt's private headers live in /usr/include/.../QtGui/<version>/, which only a target linking a
# Qt private module (Qt6::GuiPrivate and the like) has on its include path.
file(READ "${BUILD_DIR}/compile_commands.json" commands)
if(commands MATCHES "/Qt[A-Za-z]+/[0-9]+\\.[0-9]+\\.[0-9]+[\" /]")
  message(FATAL_ERROR "The game's build compiles against Qt's private headers "
                      "(qt6-base-private-dev is a test package): ${CMAKE_MATCH_0}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} --build "${BUILD_DIR}" --parallel 2
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The game alone does not build without the test packages")
endif()
if(NOT EXISTS "${BUILD_DIR}/tavlora")
  message(FATAL_ERROR "The build of the game alone made no program at ${BUILD_DIR}/tavlora")
endif()
