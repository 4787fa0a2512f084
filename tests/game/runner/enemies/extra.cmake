# Enemies run against the real character, pool, animator and physics triggers; scene data needs
# the engine's component types.
target_link_libraries(${name} PRIVATE game_runner engine_types)
