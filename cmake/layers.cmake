# The layers of src/ as libraries whose include paths follow the arrows.
#
#   tamrel_layer(tamrel_values FOLDERS values LINKS tamrel_platform)
#
# makes a static library of src/values/*.cpp that links tamrel_platform and
# sees, besides its own headers, only the headers of the layers it links.
# Sources include headers by their path under src/ ("values/var_store.h");
# the include path of a layer is a folder of the build tree holding links to
# the headers of that layer's folders alone, not src/ itself.

# Adds the headers of src/FOLDER (one level, no subfolders) to the include
# path of TARGET with SCOPE (PUBLIC, PRIVATE or INTERFACE).
function(tamrel_expose target scope folder)
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
  file(MAKE_DIRECTORY ${root}/${folder})
  foreach(header ${headers})
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${root}/${folder}/${name} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

function(tamrel_layer target)
  cmake_parse_arguments(LAYER "" "" "FOLDERS;LINKS" ${ARGN})
  set(sources)
  foreach(folder ${LAYER_FOLDERS})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(${target} STATIC ${sources})
  foreach(folder ${LAYER_FOLDERS})
    tamrel_expose(${target} PUBLIC ${folder})
  endforeach()
  if(LAYER_LINKS)
    target_link_libraries(${target} PUBLIC ${LAYER_LINKS})
  endif()
endfunction()
