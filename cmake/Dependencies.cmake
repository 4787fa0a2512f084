# Every dependency comes from Debian's packages (scripts/setup installs them).
find_package(PkgConfig REQUIRED)

find_package(glm REQUIRED)
add_library(deps::glm INTERFACE IMPORTED)
target_link_libraries(deps::glm INTERFACE glm::glm)
target_compile_definitions(deps::glm INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)

find_package(fmt REQUIRED)
add_library(deps::fmt INTERFACE IMPORTED)
target_link_libraries(deps::fmt INTERFACE fmt::fmt)

find_package(nlohmann_json 3.10 REQUIRED)
add_library(deps::json INTERFACE IMPORTED)
target_link_libraries(deps::json INTERFACE nlohmann_json::nlohmann_json)

# Templates are read on loader threads.
find_package(Threads REQUIRED)

find_package(SQLite3 REQUIRED)
add_library(deps::sqlite INTERFACE IMPORTED)
target_link_libraries(deps::sqlite INTERFACE SQLite::SQLite3)

pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(STB IMPORTED_TARGET stb)
pkg_check_modules(IMGUI IMPORTED_TARGET imgui)
find_package(OpenGL COMPONENTS OpenGL EGL)
