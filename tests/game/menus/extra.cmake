# The screens run inside the real level flow, loaded from scene data; the character's events come
# from the runner and the upgrade button groups from progression.
target_link_libraries(${name} PRIVATE game_shell game_runner game_progression engine_types monling_app_lib)
