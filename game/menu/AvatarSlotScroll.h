#pragma once
// The slot-machine reel of avatars shown while an online opponent is searched: it rolls until
// the match controller stops it on the opponent's avatar.
#include <vector>

#include "engine/Component.h"
#include "engine/SpriteRenderer.h"

namespace game {

class SlotWindow;
class WorldLabel;

class AvatarSlotScroll : public engine::Component {
  public:
    std::vector<engine::Sprite> avatarList;
    SlotWindow* slotContainer = nullptr;  // the moving rectangle (its strip offset, canvas units)
    SlotWindow* slotImage = nullptr;      // what shows the avatar (the container itself in the scene)
    WorldLabel* entruCoin = nullptr;      // the entry: twice the stake at a city table
    float scrollSpeed = 200;              // canvas units per second
    float stopDuration = 0.5f;            // seconds
    int currentIndex = 0;
    int targetIndex = -1;
    bool isScrolling = false;

    void StartScrollingAnimation();
    void SetStopIndex(int stopIndex);
    void StartFast();
    void StartFast2();
    void StartFast3();

    // The reel has come to rest on `targetIndex` after a stop.
    bool stopped() const { return !isScrolling && stopTime_ < 0 && targetIndex >= 0; }

    void Update() override;

  private:
    void ShowAvatar(int index);
    float height_ = 0;
    float stopTime_ = -1;  // seconds into the stop glide; negative when not stopping
    engine::Vector2 stopFrom_{}, stopTo_{};
};

}  // namespace game
