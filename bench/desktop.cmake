# The real program under Xvfb: start-up to the input panel painted (feed on loopback,
# port closed, and a minimal Qt window for comparison), its wake-ups and CPU while idle,
# and its peak memory after a 360-month combination table is expanded. Included by
# bench/CMakeLists.txt; run as build/bench/desktop_bench (not a test).
find_package(X11 REQUIRED)
add_executable(desktop_bench ${CMAKE_CURRENT_LIST_DIR}/desktop_bench.cpp)
target_include_directories(desktop_bench PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(desktop_bench PRIVATE Qt6::Widgets X11::X11)
target_compile_definitions(desktop_bench PRIVATE LOANCALC_PROGRAM="$<TARGET_FILE:loancalc>")
add_dependencies(desktop_bench loancalc)
set_target_properties(desktop_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
