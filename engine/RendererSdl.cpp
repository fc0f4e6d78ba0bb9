/*
 * Draws coloured and textured triangles with SDL's 2D renderer, either for a window or into a
 * surface in memory. A frame runs BeginFrame, then SubmitTriangles calls, then EndFrame and, for a
 * window, Present; BeginFrame comes first because it picks the render target and clears it.
 * BeginTarget and EndTarget send the drawing in between to a separate texture and then restore the
 * earlier target. Textures share a flag with the renderer that made them, and that flag decides
 * whether they may still be drawn or destroyed.
 */
#include "engine/RendererSdl.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>

#include "engine/Log.h"

namespace engine {

namespace {

// Textures made by a renderer die with it; `alive` tells late owners not to touch them.
class TextureSdl : public Texture {
  public:
    TextureSdl(SDL_Texture* t, int w, int h, std::shared_ptr<bool> alive)
        : Texture(w, h), texture(t), alive_(std::move(alive)) {}
    // SDL_DestroyRenderer already frees the textures of its renderer, so destroying one after that
    // would be a double free; the shared flag prevents it.
    ~TextureSdl() override {
        if (*alive_ && texture) SDL_DestroyTexture(texture);
    }
    SDL_Texture* texture;
    // Compares the pointers, not the two bool values: a renderer has its own flag object, so a
    // texture from another live renderer fails here too.
    bool BelongsTo(const std::shared_ptr<bool>& alive) const { return alive_ == alive && *alive_; }

  private:
    std::shared_ptr<bool> alive_;
};

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::unique_ptr<RendererSdl> RendererSdl::CreateOffscreen(int width, int height) {
    // The constructor is private, so std::make_unique cannot reach it. On an early return the
    // destructor releases whatever was created so far.
    std::unique_ptr<RendererSdl> r(new RendererSdl());
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!r->surface_) {
        Log::Error(std::string("renderer: cannot create an offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->renderer_) {
        Log::Error(std::string("renderer: cannot create the software renderer: ") + SDL_GetError());
        return nullptr;
    }
    r->frameW_ = width;
    r->frameH_ = height;
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    return r;
}

std::unique_ptr<RendererSdl> RendererSdl::CreateForWindow(SDL_Window* window, bool vsync) {
    std::unique_ptr<RendererSdl> r(new RendererSdl());
    // The window is borrowed: the destructor does not destroy it. It must be set before
    // EnsureFrameTexture, which does nothing without a window.
    r->window_ = window;
    Uint32 flags =
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    r->renderer_ = SDL_CreateRenderer(window, -1, flags);
    if (!r->renderer_) {
        Log::Warning(std::string("renderer: no accelerated renderer (") + SDL_GetError() +
                     "), using software");
        r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!r->renderer_) {
        Log::Error(std::string("renderer: cannot create a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    r->EnsureFrameTexture();
    return r;
}

// The flag goes down first, so textures released later leave SDL alone. The surface is freed after
// the renderer, which draws into its pixels.
RendererSdl::~RendererSdl() {
    *alive_ = false;
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

const char* RendererSdl::backendName() const {
    SDL_RendererInfo info;
    // The name points to SDL's own string, not into the local struct, so it stays valid after the
    // return.
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) return info.name;
    return "none";
}

// Makes the frame texture match the window's output size in pixels. It runs at every BeginFrame,
// so a resized window gets a new texture before anything is drawn, and a failed creation is tried
// again at the next frame.
void RendererSdl::EnsureFrameTexture() {
    if (!window_) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (frameTexture_ && w == frameW_ && h == frameH_) return;
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
    frameTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    // The size is stored even when the texture could not be made, because width, height and
    // ReadFrame also need it when drawing goes straight to the window.
    frameW_ = w;
    frameH_ = h;
    if (!frameTexture_)
        Log::Warning(std::string("renderer: no frame texture, drawing straight to the window: ") +
                     SDL_GetError());
}

// Between BeginTarget and EndTarget the size is that of the target texture, so code that lays out
// by width and height fits the surface it is really drawing on.
int RendererSdl::width() const {
    return inTarget_ ? targetW_ : frameW_;
}
int RendererSdl::height() const {
    return inTarget_ ? targetH_ : frameH_;
}

void RendererSdl::BeginFrame(Color clear) {
    EnsureFrameTexture();
    // A null frame texture selects the renderer's default target: the surface when offscreen, or
    // the window itself when the texture could not be created.
    SDL_SetRenderTarget(renderer_, frameTexture_);
    ResetFrameState();
    // Alpha is forced to 255 whatever the clear colour holds, so the frame starts opaque and
    // Present's copy covers the window completely.
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 255);
    SDL_RenderClear(renderer_);
}

void RendererSdl::EndFrame() {
    ApplyClip(nullptr);
    TrimCaches();
    // SDL may batch draw commands; the flush makes them reach the surface's pixels. With a window,
    // Present does that part.
    if (!window_) SDL_RenderFlush(renderer_);
}

void RendererSdl::Present() {
    if (!window_) return;
    if (frameTexture_) {
        // The frame texture cannot be both target and source, so the target goes back to the
        // window before the copy. The next BeginFrame selects the texture again.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frameTexture_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
}

Image RendererSdl::ReadFrame() {
    Image img;
    img.width = frameW_;
    img.height = frameH_;
    // The cast comes before the multiplication so the product is computed in size_t. A 1920 by
    // 1080 frame takes 1920 * 1080 * 4 = 8294400 bytes, in rows of 7680.
    img.rgba.resize(static_cast<size_t>(frameW_) * frameH_ * 4);
    if (surface_) {
        SDL_RenderFlush(renderer_);
        // The surface is ARGB8888 with its own row pitch; the result is tightly packed with bytes
        // in the order R, G, B, A.
        if (SDL_ConvertPixels(frameW_, frameH_, surface_->format->format, surface_->pixels, surface_->pitch,
                              SDL_PIXELFORMAT_RGBA32, img.rgba.data(), frameW_ * 4) != 0)
            return {};
        return img;
    }
    // Reading works on the current target, so the frame texture is selected for the read and the
    // caller's target is restored afterwards, also when the read failed.
    SDL_Texture* saved = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frameTexture_);
    int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), frameW_ * 4);
    SDL_SetRenderTarget(renderer_, saved);
    if (rc != 0) {
        Log::Error(std::string("renderer: cannot read the frame: ") + SDL_GetError());
        return {};
    }
    return img;
}

bool RendererSdl::SavePng(const std::string& path) {
    Image img = ReadFrame();
    if (img.empty()) {
        Log::Error("screenshot: nothing to save to " + path);
        return false;
    }
    // The surface borrows the pixels of img without copying them, so img has to outlive it.
    // SDL_FreeSurface leaves such pixels alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.rgba.data(), img.width, img.height, 32,
                                                        img.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error(std::string("screenshot: ") + SDL_GetError());
        return false;
    }
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        Log::Error("screenshot: cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

TexturePtr RendererSdl::CreateTexture(const Image& image) {
    if (image.empty()) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       image.width, image.height);
    if (!t) {
        Log::Error(std::string("renderer: cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    // The pitch is the length of a row in bytes: the image is tightly packed, four bytes to a
    // pixel.
    SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return std::make_shared<TextureSdl>(t, image.width, image.height, alive_);
}

TexturePtr RendererSdl::BeginTarget(int w, int h, Color clear) {
    // Only one earlier target can be remembered, so a nested call is refused with null. A caller
    // that got null has no target to end.
    if (inTarget_ || w <= 0 || h <= 0) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) {
        Log::Error(std::string("renderer: cannot create a target texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    currentTarget_ = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, t);
    // Unlike BeginFrame, this keeps the clear colour's alpha, so a texture can start out
    // transparent and be blended over the frame later.
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(renderer_);
    inTarget_ = true;
    targetW_ = w;
    targetH_ = h;
    // The returned pointer owns the texture that is now the render target, so it should be held at
    // least until EndTarget.
    return std::make_shared<TextureSdl>(t, w, h, alive_);
}

void RendererSdl::EndTarget() {
    if (!inTarget_) return;
    SDL_SetRenderTarget(renderer_, currentTarget_);
    inTarget_ = false;
}

void RendererSdl::ApplyClip(const Rect* r) {
    if (!r) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect rect{static_cast<int>(std::floor(r->x)), static_cast<int>(std::floor(r->y)),
                  static_cast<int>(std::ceil(r->width)), static_cast<int>(std::ceil(r->height))};
    // A zero or negative size is replaced by one pixel outside the target, so everything drawn
    // under such a clip is cut away.
    if (rect.w <= 0 || rect.h <= 0) rect = {-10, -10, 1, 1};  // nothing visible
    SDL_RenderSetClipRect(renderer_, &rect);
}

// Converts the vertices to SDL's layout and draws them in one call. Indices are taken in threes,
// one triangle each; a null texture gives plain vertex colours, otherwise the colours tint the
// texture.
void RendererSdl::SubmitTriangles(const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                                  const Texture* texture) {
    if (vertices.empty() || indices.empty()) return;
    std::vector<SDL_Vertex> v(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& s = vertices[i];
        v[i].position = {s.position.x, s.position.y};
        v[i].color = {ToByte(s.color.r), ToByte(s.color.g), ToByte(s.color.b), ToByte(s.color.a)};
        v[i].tex_coord = {s.uv.x, s.uv.y};
    }
    SDL_Texture* t = nullptr;
    if (texture) {
        // A texture this renderer did not make (a picture kept while nothing drew, or one from an
        // earlier renderer) is not drawn: handing it to SDL would read someone else's memory.
        const auto* own = dynamic_cast<const TextureSdl*>(texture);
        if (!own || !own->BelongsTo(alive_)) return;
        t = own->texture;
    }
    SDL_RenderGeometry(renderer_, t, v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

}  // namespace engine
