# Checks that every #include of the project follows the order of the folders (docs/ARCHITECTURE.md,
# "The order of the folders"): a folder may include itself and the folders below it, never one
# above it. Run by ctest as the test "FolderOrder" (cmake -DROOT=<source dir> -P CheckLayers.cmake);
# it prints every include that goes the wrong way and fails when there is one.

# Lowest first. The window half of the engine (its SDL and OpenGL code, in swarm_render) stands
# apart: only it, the program, the tests and the benchmarks may include it.
set(ORDER engine kit core skin services game finale ui)
set(WINDOW_DIRS "engine/render/gl/" "engine/platform/sdl/")

if(NOT ROOT)
  message(FATAL_ERROR "CheckLayers: pass -DROOT=<source dir>")
endif()

function(layer_of path out)
  foreach(dir ${WINDOW_DIRS})
    string(FIND "${path}" "${dir}" at)
    if(at EQUAL 0)
      set(${out} window PARENT_SCOPE)
      return()
    endif()
  endforeach()
  string(REGEX MATCH "^[^/]+" top "${path}")
  set(${out} ${top} PARENT_SCOPE)
endfunction()

# May a file in layer `from` include one in layer `to`?
function(allowed from to out)
  set(${out} FALSE PARENT_SCOPE)
  if(from STREQUAL to OR from MATCHES "^(app|tests|bench)$")
    set(${out} TRUE PARENT_SCOPE)
    return()
  endif()
  if(from STREQUAL "window")
    if(to STREQUAL "engine")
      set(${out} TRUE PARENT_SCOPE)
    endif()
    return()
  endif()
  list(FIND ORDER "${from}" fromRank)
  list(FIND ORDER "${to}" toRank)
  if(fromRank GREATER_EQUAL 0 AND toRank GREATER_EQUAL 0 AND toRank LESS_EQUAL fromRank)
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

set(known ${ORDER} window app tests bench)
file(GLOB_RECURSE files RELATIVE "${ROOT}"
  "${ROOT}/engine/*.h" "${ROOT}/engine/*.cpp" "${ROOT}/kit/*.h" "${ROOT}/kit/*.cpp"
  "${ROOT}/core/*.h" "${ROOT}/core/*.cpp" "${ROOT}/skin/*.h" "${ROOT}/skin/*.cpp"
  "${ROOT}/services/*.h" "${ROOT}/services/*.cpp" "${ROOT}/game/*.h" "${ROOT}/game/*.cpp"
  "${ROOT}/finale/*.h" "${ROOT}/finale/*.cpp" "${ROOT}/ui/*.h" "${ROOT}/ui/*.cpp"
  "${ROOT}/app/*.h" "${ROOT}/app/*.cpp")

set(wrong 0)
foreach(file ${files})
  layer_of("${file}" from)
  file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" target "${line}")
    layer_of("${target}" to)
    list(FIND known "${to}" isKnown)
    if(isKnown LESS 0)
      continue()  # a header beside the file, or a library's
    endif()
    allowed("${from}" "${to}" ok)
    if(NOT ok)
      message("${file}: includes \"${target}\": ${from}/ may not include ${to}/")
      math(EXPR wrong "${wrong} + 1")
    endif()
  endforeach()
endforeach()

if(wrong GREATER 0)
  message(FATAL_ERROR "FolderOrder: ${wrong} include(s) against the order ${ORDER} (docs/ARCHITECTURE.md)")
endif()
list(LENGTH files count)
message("FolderOrder: ${count} files follow the order ${ORDER}")
