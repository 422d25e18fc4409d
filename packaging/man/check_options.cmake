# Fails when a manual page names other options than its program's --help
# prints, so that neither can change without the other.
#   cmake -DPAGE=page.1 -DPROGRAM=program -P check_options.cmake
#
# An option is "-x" or "--word" at the start of a line or after anything but
# a letter, digit, "_", "." or "-" (so "ssq-numbers" and "draws.sqlite-wal"
# are none); in the page its dashes are written "\-", and font changes
# ("\fB") are taken out first.
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help ended with ${code}")
endif()
file(READ ${PAGE} page)
string(REGEX REPLACE "\\\\f[BIRP]" " " page "${page}")
string(REPLACE "\\-" "-" page "${page}")

function(options_of text out)
  # Neither list separators nor brackets, which hold a list together, in what
  # is matched.
  string(REGEX REPLACE "[][;]" " " text "${text}")
  string(REGEX MATCHALL "(^|[^A-Za-z0-9_.-])--?[a-z][a-z-]*" matches "${text}")
  set(found)
  foreach(match IN LISTS matches)
    string(REGEX MATCH "--?[a-z][a-z-]*$" option "${match}")
    list(APPEND found ${option})
  endforeach()
  list(REMOVE_DUPLICATES found)
  list(SORT found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

options_of("${help}" printed)
options_of("${page}" named)
if(NOT printed STREQUAL named)
  set(missing ${printed})
  list(REMOVE_ITEM missing ${named})
  set(extra ${named})
  list(REMOVE_ITEM extra ${printed})
  message(FATAL_ERROR "${PAGE} and ${PROGRAM} --help differ:\n"
                      "  printed, not in the page: ${missing}\n"
                      "  in the page, not printed: ${extra}")
endif()
message(STATUS "${PAGE}: ${named}")
