# The window reads the game through src/game (GameView, PlayerCommands) and the runtime
# only: no file under src/client may include the game's component folders.
#   cmake -DCLIENT_DIR=<folder> -P cmake/CheckClientIncludes.cmake
# Fails naming every offending file and line.
if(NOT CLIENT_DIR OR NOT IS_DIRECTORY "${CLIENT_DIR}")
  message(FATAL_ERROR "CheckClientIncludes: CLIENT_DIR must name the client's source folder (got \"${CLIENT_DIR}\")")
endif()
set(forbidden "combat|flow|menus|actors|ads")
file(GLOB_RECURSE sources "${CLIENT_DIR}/*.h" "${CLIENT_DIR}/*.hpp" "${CLIENT_DIR}/*.cpp")
set(faults "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<](${forbidden})/")
      file(RELATIVE_PATH shown "${CLIENT_DIR}" "${source}")
      string(APPEND faults "\n  ${shown}:${number}: ${line}")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "the client includes the game's component folders (${forbidden}); "
                      "read the game through game/GameView.h and game/PlayerCommands.h:${faults}")
endif()
list(LENGTH sources count)
message(STATUS "client includes: ${count} files, none from ${forbidden}")
