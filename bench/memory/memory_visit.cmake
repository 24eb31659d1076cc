# tools/bench-memory's visit: the real door driven on a pseudo-terminal by the
# end-to-end tests' caller, over record files the benchmarks' helper writes.
find_package(GTest QUIET)
if(GTest_FOUND)
  include(cmake/e2e_support.cmake)
  add_executable(tovrak_memory_visit bench/memory/memory_visit.cpp bench/bench_files.cpp)
  target_include_directories(tovrak_memory_visit PRIVATE bench)
  target_link_libraries(tovrak_memory_visit PRIVATE tovrak_e2e_support app_layer GTest::gtest_main)
endif()
