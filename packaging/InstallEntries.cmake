# Runs at install time (`cmake --install`, and CPack through it): the launcher and the desktop
# entry name absolute paths, and only now is it known where this installation puts the program.
# Both are filled in for the prefix in use, written to a scratch folder of the build, and then
# installed with file(INSTALL), which honours DESTDIR and lists them in the install manifest.
#
# Expected variables, set by the install rules before this file is included:
#   tavlora_packaging_dir  the folder with the templates
#   tavlora_stage_dir      a scratch folder in the build tree; each prefix gets its own
#                          subfolder, so that two installs at once do not share files
#   tavlora_bindir, tavlora_libexecdir, tavlora_datadir   install folders, relative to the
#                          prefix or absolute, as GNUInstallDirs gives them

include("${CMAKE_CURRENT_LIST_DIR}/EntryWords.cmake")

function(tavlora_installed_path out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

tavlora_installed_path(bindir "${tavlora_bindir}")
tavlora_installed_path(libexecdir "${tavlora_libexecdir}")
tavlora_installed_path(datadir "${tavlora_datadir}")
set(launcher_dir "${libexecdir}/tavlora")
string(MD5 stage_key "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
set(stage "${tavlora_stage_dir}/${stage_key}")

tavlora_shell_word(TAVLORA_PROGRAM_SH "${bindir}/tavlora")
tavlora_exec_word(TAVLORA_LAUNCHER_EXEC "${launcher_dir}/tavlora-launcher")

configure_file("${tavlora_packaging_dir}/tavlora-launcher.in"
               "${stage}/tavlora-launcher" @ONLY)
configure_file("${tavlora_packaging_dir}/co.vestrel.Tavlora.desktop.in"
               "${stage}/co.vestrel.Tavlora.desktop" @ONLY)

file(INSTALL DESTINATION "${launcher_dir}" TYPE PROGRAM
     FILES "${stage}/tavlora-launcher")
file(INSTALL DESTINATION "${datadir}/applications" TYPE FILE
     FILES "${stage}/co.vestrel.Tavlora.desktop")
