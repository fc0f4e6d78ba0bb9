#pragma once
// Shorthands the scene builders lay their screens out with: objects at a world position, labels,
// buttons and panels of the match HUD widgets.
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "game/presentation/HudWidgets.h"

namespace game::hud {

engine::GameObject& At(engine::Scene& scene, const std::string& name, engine::Vector3 pos,
                       engine::GameObject* parent = nullptr);
WorldLabel& Label(engine::Scene& scene, const std::string& name, engine::Vector3 pos, const std::string& text,
                  float size, engine::Color color = engine::Color::white(),
                  engine::TextAlign align = engine::TextAlign::Center, engine::GameObject* parent = nullptr,
                  int order = 200);
WorldButton& Button(engine::Scene& scene, const std::string& name, engine::Vector3 pos,
                    const std::string& text, engine::Vector2 size, engine::GameObject* parent,
                    int order = 320);
// A label / button whose text is the current language's text of `textId` (refreshed when the
// language changes while it shows).
WorldLabel& TextLabel(engine::Scene& scene, const std::string& name, engine::Vector3 pos,
                      const std::string& textId, float size, engine::Color color = engine::Color::white(),
                      engine::TextAlign align = engine::TextAlign::Center,
                      engine::GameObject* parent = nullptr, int order = 200);
WorldButton& TextButton(engine::Scene& scene, const std::string& name, engine::Vector3 pos,
                        const std::string& textId, engine::Vector2 size, engine::GameObject* parent,
                        int order = 320);
// Every label under `root` without a width limit of its own fits in `width` (world units).
void FitLabels(engine::GameObject& root, float width);
// A rounded panel centred at `pos`; `dim` darkens everything behind it.
engine::GameObject& Panel(engine::Scene& scene, const std::string& name, engine::Vector2 size, bool dim,
                          engine::Vector3 pos = {0, 0, 0});

}  // namespace game::hud
