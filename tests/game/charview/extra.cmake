# The character's view runs with the real controller, feature values, pool and effects; scene
# data needs the engine's component types.
target_link_libraries(${name} PRIVATE game_runner engine_types)
