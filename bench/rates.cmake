# The shipped rate document, read and settled as the start-up does it when no feed host is set.
add_executable(rates_bench ${CMAKE_CURRENT_LIST_DIR}/rates_bench.cpp)
target_link_libraries(rates_bench PRIVATE lc_rates benchmark::benchmark benchmark::benchmark_main)
target_compile_definitions(rates_bench PRIVATE LOANCALC_SHIPPED_RATES="${PROJECT_SOURCE_DIR}/data/rates/lv.xml")
