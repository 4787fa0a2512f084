# Pool templates are copied through scene data, which needs the engine's component types.
target_link_libraries(${name} PRIVATE engine_types)
