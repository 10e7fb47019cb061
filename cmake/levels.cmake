# Levels: each library's folder may include only the folders of the levels below it.
# tavlin_level(TARGET FOLDER [NO_QT] [MAY_INCLUDE folder...]) makes TARGET's build check
# the includes of FOLDER's files (see check_levels.cmake) before compiling them.
set(TAVLIN_LEVELS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/check_levels.cmake)

function(tavlin_level target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "NO_QT" "" "MAY_INCLUDE")
  set(dir ${PROJECT_SOURCE_DIR}/${folder})
  file(GLOB files CONFIGURE_DEPENDS ${dir}/*.h ${dir}/*.cpp)
  string(REPLACE ";" "," allowed "${arg_MAY_INCLUDE}")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_levels.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLEVEL=${folder} -DFOLDER=${dir} -DMAY_INCLUDE=${allowed}
            -DNO_QT=${arg_NO_QT} -DSTAMP=${stamp} -P ${TAVLIN_LEVELS_SCRIPT}
    DEPENDS ${files} ${TAVLIN_LEVELS_SCRIPT}
    COMMENT "Checking that ${folder}/ includes only its own level and those below"
    VERBATIM)
  add_custom_target(${target}_levels DEPENDS ${stamp})
  add_dependencies(${target} ${target}_levels)
endfunction()
