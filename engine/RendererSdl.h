#pragma once
// Renderer on SDL_Renderer. Two targets:
//   - CreateForWindow: the window's renderer (accelerated when available, else software). The
//     frame is drawn into an offscreen target texture and copied to the window, so SavePng can
//     read the last finished frame at any time.
//   - CreateOffscreen: a software renderer on an in-memory surface (headless screenshots; no
//     video device needed).
#include <memory>
#include <string>

#include "engine/Renderer.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class RendererSdl : public Renderer {
  public:
    static std::unique_ptr<RendererSdl> CreateOffscreen(int width, int height);
    // frameTexture false: draw straight to the window (the browser: no full-screen copy and target
    // switch each frame); SavePng then reads the window's last frame.
    static std::unique_ptr<RendererSdl> CreateForWindow(SDL_Window* window, bool vsync, bool frameTexture = true);
    ~RendererSdl() override;

    void BeginFrame(Color clear) override;
    void EndFrame() override;
    bool SavePng(const std::string& path) override;
    int width() const override;
    int height() const override;
    TexturePtr CreateTexture(const Image& image) override;
    void SubmitTriangles(const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                         const Texture* texture) override;
    // Copies the finished frame to the window (window target only).
    void Present();
    // Reads the last finished frame (RGBA); empty on failure.
    Image ReadFrame();
    const char* backendName() const;

  protected:
    void ApplyClip(const Rect* pixelsTopLeft) override;
    TexturePtr BeginTarget(int w, int h, Color clear) override;
    void EndTarget() override;

  private:
    RendererSdl() = default;
    void EnsureFrameTexture();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;       // offscreen target
    SDL_Texture* frameTexture_ = nullptr;  // window target: the frame is drawn here
    bool useFrameTexture_ = true;
    int frameW_ = 0, frameH_ = 0;
    SDL_Texture* currentTarget_ = nullptr;
    int targetW_ = 0, targetH_ = 0;  // while drawing into a cached texture
    bool inTarget_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // read by textures that outlive us
};

}  // namespace engine
