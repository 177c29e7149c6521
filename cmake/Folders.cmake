# vocamira_folder(FOLDER [USED_FOLDER]... [LIBRARIES LIBRARY...]): the static
# library vocamira_FOLDER of src/FOLDER/*.cpp but the executables' own files
# (the two main.cpp and the trainer's SQLite stand-ins), linked with the
# libraries of the folders it uses and, privately, with the outside
# libraries. Its include path is a directory of
# the build that holds src/FOLDER alone (a link to it), so its users can
# include "FOLDER/..." and nothing else of src/ by it.
function(vocamira_folder folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBRARIES")
  set(uses ${arg_UNPARSED_ARGUMENTS})
  set(target vocamira_${folder})
  foreach(used IN LISTS uses)
    if(NOT TARGET vocamira_${used})
      message(FATAL_ERROR "src/${folder} uses ${used}, which has no line above it")
    endif()
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/src/(shell/main|commands/main|history/sqlite_on_demand)\\.cpp$")
  add_library(${target} STATIC ${sources})
  set(root ${CMAKE_CURRENT_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
  list(TRANSFORM uses PREPEND vocamira_)
  target_link_libraries(${target} PUBLIC ${uses} PRIVATE ${arg_LIBRARIES})
  set_property(GLOBAL APPEND PROPERTY VOCAMIRA_FOLDERS ${folder})
endfunction()
