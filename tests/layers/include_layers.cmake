# Checks that the includes of the game's sources run one way: frame/ over
# levels/ over program/ over platform/.  Run with -DSOURCES=<the src folder>.
set(rules
  "platform:program|levels|frame"
  "program:levels|frame"
  "levels:frame"
)
set(wrong 0)
foreach(rule IN LISTS rules)
  string(REPLACE ":" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 above)
  file(GLOB_RECURSE files "${SOURCES}/${folder}/*.h" "${SOURCES}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${above})/")
    foreach(line IN LISTS includes)
      message("${file}: ${line}")
      math(EXPR wrong "${wrong} + 1")
    endforeach()
  endforeach()
endforeach()
if(wrong GREATER 0)
  message(FATAL_ERROR "${wrong} include(s) reach up from a lower folder")
endif()
