# The window, renderer, audio and debug console of app/desktop.
find_package(ZLIB REQUIRED)
target_link_libraries(monling_app_lib PUBLIC
  PkgConfig::SDL2 PkgConfig::SDL2_MIXER PkgConfig::STB PkgConfig::IMGUI OpenGL::OpenGL OpenGL::EGL ZLIB::ZLIB)
target_compile_definitions(monling_app_lib PRIVATE GL_GLEXT_PROTOTYPES)
