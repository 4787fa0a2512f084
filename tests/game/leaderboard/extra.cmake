# The popup is also loaded from scene data, which needs the engine's widget types registered.
target_link_libraries(${name} PRIVATE engine_types)
