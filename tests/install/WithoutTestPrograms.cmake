# Included before the project in the build of the game alone (GameAloneBuild.cmake): the programs
# that only the tests, fuzzing, benchmarks and packaging checks use count as not installed, so
# that the configure fails if the game's build asks for one.
set(tavlora_test_only_programs
  xvfb-run Xvfb xauth xdotool import magick convert desktop-file-validate appstreamcli
  clang clang++ orca speech-dispatcher openbox xwininfo xprop)

function(find_program variable)
  foreach(word IN LISTS ARGN)
    if(word IN_LIST tavlora_test_only_programs)
      if("REQUIRED" IN_LIST ARGN)
        message(FATAL_ERROR "The build of the game alone requires ${word}, which only the tests "
                            "need (find_program(${variable} ${ARGN}))")
      endif()
      set(${variable} "${variable}-NOTFOUND" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  _find_program(${variable} ${ARGN})
endfunction()
