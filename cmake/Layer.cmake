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

# Optimising the expansions of the test macros takes far longer than running them.
set(test_options -O0)

# The test folders share two precompiled test headers, one built with Qt and one without: one for each folder would
# take a tenth of a gigabyte of disk apiece, in every build and again in the compiler cache.
# They are made by test programs without tests, so that they are compiled for a program, as the tests are.
function(add_test_headers target)
    add_executable(${target} EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tests/support/TestHeaders.cpp)
    target_link_libraries(${target} PRIVATE GTest::gmock_main ${ARGN})
    target_precompile_headers(${target} PRIVATE <gmock/gmock.h> <gtest/gtest.h>)
    target_compile_options(${target} PRIVATE ${test_options})
endfunction()

add_test_headers(test_headers)
add_test_headers(qt_test_headers Qt6::Widgets Qt6::Test)

# A folder whose library, or one that it stands on, is made of widgets.
function(uses_widgets result)
    set(${result} FALSE PARENT_SCOPE)
    foreach(library IN LISTS ARGN)
        string(REGEX REPLACE "_support$" "" folder "${library}")
        get_property(widgets GLOBAL PROPERTY widgets_in_${folder})
        if(widgets)
            set(${result} TRUE PARENT_SCOPE)
        endif()
    endforeach()
endfunction()

function(add_test_folder folder)
    collect_sources(sources tests/${folder})
    if(NOT sources)
        return()
    endif()

    set(target ${folder}_tests)
    add_executable(${target} EXCLUDE_FROM_ALL ${sources})
    target_link_libraries(${target} PRIVATE ${ARGN} GTest::gmock_main)
    uses_widgets(widgets ${ARGN})
    if(widgets)
        target_precompile_headers(${target} REUSE_FROM qt_test_headers)
    else()
        target_precompile_headers(${target} REUSE_FROM test_headers)
    endif()
    target_compile_options(${target} PRIVATE ${test_options})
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

# Notes that the sources below these folders of the project belong to `layer`, for add_layer_check.
function(add_layer_trees layer)
    foreach(folder IN LISTS ARGN)
        set_property(GLOBAL APPEND PROPERTY layer_trees "${folder}:${layer}")
    endforeach()
endfunction()

# Makes the build fail on an include that crosses the layers the wrong way. Call it after the last layer and tree.
function(add_layer_check)
    get_property(layers GLOBAL PROPERTY layers)
    get_property(trees GLOBAL PROPERTY layer_trees)
    list(JOIN layers "," layers)
    list(JOIN trees "," trees)
    add_custom_target(check_layers ALL VERBATIM WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        COMMAND ${CMAKE_COMMAND} -DLAYERS=${layers} -DTREES=${trees} -P cmake/CheckLayers.cmake)
    # Everything that is built stands on the platform layer, and so waits for the check.
    add_dependencies(platform check_layers)

    # The check itself, on two made-up layers: it lets the higher one include the lower, and nothing the other way.
    foreach(case IN ITEMS "LetsAHigherLayerIncludeALowerOne:src/high:high:FALSE"
                          "RefusesAnIncludeOfAHigherLayer:src/low:low:TRUE"
                          "RefusesATestThatUsesAFixtureOfAHigherLayer:tests/low:low:TRUE")
        string(REPLACE ":" ";" case "${case}")
        list(GET case 0 name)
        list(GET case 1 tree)
        list(GET case 2 layer)
        list(GET case 3 refused)
        add_test(NAME LayerCheck.${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/tests/support/layers
            COMMAND ${CMAKE_COMMAND} "-DLAYERS=low:low,high:high|low" -DTREES=${tree}:${layer}
                    -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)
        if(refused)
            set_tests_properties(LayerCheck.${name} PROPERTIES PASS_REGULAR_EXPRESSION "may include only")
        endif()
        set_tests_properties(LayerCheck.${name} PROPERTIES LABELS platform)
    endforeach()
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
    uses_widgets(widgets ${arg_USES})
    if(widgets OR Qt6::Widgets IN_LIST arg_PUBLIC)
        set_property(GLOBAL PROPERTY widgets_in_${folder} TRUE)
    endif()
    add_layer_trees(${folder} src/${folder} tools/formats/${folder} tests/support/${folder} tests/${folder}
        bench/${folder})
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
