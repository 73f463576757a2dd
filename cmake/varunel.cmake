# Shared helpers: one static library per source folder, one test binary per test folder.

set(VARUNEL_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports std::string concatenation as overlapping memcpy in optimised builds (a known false positive).
  list(APPEND VARUNEL_WARNINGS -Wno-restrict)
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

# varunel_fuzz(<name> <source> [DEPS <targets>...]): a libFuzzer executable, part of target "fuzz" (made in fuzz/).
function(varunel_fuzz name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_compile_options(${name} PRIVATE ${VARUNEL_WARNINGS})
  add_dependencies(fuzz ${name})
endfunction()

# varunel_library(<name> [DEPS <targets>...])
# Builds every .cpp of the calling folder into static library <name>; the repository root is the include root,
# so headers are included as "engine/core/GameObject.h".
function(varunel_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_compile_options(${name} PRIVATE ${VARUNEL_WARNINGS})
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
