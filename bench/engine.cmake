# Schedules of one 360-month loan, both methods, as the calculation dispatcher computes them.
add_executable(engine_bench ${CMAKE_CURRENT_LIST_DIR}/engine_bench.cpp)
target_link_libraries(engine_bench PRIVATE lc_engine benchmark::benchmark benchmark::benchmark_main)
