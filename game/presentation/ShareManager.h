#pragma once
// Hands texts to the system's share sheet and opens the rate page. The desktop has no share
// sheet: the text goes to the clipboard and a short "Copied" notice shows. Every scene has one
// share manager (`insatnce` is the most recently woken).
#include <string>

#include "engine/Component.h"
#include "engine/Sequence.h"

namespace engine {
class GameObject;
}

namespace game {

class ShareManager : public engine::Component {
  public:
    static inline ShareManager* insatnce = nullptr;
    static constexpr float kCopiedSeconds = 1.6f;

    std::string subject = "Subject text";
    std::string body = "Actual text (Link)";  // not sent
    engine::GameObject* copiedNotice = nullptr;

    // The texts the game shares; the directory's share link goes last.
    static std::string PrivateMatchText(const std::string& roomCode);
    static std::string AppShareText();
    static std::string OfflineScoreText();

    void ShareRoomId(const std::string& message) { ShareAndroidText(message); }
    // At the end of this frame, hands `message` to the share sheet with `subject`.
    void ShareAndroidText(const std::string& message);
    // Opens the directory's rate page.
    void RateUs();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Sequence Share(std::string message);
    double hideNoticeAt_ = 0;
};

// The "Copied" notice (hidden), on its own canvas under `parent`.
engine::GameObject& BuildCopiedNotice(engine::GameObject& parent);

}  // namespace game
