# Effects come from a pool copied through scene data, which needs the engine's component types.
target_link_libraries(${name} PRIVATE game_runner engine_types)
