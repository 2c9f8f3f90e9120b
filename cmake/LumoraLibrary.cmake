# lumora_library(name LINKS dep...)
# Builds every .cpp/.h of the calling folder (recursively) into a static
# library named `name`; the folder itself is on the include path. A folder
# with no sources yet gives an interface library, so folders that link to it
# build all the same.
function(lumora_library name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()

# lumora_tests(name DIR folder LINKS dep...)
# One GoogleTest program from every .cpp of tests/<folder>, with the shared
# test main (tests/support) that creates the QApplication.
function(lumora_tests name)
  cmake_parse_arguments(ARG "" "DIR;PLATFORM" "LINKS" ${ARGN})
  if(NOT ARG_PLATFORM)
    set(ARG_PLATFORM offscreen)
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.h)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE testsupport programcallfaults ${ARG_LINKS})
  # The program's own writes pass through the crash tests' faults
  # (tests/support/ProgramCallFaults.h); the libraries' own never do.
  target_link_options(${name} PRIVATE -Wl,--wrap=write,--wrap=pwrite,--wrap=pwrite64)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${ARG_PLATFORM}")
endfunction()
