# The character runs with the real creature queue, feature values, pool, effects and physics
# triggers; scene data needs the engine's component types.
target_link_libraries(${name} PRIVATE game_runner engine_types)
