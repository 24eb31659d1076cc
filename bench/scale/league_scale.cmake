# tools/bench-league's program: a league made to size, the real tovrak-league
# run on it, its time and peak memory printed.
add_executable(tovrak_league_scale bench/scale/league_scale.cpp)
target_link_libraries(tovrak_league_scale PRIVATE exchange_layer)
add_dependencies(tovrak_league_scale tovrak-league)
