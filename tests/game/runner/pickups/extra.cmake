# Coins and speed belts run with the real character and pool, loaded from scene data, which
# needs the engine's component types.
target_link_libraries(${name} PRIVATE game_runner engine_types)
