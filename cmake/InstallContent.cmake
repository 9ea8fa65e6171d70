# cmake -DFROM=<starter folder> -DTO=<program folder> -P InstallContent.cmake
#
# Copies the starter content into a program folder. What a user can edit there is never overwritten.

file(GLOB_RECURSE names RELATIVE ${FROM} ${FROM}/*)
foreach(name IN LISTS names)
    if(name MATCHES "^(Res|Data|MyMusics|UserData)/" AND EXISTS ${TO}/${name})
        continue()
    endif()
    cmake_path(GET name PARENT_PATH folder)
    file(MAKE_DIRECTORY ${TO}/${folder})
    file(COPY_FILE ${FROM}/${name} ${TO}/${name} ONLY_IF_DIFFERENT)
endforeach()
