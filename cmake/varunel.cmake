# Shared helpers: one static library per source folder, one test binary per test folder.

set(VARUNEL_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports std::string concatenation as overlapping memcpy in optimised builds (a known false positive).
  list(APPEND VARUNEL_WARNINGS -Wno-restrict)
  # A unity build includes each source file into a combined one, where GCC takes a source's own classes for a
  # header's and reports their members of file-local types.
  if(CMAKE_UNITY_BUILD)
    list(APPEND VARUNEL_WARNINGS -Wno-subobject-linkage)
  endif()
endif()
if(EMSCRIPTEN)
  # EM_ASM blocks name their arguments $0, $1 in JavaScript, and may have none.
  list(APPEND VARUNEL_WARNINGS -Wno-dollar-in-identifier-extension -Wno-gnu-zero-variadic-macro-arguments)
endif()

if(VARUNEL_SANITIZER STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(VARUNEL_SANITIZER STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT VARUNEL_SANITIZER STREQUAL "none")
  message(FATAL_ERROR "VARUNEL_SANITIZER must be none, address or thread")
endif()

if(VARUNEL_FUZZ)
  # Everything a fuzz target links is instrumented for coverage, ASan and UBSan.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Precompiled headers, built once per build tree and reused by every library, test and fuzz target: the JSON
# library (parsed by most scene, save and data sources) and, for tests, Google Test and Google Mock. A reusing
# target must compile with the same flags as the one that built the header, so each carries the warning options
# (and the tests their definitions) of the targets it serves; -Winvalid-pch with -Werror reports any mismatch.
# Debug builds only: with the header first, GCC 12 at -O3 inlines std::string differently and reports false
# overflows (-Wstringop-overflow, -Warray-bounds) in a dozen files that build cleanly without it.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(VARUNEL_PCH ON)
else()
  set(VARUNEL_PCH OFF)
endif()
if(VARUNEL_PCH)
  set(VARUNEL_PCH_ANCHOR ${CMAKE_BINARY_DIR}/varunel_pch_anchor.cpp)
  file(WRITE ${VARUNEL_PCH_ANCHOR} "// Compiles the shared precompiled header.\n")
  set(VARUNEL_PCH_COMMON <nlohmann/json.hpp> <functional> <map> <memory> <optional> <string> <string_view> <vector>)

  add_library(varunel_pch STATIC ${VARUNEL_PCH_ANCHOR})
  target_link_libraries(varunel_pch PRIVATE nlohmann_json::nlohmann_json)
  target_compile_options(varunel_pch PRIVATE ${VARUNEL_WARNINGS})
  target_precompile_headers(varunel_pch PRIVATE ${VARUNEL_PCH_COMMON})
endif()
if(VARUNEL_PCH AND BUILD_TESTING)
  add_library(varunel_test_pch STATIC ${VARUNEL_PCH_ANCHOR})
  target_link_libraries(varunel_test_pch PRIVATE nlohmann_json::nlohmann_json GTest::gtest GTest::gmock)
  target_compile_options(varunel_test_pch PRIVATE ${VARUNEL_WARNINGS})
  target_compile_definitions(varunel_test_pch PRIVATE
    VARUNEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VARUNEL_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
  target_precompile_headers(varunel_test_pch PRIVATE ${VARUNEL_PCH_COMMON} <gtest/gtest.h> <gmock/gmock.h>)
endif()

# Every test target; thread_tests builds only those labelled "thread" (the ThreadSanitizer run needs no more).
add_custom_target(thread_tests)

# varunel_fuzz(<name> <source> [DEPS <targets>...]): a libFuzzer executable, part of target "fuzz" (made in fuzz/).
function(varunel_fuzz name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_compile_options(${name} PRIVATE ${VARUNEL_WARNINGS})
  if(VARUNEL_PCH)
    target_precompile_headers(${name} REUSE_FROM varunel_pch)
  endif()
  add_dependencies(fuzz ${name})
endfunction()

# varunel_platform_sources(<list variable>): the browser build compiles X.web.cpp in place of X.cpp of the same
# folder (where a concern works differently there: threads, the frame loop, files); other builds leave every
# *.web.cpp out.
function(varunel_platform_sources var)
  set(kept)
  foreach(source ${${var}})
    if(source MATCHES "\\.web\\.cpp$")
      if(EMSCRIPTEN)
        list(APPEND kept ${source})
      endif()
      continue()
    endif()
    string(REGEX REPLACE "\\.cpp$" ".web.cpp" web_source ${source})
    if(EMSCRIPTEN AND EXISTS ${web_source})
      continue()
    endif()
    list(APPEND kept ${source})
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()

# varunel_library(<name> [DEPS <targets>...])
# Builds every .cpp of the calling folder into static library <name>; the repository root is the include root,
# so headers are included as "engine/core/GameObject.h".
function(varunel_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  varunel_platform_sources(sources)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_compile_options(${name} PRIVATE ${VARUNEL_WARNINGS})
    if(VARUNEL_PCH)
      target_precompile_headers(${name} REUSE_FROM varunel_pch)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# varunel_test(<name> [DEPS <targets>...] [LABELS <labels>...])
# One GoogleTest binary from every *_test.cpp of the calling folder, registered with CTest.
function(varunel_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*_fixture.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_options(${name} PRIVATE ${VARUNEL_WARNINGS})
  target_compile_definitions(${name} PRIVATE
    VARUNEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VARUNEL_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
  if(VARUNEL_PCH)
    target_precompile_headers(${name} REUSE_FROM varunel_test_pch)
  endif()
  if("thread" IN_LIST ARG_LABELS)
    add_dependencies(thread_tests ${name})
  endif()
  include(GoogleTest)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS "${ARG_LABELS}" DISCOVERY_TIMEOUT 60)
endfunction()

# varunel_check_setting(<cache variable> <regex>): a build setting is empty or has its required form.
function(varunel_check_setting name pattern)
  if(NOT "${${name}}" STREQUAL "" AND NOT "${${name}}" MATCHES "${pattern}")
    message(FATAL_ERROR "${name} must be empty or match ${pattern}")
  endif()
endfunction()
