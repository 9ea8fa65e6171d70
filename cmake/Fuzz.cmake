# The program fuzz_loader feeds one file format to libFuzzer. It is built by the same compiler as everything else, and
# takes only that library from clang; fuzz/Coverage.cpp joins the two.

# The fuzzers stand on the game's fixtures, and read the editor's settings.
record_reach(fuzz game editor)
add_layer_trees(fuzz fuzz)

if(TAKTORIN_FUZZING)
    execute_process(COMMAND clang++ -print-file-name=libclang_rt.fuzzer_no_main-${CMAKE_SYSTEM_PROCESSOR}.a
        OUTPUT_VARIABLE libfuzzer OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    collect_sources(fuzz_sources fuzz)
    add_executable(fuzz_loader EXCLUDE_FROM_ALL ${fuzz_sources})
    target_include_directories(fuzz_loader PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(fuzz_loader PRIVATE game_support editor ${libfuzzer})
    target_link_options(fuzz_loader PRIVATE LINKER:--wrap=__sanitizer_cov_trace_pc)
endif()
