# From the calculate press to the result panels painted, on the calculator's own stage,
# and the peak memory after expanding a 360-month combination table. Included by
# bench/CMakeLists.txt; run as build/bench/calculate_bench (not a test).
add_executable(calculate_bench ${CMAKE_CURRENT_LIST_DIR}/calculate_bench.cpp)
target_include_directories(calculate_bench PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(calculate_bench PRIVATE lc_stage lc_host benchmark::benchmark)
set_target_properties(calculate_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
