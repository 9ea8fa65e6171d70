# The target `app` fills the program folder.

add_custom_target(app ALL COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_SOURCE_DIR}/app)
