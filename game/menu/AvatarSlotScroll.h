#pragma once
// The slot-machine reel of avatars shown while an online opponent is searched: it rolls until
// the match controller stops it on the opponent's avatar.
#include <vector>

#include "engine/Component.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class AvatarSlotScroll : public engine::Component {
  public:
    std::vector<engine::Sprite> avatarList;
    engine::ui::RectTransform* slotContainer = nullptr;
    engine::ui::Image* slotImage = nullptr;
    engine::ui::Text* entruCoin = nullptr;
    float scrollSpeed = 200;   // canvas units per second
    float stopDuration = 0.5f;  // seconds
    int currentIndex = 0;
    int targetIndex = -1;
    bool isScrolling = false;

    void StartScrollingAnimation();
    void SetStopIndex(int stopIndex);
    void StartFast();
    void StartFast2();
    void StartFast3();

    void Update() override;

  private:
    void ShowAvatar(int index);
    float height_ = 0;
    float stopTime_ = -1;  // seconds into the stop glide; negative when not stopping
    engine::Vector2 stopFrom_{}, stopTo_{};
};

}  // namespace game
