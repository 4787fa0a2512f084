# Scene data is read with the engine's own component types, and drags go through real pointer routing.
target_link_libraries(${name} PRIVATE engine_types)
