# The target `starter_content` makes the packages and loose files of a new program folder, in STARTER_FOLDER.

set(STARTER_FOLDER ${PROJECT_BINARY_DIR}/starter)

add_folder_library(content tools/content INCLUDE_ROOT tools PUBLIC chart_formats scene_formats TBFWEditorLib_formats)
add_executable(make_content EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tools/content/programs/make_content.cpp)
target_link_libraries(make_content PRIVATE content)

file(GLOB_RECURSE content_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
add_custom_command(OUTPUT ${STARTER_FOLDER}.stamp VERBATIM
    DEPENDS make_content ${content_sources}
    COMMENT "Making the starter content"
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${STARTER_FOLDER}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${STARTER_FOLDER}
    COMMAND make_content ${PROJECT_SOURCE_DIR}/content ${STARTER_FOLDER}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${STARTER_FOLDER}/Logs
    COMMAND ${CMAKE_COMMAND} -E touch ${STARTER_FOLDER}.stamp)
add_custom_target(starter_content DEPENDS ${STARTER_FOLDER}.stamp)

# The content stands on the game, and its tests and benchmarks, which link content_support, run on it.
record_reach(content game)
add_layer_trees(content tools/content tests/support/content tests/content bench/content)
add_folder_library(content_support tests/support/content INCLUDE_ROOT tests PUBLIC game_support)
target_compile_definitions(content_support PRIVATE TAKTORIN_STARTER_FOLDER="${STARTER_FOLDER}")
add_dependencies(content_support starter_content)
add_test_folder(content content_support content)
add_bench_folder(content content_support)
