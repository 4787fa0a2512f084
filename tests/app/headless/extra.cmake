# The headless player's pieces, on scenes built from text with the game's component types.
target_link_libraries(${name} PRIVATE monling_app_lib)
