target_link_libraries(${name} PRIVATE monling_app_lib)
