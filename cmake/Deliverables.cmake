# What is shipped.

set(sorvik_exports ${PROJECT_SOURCE_DIR}/src/filedialog/programs/Sorvik.map)
add_library(Sorvik SHARED EXCLUDE_FROM_ALL src/filedialog/programs/Sorvik.cpp)
target_link_libraries(Sorvik PRIVATE filedialog)
target_link_options(Sorvik PRIVATE LINKER:--version-script=${sorvik_exports})
set_target_properties(Sorvik PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
                                        LINK_DEPENDS ${sorvik_exports})

# The tests of the file dialog are a host of the library.
target_link_libraries(filedialog_tests PRIVATE Sorvik)

add_executable(Taktorin EXCLUDE_FROM_ALL src/editor/programs/Main.cpp src/foundation/memory/programs/GlobalNew.cpp)
target_link_libraries(Taktorin PRIVATE editor)

# The end-to-end tests drive the editor on the starter content.
record_reach(endtoend editor content)
add_layer_trees(endtoend tests/endtoend)
add_test_folder(endtoend editor_support content_support)
# The long sitting plays half an hour on the set clock: about two minutes under AddressSanitizer among the other tests
# on fifteen cores, and longer than the common patience for a hang on a slower or busier machine. Its own patience is
# read after the tests have been listed. Its cost makes it start first, while the other tests run beside it, and not
# end a run alone.
set(endtoend_patience ${CMAKE_CURRENT_BINARY_DIR}/endtoend_patience.cmake)
set(long_sitting LongSitting.PlaysAndLoadsForHalfAnHourAndHoldsNoMoreAfterTheFirstRound)
file(WRITE ${endtoend_patience} "set_tests_properties(${long_sitting} PROPERTIES TIMEOUT 900 COST 1000)\n")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${endtoend_patience})
# The program tests also run the file dialog's tests, as a host of the library in a program folder.
add_dependencies(endtoend_tests Taktorin Sorvik filedialog_tests)
add_bench_folder(endtoend editor_support content_support)
add_dependencies(endtoend_bench Taktorin)
