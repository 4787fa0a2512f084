# Badge targets are built in code and from scene data, which needs the engine's component types.
target_link_libraries(${name} PRIVATE game_runner engine_types)
