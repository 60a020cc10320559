# One static library per source folder. Sources are picked up from the folder itself, so adding
# a file needs no edit here; the folder's CMakeLists only names what the library links.

function(vesk_strict_settings target)
  target_compile_definitions(${target} PRIVATE
    QT_NO_CAST_FROM_ASCII QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wold-style-cast -Wfloat-conversion)
  if(VESK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# vesk_library(<name> LINKS <targets...>) builds the folder of the calling CMakeLists as the
# static library vesk_<name> with the alias Vesk::<name>.
function(vesk_library name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
    ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    set(placeholder ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${placeholder} "// no sources yet\n")
    set(sources ${placeholder})
  endif()
  add_library(vesk_${name} STATIC ${sources})
  add_library(Vesk::${name} ALIAS vesk_${name})
  target_include_directories(vesk_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(vesk_${name} PUBLIC ${ARG_LINKS})
  vesk_strict_settings(vesk_${name})
endfunction()
