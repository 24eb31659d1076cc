# tools/bench-memory's visit: the real door driven on a pseudo-terminal by the
# end-to-end tests' caller, over record files the benchmarks' helper writes.
find_package(GTest QUIET)
if(GTest_FOUND)
  add_executable(tovrak_memory_visit bench/memory/memory_visit.cpp bench/bench_files.cpp
                 tests/e2e/door_visit.cpp tests/e2e/caller.cpp tests/e2e/door_waits.cpp tests/e2e/bbs_tree.cpp
                 tests/e2e/pty_runner.cpp tests/e2e/term_emulator.cpp)
  target_include_directories(tovrak_memory_visit PRIVATE bench tests/e2e)
  target_link_libraries(tovrak_memory_visit PRIVATE tovrak_layer GTest::gtest GTest::gtest_main util)
  target_compile_definitions(tovrak_memory_visit PRIVATE
    TOVRAK_BINARY="$<TARGET_FILE:tovrak>"
    TOVRAK_DATA_DIR="${CMAKE_SOURCE_DIR}/data"
    TOVRAK_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
  add_dependencies(tovrak_memory_visit tovrak)
endif()
