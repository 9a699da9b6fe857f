# How a path is written into the launcher and into the desktop entry. Shared by the install step
# and by the tests, so that both quote paths the same way.

# A path as one word of a POSIX shell: single quotes, each ' inside written as '\''.
function(tavlora_shell_word out path)
  string(REPLACE "'" "'\\''" escaped "${path}")
  set(${out} "'${escaped}'" PARENT_SCOPE)
endfunction()

# A path as the program of a desktop entry's Exec key. A path with a reserved character is
# quoted, with \ " ` $ escaped inside the quotes and every backslash escaped once more for the
# string value; a % is doubled so that it is not taken for a field code.
function(tavlora_exec_word out path)
  if(path MATCHES "[\n\r\t]")
    message(FATAL_ERROR "A desktop entry cannot start a program whose path holds a line break "
                        "or a tab: ${path}")
  endif()
  set(word "${path}")
  if(word MATCHES [=[[ "'\<>~|&;$*?#()`]]=])
    string(REPLACE "\\" "\\\\" word "${word}")
    string(REPLACE "\"" "\\\"" word "${word}")
    string(REPLACE "`" "\\`" word "${word}")
    string(REPLACE "$" "\\$" word "${word}")
    string(REPLACE "\\" "\\\\" word "${word}")
    set(word "\"${word}\"")
  endif()
  string(REPLACE "%" "%%" word "${word}")
  set(${out} "${word}" PARENT_SCOPE)
endfunction()
