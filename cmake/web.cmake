# The browser build (Emscripten): its libraries come from VARUNEL_WEB_PREFIX (scripts/web.sh builds them from
# Debian's sources), its C++ library gaps are filled from cmake/web/compat, and no tests or benchmarks are made.
set(VARUNEL_WEB_PREFIX "" CACHE PATH "Where the WebAssembly builds of SDL2, SDL2_image, SDL2_ttf and their libraries are")
if(NOT VARUNEL_WEB_PREFIX)
  message(FATAL_ERROR "The web build needs VARUNEL_WEB_PREFIX (scripts/web.sh sets it)")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH ${VARUNEL_WEB_PREFIX})
list(PREPEND CMAKE_PREFIX_PATH ${VARUNEL_WEB_PREFIX})

include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/cmake/web/compat)
# C++ exceptions are caught (the engine's guards rely on it); emcc leaves catching off unless asked.
add_compile_options(-fexceptions)
# Coroutines come from std::experimental (compat/coroutine), which clang 14 accepts with a warning.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# A task's awaiter hands control straight to the next coroutine, which clang compiles to a WebAssembly tail call
# (Chrome 112, Firefox 121, Safari 18.2 and later run them).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
add_link_options(-fexceptions)

# Static-only library builds name their targets *-static; the engine links the plain names.
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
foreach(lib SDL2 SDL2_image SDL2_ttf)
  set_target_properties(${lib}::${lib}-static PROPERTIES IMPORTED_GLOBAL TRUE)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED GLOBAL)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()
