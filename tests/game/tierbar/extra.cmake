target_link_libraries(${name} PRIVATE game_progression game_shell engine_types)
