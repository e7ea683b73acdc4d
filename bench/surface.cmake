# Frame cost of the display surface on a stage like the calculator's opened window.
# Included by bench/CMakeLists.txt; run as build/bench/surface_bench.
add_executable(surface_bench ${CMAKE_CURRENT_LIST_DIR}/surface_bench.cpp)
target_link_libraries(surface_bench PRIVATE lc_ui lc_gui_bench_main)
set_target_properties(surface_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
