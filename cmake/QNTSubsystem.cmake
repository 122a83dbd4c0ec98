# qnt_subsystem(<folder>): the folder's sources become the OBJECT library qnt_<folder>.
function(qnt_subsystem name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_library(qnt_${name} OBJECT ${sources})
  target_include_directories(qnt_${name} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()

# qnt_test_suite(<folder> [ENV var=value...]): every *_test.cpp of tests/<folder> in one executable.
function(qnt_test_suite name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  target_link_libraries(${name}_tests PRIVATE qnt_test_support qntcore GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}_tests
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ASAN_OPTIONS=allocator_may_return_null=1")
endfunction()

# qnt_variant_test(<executable> <test name> <gtest filter> [VAR=value ...]): one ctest entry that
# runs the filtered tests in a process and an empty working folder of its own. The equation
# processor reads its switches once per process, so each setting needs its own process; the
# switches not given (the equation processor's, the journal's QNT3D_SCR and TEMP) are unset, so the
# caller's environment cannot leak in. Settings given are applied after the unsetting.
function(qnt_variant_test executable name filter)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/variants/${name})
  file(MAKE_DIRECTORY ${folder})
  add_test(NAME ${name} COMMAND ${executable} --gtest_filter=${filter} WORKING_DIRECTORY ${folder})
  set(changes
      QNTEP_TRACE_MODE=unset:
      QNTEP_NO_DECOMPOSER=unset:
      QNTEP_NO_REF_OPTIMIZE=unset:
      QNT3D_SCR=unset:
      TEMP=unset:
      ASAN_OPTIONS=set:allocator_may_return_null=1)
  foreach(setting IN LISTS ARGN)
    string(FIND "${setting}" "=" split)
    string(SUBSTRING "${setting}" 0 ${split} variable)
    math(EXPR split "${split} + 1")
    string(SUBSTRING "${setting}" ${split} -1 value)
    list(APPEND changes "${variable}=set:${value}")
  endforeach()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT_MODIFICATION "${changes}")
endfunction()

# qnt_variant_executable(<name> <source>): a test executable whose tests run only as variants.
function(qnt_variant_executable name source)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE qnt_test_support qntcore GTest::gtest_main)
endfunction()
