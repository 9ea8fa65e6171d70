# Script: fails when a file includes a folder that its own layer does not stand on, when code of the program or of its
# tools other than the platform layer includes a header of the system, or when widgets appear outside the editor.
#
# LAYERS lists "<layer>:<the layers that it may include, separated by |>", separated by commas.
# TREES lists "<folder>:<the layer that it belongs to>", separated by commas. Besides the layer's own folder of src/,
# its writers, fixtures, tests and benchmarks belong to it, and the tools, tests and fuzzers that stand on top.

set(system_headers "unistd\\.h|fcntl\\.h|dirent\\.h|pthread\\.h|iconv\\.h|sys/|epoxy/|EGL/|GL/|AL/|ft2build|freetype/")
string(APPEND system_headers "|fontconfig/|stb|squish|freexl")

string(REPLACE "," ";" layers "${LAYERS}")
set(project_folders "support|formats")
foreach(layer IN LISTS layers)
    string(REGEX MATCH "^([^:]+):(.*)$" _ "${layer}")
    set(reach_of_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
    string(APPEND project_folders "|${CMAKE_MATCH_1}")
endforeach()

string(REPLACE "," ";" trees "${TREES}")
foreach(tree IN LISTS trees)
    string(REGEX MATCH "^([^:]+):(.*)$" _ "${tree}")
    set(folder ${CMAKE_MATCH_1})
    set(layer ${CMAKE_MATCH_2})
    set(allowed "${reach_of_${layer}}")

    # The program's code names its layers only, and the tools also their writers. Tests, benchmarks and fuzzers name
    # the fixtures of those layers too, the fixtures that serve every layer, and files beside them; they may call the
    # system themselves, to make a full disk for instance.
    set(may_call_system FALSE)
    if(folder MATCHES "^src/")
        set(includable "(${allowed})/")
    elseif(folder MATCHES "^tools/")
        set(includable "(formats/)?(${allowed})/")
    else()
        set(includable "((support/|formats/)?(${allowed})/|support/[^/]+\\.h\"|bench/[^/]+\\.h\"|[^/]+\")")
        set(may_call_system TRUE)
    endif()
    # Only the editor's folders and what stands on them.
    set(has_widgets FALSE)
    if("|${allowed}|" MATCHES "\\|(editor|filedialog)\\|")
        set(has_widgets TRUE)
    endif()

    file(GLOB_RECURSE files ${folder}/*.h ${folder}/*.cpp)
    foreach(file IN LISTS files)
        file(STRINGS ${file} includes REGEX "^#include ")
        foreach(include IN LISTS includes)
            # A header of the project is held to the layers however it is named.
            string(REGEX REPLACE "^#include <((${project_folders})/[^>]*)>" "#include \"\\1\"" include "${include}")
            if(include MATCHES "^#include \"" AND NOT include MATCHES "^#include \"${includable}")
                message(SEND_ERROR "${file}: ${include}: ${folder} may include only ${allowed}")
            elseif(include MATCHES "<(${system_headers})" AND NOT layer STREQUAL "platform" AND NOT may_call_system)
                message(SEND_ERROR "${file}: ${include}: only the platform layer includes the system's headers")
            elseif(include MATCHES "<Q" AND NOT has_widgets)
                message(SEND_ERROR "${file}: ${include}: widgets live in editor and filedialog only")
            endif()
        endforeach()
    endforeach()
endforeach()
