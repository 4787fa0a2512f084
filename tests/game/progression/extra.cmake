# Scene data with UI widgets needs the engine's component types.
target_link_libraries(${name} PRIVATE engine_types)
