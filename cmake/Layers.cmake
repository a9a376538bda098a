# Every layer gets an include root of its own under the build tree holding a
# single link to its source folder. A target sees only the roots of itself
# and of the layers it links, so an include that points up the stack (the
# platform naming the engine, a leaf naming the game, the server naming the
# client) is refused by the compiler.
set(MARROWICK_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)

function(marrowick_layer_root layer)
  # marrowick_layer_root(<layer> <link-name> <source-path> [<link-name> <source-path>]...)
  set(root ${MARROWICK_LAYER_ROOT}/${layer})
  # Links of an earlier configuration go, so a file that moved cannot be reached by its old name.
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  set(args ${ARGN})
  list(LENGTH args n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET args ${i} linkName)
    list(GET args ${j} sourcePath)
    file(CREATE_LINK ${sourcePath} ${root}/${linkName} SYMBOLIC)
  endforeach()
  set(MARROWICK_ROOT_${layer} ${root} PARENT_SCOPE)
endfunction()

# Adds a static library for one layer from every source below its folder.
function(marrowick_library target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    # A layer not yet written still links as an empty library.
    set(sources ${CMAKE_BINARY_DIR}/empty-${target}.cpp)
    file(WRITE ${sources} "")
  endif()
  add_library(${target} STATIC ${sources})
  marrowick_warnings(${target})
endfunction()
