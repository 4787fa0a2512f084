# The triggers drive the real navigation and game-over screen; scene data needs the engine's types.
target_link_libraries(${name} PRIVATE game_shell engine_types)
