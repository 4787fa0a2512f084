# Routing is tested against real widgets and raycasters.
target_link_libraries(${name} PRIVATE engine_ui)
