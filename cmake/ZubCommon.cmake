# One place for the language level, the warnings and the Qt macros every target shares,
# and the two helpers that declare a library and a test.

add_library(zub_common INTERFACE)
target_compile_features(zub_common INTERFACE cxx_std_20)
target_compile_options(zub_common INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
# Spanish texts are written as UTF-8 literals, so implicit const char* -> QString stays allowed
# (Qt 6 reads it as UTF-8); what is kept out is the lossy way back and the old idioms.
target_compile_definitions(zub_common INTERFACE
  QT_NO_CAST_TO_ASCII
  QT_NO_URL_CAST_FROM_STRING
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_NO_FOREACH
  QT_NO_KEYWORDS
  QT_STRICT_ITERATORS
  QT_DISABLE_DEPRECATED_BEFORE=0x060400)
if(ENABLE_SANITIZERS)
  target_compile_options(zub_common INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(zub_common INTERFACE -fsanitize=address,undefined)
endif()

# zub_add_library(name SOURCES ... [PUBLIC_LINKS ...] [PRIVATE_LINKS ...])
function(zub_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LINKS;PRIVATE_LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC zub_common ${ARG_PUBLIC_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
endfunction()

# zub_add_test(name SOURCES ... [LINKS ...] [DATABASE] [GUI] [TIMEOUT s])
#   DATABASE: the test needs the private PostgreSQL cluster; the zub_db fixture starts it.
#   GUI: the test shows widgets; it runs on the offscreen platform.
function(zub_add_test name)
  cmake_parse_arguments(ARG "DATABASE;GUI" "TIMEOUT" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE zub_common zub_test_support Qt6::Test ${ARG_LINKS})
  add_test(NAME ${name} COMMAND ${name})
  set(env "PGSERVICEFILE=${ZUB_PGSERVICEFILE}" "ZUB_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
          "ZUB_BINARY_DIR=${CMAKE_BINARY_DIR}")
  if(ARG_GUI)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
  if(ARG_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  else()
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
  endif()
  if(ARG_DATABASE)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED zub_db)
  endif()
endfunction()

# zub_add_benchmark(name SOURCES ... [LINKS ...]): a program under bench/; built with everything so it
# never rots, and all of them at once by the target `benchmarks`.
function(zub_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE zub_common ${ARG_LINKS})
  add_dependencies(benchmarks ${name})
endfunction()
