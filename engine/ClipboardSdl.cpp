/*
 * Writes go to a process-wide string and, while SDL video is up, to the system clipboard too;
 * reads fall back to the string when the system has no text.
 */
#include <SDL.h>

#include "engine/Clipboard.h"

namespace engine {
namespace {
std::string& Memory() {
    static std::string text;
    return text;
}
}  // namespace

void Clipboard::SetText(const std::string& utf8) {
    Memory() = utf8;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(utf8.c_str());
}

std::string Clipboard::GetText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        SDL_free(text);
        return out;
    }
    return Memory();
}

}  // namespace engine
