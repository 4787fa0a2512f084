# The merge table runs behind the play area's input hub, with real widgets, physics and tweens.
target_link_libraries(${name} PRIVATE game_shell engine_types)
