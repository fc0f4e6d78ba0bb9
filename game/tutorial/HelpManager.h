#pragma once
// The guided first lesson: a welcome panel (with the language choice), then a hint to slide the
// striker with its handle, then a hint to pull back and release; the first shot that comes to
// rest completes it. Finishing marks the tutorial as done in the store and opens the menu.
#include <vector>

#include "engine/Component.h"
#include "game/striker/StrikerHost.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Rigidbody2D;
}  // namespace engine

namespace game {

class HelpStriker;

class HelpManager : public engine::Component, public StrikerHost {
  public:
    static inline HelpManager* Instance = nullptr;

    bool isDragged = false;  // the handle has been dragged at least once

    // Scene references.
    engine::GameObject* helpPanel = nullptr;
    engine::GameObject* dragText = nullptr;
    engine::GameObject* pullText = nullptr;
    engine::GameObject* dragBubble = nullptr;
    engine::GameObject* dragHelpRight = nullptr;
    engine::GameObject* dragHelpDown = nullptr;
    engine::GameObject* welcomePanel = nullptr;
    engine::GameObject* completionPanel = nullptr;
    engine::ParticleSystem* completionParticles = nullptr;
    engine::GameObject* striker = nullptr;
    engine::GameObject* strikerHandler = nullptr;  // the slider handle
    std::vector<engine::Rigidbody2D*> pieces;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void lanPannelOpen();
    void ContinueTutorial();
    void ShowDragHelp();
    void HideDragHelp();
    void HideDragDown();
    void HelpComplete();
    void PlayGame();
    void PlayerStriked() {}
    // The Back key: closes the language choice when it is up; once the lesson is complete it
    // finishes like the completion button; otherwise it leaves for the menu, the lesson undone.
    void Back();

    bool isComplete() const { return complete_; }

    // StrikerHost: the lesson's striker may be aimed once the handle has been dragged.
    bool IsPlayerTurn() const override;
    bool CanSlideStriker() const override;
    bool IsMatchOver() const override { return complete_; }
    void FinishTurn() override;
    void GoaledColor(const GoaledPuck&) override {}  // pocketing is not part of the lesson
    std::vector<engine::Rigidbody2D*> PieceBodies() const override { return pieces; }

  private:
    bool Running() const;
    HelpStriker* helpStriker() const;
    bool complete_ = false;
};

}  // namespace game
