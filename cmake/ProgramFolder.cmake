# The target `app` fills the program folder.

set(PROGRAM_FOLDER ${PROJECT_SOURCE_DIR}/app)

add_custom_target(app ALL VERBATIM
    COMMAND ${CMAKE_COMMAND} -DFROM=${STARTER_FOLDER} -DTO=${PROGRAM_FOLDER} -P ${CMAKE_CURRENT_LIST_DIR}/InstallContent.cmake
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Taktorin> $<TARGET_FILE:Sorvik> ${PROGRAM_FOLDER})
add_dependencies(app starter_content Taktorin Sorvik)
