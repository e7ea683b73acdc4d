# The detail table with a 360-month combination schedule: rebuild, expand-all, wheel
# step and period toggle, each with its repaint. Included by bench/CMakeLists.txt; run
# as build/bench/results_bench (not a test).
add_executable(results_bench ${CMAKE_CURRENT_LIST_DIR}/results_bench.cpp)
target_link_libraries(results_bench PRIVATE lc_results lc_gui_bench_main)
set_target_properties(results_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
