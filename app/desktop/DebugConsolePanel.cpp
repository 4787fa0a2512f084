/*
 * Draws the debug console's options in an ImGui window and runs the ones the user clicks. Init
 * must succeed before the other methods do anything, and events and drawing are skipped while the
 * panel is hidden. HandleEvent feeds ImGui the input that the next Draw reacts to, and its result
 * tells the caller whether the panel took the event. The last command's message stays in _status
 * and is shown at the bottom.
 */
#include "app/desktop/DebugConsolePanel.h"

#include <cstdio>
#include <string>

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/core/World.h"
#include "engine/services/DebugConsole.h"

namespace app {

// A second call while ready does nothing and returns true. On failure the ImGui context is
// destroyed and _ready stays false, so the panel remains inert.
bool DebugConsolePanel::Init(SDL_Window* window, void* glContext) {
    if (_ready) return true;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini beside the game
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext) || !ImGui_ImplOpenGL3_Init("#version 330 core")) {
        ImGui::DestroyContext();
        return false;
    }
    _ready = true;
    return true;
}

// The backends go before the context because they keep their state in it. Clearing _ready makes a
// repeated call harmless.
void DebugConsolePanel::Shutdown() {
    if (!_ready) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    _ready = false;
}

bool DebugConsolePanel::HandleEvent(const SDL_Event& event) {
    if (!_ready || !_visible) return false;
    // ImGui sees the event even when the game gets it too; the capture flags below only decide
    // whether it is reported as taken.
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
        case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
        case SDL_KEYDOWN:
            // F1 and Escape always reach the game, so the console can be closed.
            if (event.key.keysym.sym == SDLK_F1 || event.key.keysym.sym == SDLK_ESCAPE) return false;
            return io.WantCaptureKeyboard;
        // Key releases land here, so the game still gets the release of a key whose press the
        // panel took.
        default: return false;
    }
}

void DebugConsolePanel::Draw(engine::World& world) {
    if (!_ready || !_visible) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(360, 480), ImGuiCond_FirstUseEver);
    // The window's close button clears _visible, which stops Draw and HandleEvent from the next
    // call on.
    if (ImGui::Begin("Debug console (F1)", &_visible)) {
        engine::DebugConsole& console = world.GetSystem<engine::DebugConsole>();
        const std::vector<std::string> categories = console.Categories();
        if (categories.empty()) ImGui::TextUnformatted("No options registered.");
        for (const std::string& category : categories) {
            if (!ImGui::CollapsingHeader(category.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
            // Copies of the paths: running an option may change the lists.
            std::vector<std::string> paths;
            for (const engine::DebugProperty& p : console.Properties())
                if (p.category == category && p.Alive()) paths.push_back(p.Path());
            for (const std::string& path : paths) {
                // Looked up again by path for each row, because a click on an earlier row may have
                // removed this option.
                engine::DebugProperty* p = console.FindProperty(path);
                if (!p) continue;
                // The buttons of all rows share the labels "-" and "+", so the path is what gives
                // each row its own ImGui ids.
                ImGui::PushID(path.c_str());
                const std::string value = console.ValueText(*p);
                const std::string name = p->name;
                const double step = p->step;
                ImGui::Text("%s: %s", name.c_str(), value.c_str());
                ImGui::SameLine();
                int direction = 0;
                if (ImGui::SmallButton("-")) direction = -1;
                ImGui::SameLine();
                if (ImGui::SmallButton("+")) direction = 1;
                ImGui::SameLine();
                ImGui::TextDisabled("(step %g)", step);
                // Nudge waits until the row is drawn, and p is not used after it, as the call may
                // change the list that p points into.
                if (direction != 0) {
                    const engine::DebugCommandResult r = console.Nudge(path, direction);
                    // A message longer than _status is cut to fit and still ends in a null.
                    std::snprintf(_status, sizeof(_status), "%s", r.message.c_str());
                }
                ImGui::PopID();
            }
            paths.clear();
            for (const engine::DebugAction& a : console.Actions())
                if (a.category == category && a.Alive()) paths.push_back(a.Path());
            for (const std::string& path : paths) {
                const engine::DebugAction* a = console.FindAction(path);
                if (!a) continue;
                ImGui::PushID(path.c_str());
                if (ImGui::Button(a->name.c_str())) {
                    const engine::DebugCommandResult r = console.Run(path);
                    std::snprintf(_status, sizeof(_status), "%s", r.message.c_str());
                }
                ImGui::PopID();
            }
        }
        if (_status[0]) {
            ImGui::Separator();
            ImGui::TextWrapped("%s", _status);
        }
    }
    // ImGui needs End after each Begin, even when Begin returned false for a collapsed window.
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace app
