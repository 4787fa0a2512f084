# The screens run against real scene data, navigation and the level flow.
target_link_libraries(${name} PRIVATE game_shell engine_types)
