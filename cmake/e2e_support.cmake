# The end-to-end helpers: the real door on a pseudo-terminal in a BBS tree of
# its own, a caller who plays it, the terminal emulator that shows what the
# caller sees. Shared by the e2e and golden tests, the soak driver and the
# memory visit; each finds the door, its data and the fixtures through the
# definitions below.
if(NOT TARGET tovrak_e2e_support)
  find_package(GTest REQUIRED)
  set(TOVRAK_E2E_SUPPORT_SOURCES tests/e2e/pty_runner.cpp tests/e2e/bbs_tree.cpp tests/e2e/term_emulator.cpp
      tests/e2e/door_waits.cpp tests/e2e/caller.cpp tests/e2e/door_visit.cpp tests/e2e/sysop_terminal.cpp)
  add_library(tovrak_e2e_support STATIC ${TOVRAK_E2E_SUPPORT_SOURCES})
  target_include_directories(tovrak_e2e_support PUBLIC ${CMAKE_SOURCE_DIR}/tests/e2e)
  target_link_libraries(tovrak_e2e_support PUBLIC GTest::gtest util)
  target_compile_definitions(tovrak_e2e_support PUBLIC
    TOVRAK_BINARY="$<TARGET_FILE:tovrak>"
    TOVRAK_DATA_DIR="${CMAKE_SOURCE_DIR}/data"
    TOVRAK_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
  add_dependencies(tovrak_e2e_support tovrak)
endif()
