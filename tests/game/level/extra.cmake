# The level flow runs against real scene data, widgets and pointer routing; the headless input
# script and event trace are tested here with it.
target_link_libraries(${name} PRIVATE game_shell engine_types monling_app_lib)
