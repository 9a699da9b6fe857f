# Fails when a test source uses one of Qt Test's QTRY_ macros. They report a failure by returning
# from the function they stand in, which a Qt test function notices and a GoogleTest test does
# not: a QTRY_ check that fails inside a TEST passes. Wait with QTest::qWaitFor inside an
# ASSERT or EXPECT instead.
#
#   cmake -D TESTS_DIR=<the tests folder> -P NoQtTryMacros.cmake

cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE sources "${TESTS_DIR}/*.cpp" "${TESTS_DIR}/*.h")
set(found "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" lines REGEX "QTRY_[A-Z_]+")
  foreach(line IN LISTS lines)
    file(RELATIVE_PATH name "${TESTS_DIR}" "${source}")
    string(STRIP "${line}" line)
    string(APPEND found "  ${name}: ${line}\n")
  endforeach()
endforeach()
list(LENGTH sources count)
if(count EQUAL 0)
  message(FATAL_ERROR "no test sources under ${TESTS_DIR}")
endif()
if(found)
  message(FATAL_ERROR "QTRY_ macros pass silently under GoogleTest; use QTest::qWaitFor:\n${found}")
endif()
message(STATUS "no QTRY_ macro in ${count} test sources")
