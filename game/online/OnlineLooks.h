#pragma once
// How the online match draws players and rewards: avatar colours by avatar index, names, the piece
// colour swatch beside a score, the streak banner's titles and the six emoji faces.
#include <string>

#include "engine/Component.h"
#include "game/core/PuckColor.h"
#include "game/menu/City.h"

namespace engine {
class GameObject;
}

namespace game {

class AvatarBadge;

struct OnlineLooks {
    static constexpr int kAvatarCount = 12;
    static void ApplyAvatar(AvatarBadge* badge, int avatarIndex, const std::string& name);
    // The name as shown: "Guest" when none is stored; never longer than 16 characters.
    static std::string DisplayName(const std::string& name);
    static void ApplyPieceSwatch(engine::GameObject* swatch, PuckColor::Color color);
    // Title of streak picture `index` ("Cool!", "Unstoppable!", ...) in the game's language.
    static std::string StreakTitle(int index);
    // A piece colour and a city table as the game's language names them ("WHITE", "COLOMBO").
    static std::string ColourName(PuckColor::Color color);
    static std::string CityTitle(City city);
};

// One of the six emoji faces, popping up at its anchor.
class EmojiFace : public engine::Component {
  public:
    int index = 0;
    float radius = 0.34f;
    int order = 360;

    void Update() override;
    bool IsDrawable() const override { return true; }
    int sortingOrder() const override { return order; }
    void Draw(engine::Renderer& r) override;

  private:
    float t_ = 0;
};

}  // namespace game
