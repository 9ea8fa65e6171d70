# Script: fails when a file of src/ includes a folder that its own does not stand on, or when anything but the
# platform layer includes a header of the system.
#
# LAYERS lists "<folder>:<the folders that it may include, separated by |>", separated by commas.

set(system_headers "unistd\\.h|fcntl\\.h|dirent\\.h|pthread\\.h|iconv\\.h|sys/|epoxy/|EGL/|GL/|AL/|ft2build|freetype/")
string(APPEND system_headers "|fontconfig/|stb|squish|freexl")

string(REPLACE "," ";" layers "${LAYERS}")
foreach(layer IN LISTS layers)
    string(REGEX MATCH "^([^:]+):(.*)$" _ "${layer}")
    set(folder ${CMAKE_MATCH_1})
    set(allowed ${CMAKE_MATCH_2})

    file(GLOB_RECURSE files src/${folder}/*.h src/${folder}/*.cpp)
    foreach(file IN LISTS files)
        file(STRINGS ${file} includes REGEX "^#include ")
        foreach(include IN LISTS includes)
            if(include MATCHES "^#include \"" AND NOT include MATCHES "\"(${allowed})/")
                message(SEND_ERROR "${file}: ${include}: ${folder} may include only ${allowed}")
            elseif(include MATCHES "<(${system_headers})" AND NOT folder STREQUAL "platform")
                message(SEND_ERROR "${file}: ${include}: only the platform layer includes the system's headers")
            elseif(include MATCHES "<Q" AND NOT folder MATCHES "^(editor|filedialog)$")
                message(SEND_ERROR "${file}: ${include}: widgets live in editor and filedialog only")
            endif()
        endforeach()
    endforeach()
endforeach()
