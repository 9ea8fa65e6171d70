# add_layer(<folder> [USES <lower folders>] [PUBLIC <libraries>] [PRIVATE <libraries>])
#
# Makes every target that belongs to one folder of src/:
#
#   src/<folder>/                  <folder>           the library
#   tools/formats/<folder>/        <folder>_formats   writers of the files that it reads
#   tests/support/<folder>/        <folder>_support   fixtures for its tests and those of higher folders
#   tests/<folder>/                <folder>_tests     its tests, labelled <folder>
#   tests/<folder>/programs/X.cpp  X                  a program that its tests start; it lies beside them
#   bench/<folder>/                <folder>_bench     its benchmarks
#
# Sources in a folder named "programs" belong to no library.

include(GoogleTest)

add_custom_target(tests)
add_custom_target(benchmarks)

# Gathers what the benchmark programs wrote into one table of figures and goals.
add_executable(bench_table EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/bench/BenchTable.cpp)
target_link_libraries(bench_table PRIVATE Qt6::Core)

function(collect_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/${folder}/(.*/)?programs/")
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# A library of the sources in `folder`. One without sources only passes on what it links.
function(add_folder_library target folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "INCLUDE_ROOT" "PUBLIC;PRIVATE")
    collect_sources(sources ${folder})
    if(sources)
        add_library(${target} STATIC EXCLUDE_FROM_ALL ${sources})
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/${arg_INCLUDE_ROOT})
        target_link_libraries(${target} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/${arg_INCLUDE_ROOT})
        target_link_libraries(${target} INTERFACE ${arg_PUBLIC})
    endif()
endfunction()

function(add_test_folder folder)
    collect_sources(sources tests/${folder})
    if(NOT sources)
        return()
    endif()

    set(target ${folder}_tests)
    add_executable(${target} EXCLUDE_FROM_ALL ${sources})
    target_link_libraries(${target} PRIVATE ${ARGN} GTest::gmock_main)
    target_precompile_headers(${target} PRIVATE <gmock/gmock.h> <gtest/gtest.h>)
    # Optimising the expansions of the test macros takes far longer than running them.
    target_compile_options(${target} PRIVATE -O0)
    add_dependencies(tests ${target})
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
        PROPERTIES LABELS ${folder} TIMEOUT 300)

    file(GLOB programs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/programs/*.cpp)
    foreach(source IN LISTS programs)
        cmake_path(GET source STEM program)
        add_executable(${program} EXCLUDE_FROM_ALL ${source})
        target_link_libraries(${program} PRIVATE ${ARGN})
        add_dependencies(${target} ${program})
    endforeach()
endfunction()

function(add_bench_folder folder)
    collect_sources(sources bench/${folder})
    if(sources)
        add_executable(${folder}_bench EXCLUDE_FROM_ALL ${sources})
        target_include_directories(${folder}_bench PRIVATE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${folder}_bench PRIVATE ${ARGN} benchmark::benchmark_main)
        add_dependencies(benchmarks ${folder}_bench)
    endif()
endfunction()

# Notes which folders `folder` stands on, directly or not, for add_layer_check.
function(record_reach folder)
    set(reach ${folder})
    foreach(lower IN LISTS ARGN)
        get_property(lower_reach GLOBAL PROPERTY reach_of_${lower})
        list(APPEND reach ${lower_reach})
    endforeach()
    list(REMOVE_DUPLICATES reach)
    set_property(GLOBAL PROPERTY reach_of_${folder} ${reach})
    list(JOIN reach "|" allowed)
    set_property(GLOBAL APPEND PROPERTY layers "${folder}:${allowed}")
endfunction()

# Makes the build fail on an include that crosses the layers the wrong way. Call it after the last add_layer.
function(add_layer_check)
    get_property(layers GLOBAL PROPERTY layers)
    list(JOIN layers "," layers)
    add_custom_target(check_layers ALL VERBATIM WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        COMMAND ${CMAKE_COMMAND} -DLAYERS=${layers} -P cmake/CheckLayers.cmake)
    add_dependencies(tests check_layers)
endfunction()

function(add_layer folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;PUBLIC;PRIVATE")
    list(TRANSFORM arg_USES APPEND _formats OUTPUT_VARIABLE lower_formats)
    list(TRANSFORM arg_USES APPEND _support OUTPUT_VARIABLE lower_support)
    set(test_libraries GTest::gmock source_tree)
    if(Qt6::Widgets IN_LIST arg_PUBLIC)
        list(APPEND test_libraries Qt6::Test)
    endif()

    record_reach(${folder} ${arg_USES})
    add_folder_library(${folder} src/${folder} INCLUDE_ROOT src
        PUBLIC ${arg_USES} ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    if(Qt6::Widgets IN_LIST arg_PUBLIC)
        target_precompile_headers(${folder} PRIVATE <QApplication> <QDialog> <QEvent> <QLayout> <QPainter>)
    endif()
    add_folder_library(${folder}_formats tools/formats/${folder} INCLUDE_ROOT tools
        PUBLIC ${folder} ${lower_formats} PRIVATE ${arg_PRIVATE})
    add_folder_library(${folder}_support tests/support/${folder} INCLUDE_ROOT tests
        PUBLIC ${folder}_formats ${lower_support} ${test_libraries} PRIVATE ${arg_PRIVATE})
    add_test_folder(${folder} ${folder}_support ${arg_PRIVATE})
    add_bench_folder(${folder} ${folder}_support ${arg_PRIVATE})
endfunction()

add_library(source_tree STATIC EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tests/support/SourceTree.cpp)
target_include_directories(source_tree PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(source_tree PRIVATE
    TAKTORIN_SOURCE_ROOT="${PROJECT_SOURCE_DIR}" TAKTORIN_BINARY_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
