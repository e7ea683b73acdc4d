# Schedules of one 360-month loan, both methods, by the closed formulas and month by month;
# a plan of ten events; the prepayment calculator's figures.
add_executable(engine_bench ${CMAKE_CURRENT_LIST_DIR}/engine_bench.cpp)
target_link_libraries(engine_bench PRIVATE lc_engine benchmark::benchmark benchmark::benchmark_main)
