# Whole levels of the shipped game, played in process by the autoplay bot of the app.
target_link_libraries(${name} PRIVATE monling_app_lib)
