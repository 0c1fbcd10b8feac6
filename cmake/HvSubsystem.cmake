# The layer graph (cmake/layers.txt) and the libraries built by it.
#
# hv_read_layers(<file>) reads the graph: one row per folder, "folder library
# uses...", each used folder a row above, so the graph has no cycle. A
# library then links, PUBLIC, the libraries of the folders it uses, and with
# them their include folders: a folder sees the headers of what it uses and
# what those use, and no others.
function(hv_read_layers file)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(STRINGS ${file} lines)
  set(folders)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
    list(POP_FRONT fields folder library)
    if(NOT library)
      message(FATAL_ERROR "${file}: the row of ${folder} names no library")
    endif()
    if(folder IN_LIST folders)
      message(FATAL_ERROR "${file}: ${folder} has two rows")
    endif()
    foreach(used IN LISTS fields)
      if(NOT used IN_LIST folders)
        message(FATAL_ERROR "${file}: ${folder} uses ${used}, which is not a row above it")
      endif()
    endforeach()
    list(APPEND folders ${folder})
    set_property(GLOBAL PROPERTY HV_LAYER_LIBRARY_${folder} ${library})
    set_property(GLOBAL PROPERTY HV_LAYER_USES_${folder} ${fields})
    set_property(GLOBAL PROPERTY HV_LIBRARY_LAYER_${library} ${folder})
  endforeach()
  set_property(GLOBAL PROPERTY HV_LAYERS ${folders})
endfunction()

# hv_layer_uses(<library> <out>): the libraries that <library>'s folder uses.
function(hv_layer_uses library out)
  get_property(folder GLOBAL PROPERTY HV_LIBRARY_LAYER_${library})
  if(NOT folder)
    message(FATAL_ERROR "${library} is no library of the layer graph: give its folder a row in cmake/layers.txt (see \"Layers\" in docs/DESIGN.md)")
  endif()
  get_property(used GLOBAL PROPERTY HV_LAYER_USES_${folder})
  set(libraries)
  foreach(f IN LISTS used)
    get_property(lib GLOBAL PROPERTY HV_LAYER_LIBRARY_${f})
    list(APPEND libraries ${lib})
  endforeach()
  set(${out} ${libraries} PARENT_SCOPE)
endfunction()

# hv_link_uses(<target>): links <target> with the libraries its folder uses,
# PUBLIC for a library (INTERFACE for one without sources), PRIVATE for the
# program.
function(hv_link_uses target)
  hv_layer_uses(${target} libraries)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_link_libraries(${target} PRIVATE ${libraries})
  elseif(type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${target} INTERFACE ${libraries})
  else()
    target_link_libraries(${target} PUBLIC ${libraries})
  endif()
endfunction()

# hv_subsystem(<library>): one static library per subsystem folder, made of
# every .cpp in it, using what the folder's row in the layer graph names. A
# folder without sources yet gives an interface library, so the graph stays
# whole while the subsystems are being built.
function(hv_subsystem name)
  if(ARGN)
    message(FATAL_ERROR "hv_subsystem(${name}): the folders a library uses are named in cmake/layers.txt")
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    set_property(GLOBAL APPEND PROPERTY HV_SUBSYSTEM_LIBRARIES ${name})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  hv_link_uses(${name})
endfunction()
