/*
 * Brings up SDL video, a window and an OpenGL context in that order, and takes them down in
 * reverse. Open records each step in its field as soon as it succeeds, so Close can undo a
 * half-finished Open as well as a complete one. The size queries and Swap need only the window and
 * do nothing to SDL without one.
 */
#include "app/desktop/GlWindow.h"

#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

#include <SDL.h>
#include <fmt/format.h>

#include "engine/core/Log.h"

#if defined(__SANITIZE_ADDRESS__)
// Mesa's drivers keep allocations to the end of the process; they are not ours to free. Keeping
// the drivers loaded lets the leak checker name them (and so leave them out).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libLLVM\nleak:swrast_dri\nleak:libgallium\nleak:libEGL_mesa\nleak:libGLX_mesa\nleak:libdbus\n"
           "leak:libSDL2\n";
}
#endif

namespace app {

namespace {

// Runs once the context exists, because creating it is what loads the drivers; without the address
// sanitizer the body is empty.
void KeepDriversLoaded() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const char* name = info->dlpi_name;
            // RTLD_NOLOAD only finds a library that is already loaded, and RTLD_NODELETE keeps it
            // mapped after SDL lets go of it.
            if (name && (std::strstr(name, "dri") || std::strstr(name, "LLVM") || std::strstr(name, "gallium") ||
                         std::strstr(name, "_mesa")))
                dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            // A nonzero result would end the walk at this library.
            return 0;
        },
        nullptr);
#endif
}

}  // namespace

bool GlWindow::CanOpenWindow() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // These drivers start without a screen, so they are ruled out before SDL is asked.
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return false;
#if defined(__linux__)
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // An empty variable counts as unset, and either one is enough to go on.
    if ((!x11 || !*x11) && (!wayland || !*wayland)) return false;
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const bool ok = SDL_GetNumVideoDisplays() > 0;
    // SDL counts starts per subsystem, so this undoes only the start above and leaves an open
    // window's video running.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

bool GlWindow::Open(const std::string& title, int width, int height, bool visible) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::Log::Error(fmt::format("video could not start: {}", SDL_GetError()));
        return false;
    }
    _videoStarted = true;
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= visible ? (SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE) : SDL_WINDOW_HIDDEN;
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!_window) {
        // The error text is read before Close, whose own SDL calls could replace it.
        engine::Log::Error(fmt::format("window could not open: {}", SDL_GetError()));
        Close();
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        engine::Log::Error(fmt::format("no OpenGL 3.3 core context: {}", SDL_GetError()));
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    KeepDriversLoaded();
    return true;
}

// Each field is cleared after its release, so a repeated call, such as the destructor's, releases
// nothing twice.
void GlWindow::Close() {
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    _context = nullptr;
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    _videoStarted = false;
}

// Gives pixels, which can exceed WindowSize on a high-DPI screen: 800x600 at double scale is
// 1600x1200. Without a window both are 0.
void GlWindow::DrawableSize(int& width, int& height) const {
    width = height = 0;
    if (_window) SDL_GL_GetDrawableSize(_window, &width, &height);
}

void GlWindow::WindowSize(int& width, int& height) const {
    width = height = 0;
    if (_window) SDL_GetWindowSize(_window, &width, &height);
}

void GlWindow::Swap() {
    if (_window) SDL_GL_SwapWindow(_window);
}

}  // namespace app
