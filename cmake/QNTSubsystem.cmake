# qnt_subsystem(<folder>): the folder's sources become the OBJECT library qnt_<folder>.
function(qnt_subsystem name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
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
