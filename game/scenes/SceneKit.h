#pragma once
// Pieces every scene builder uses: the persistent services, sound sources, HUD blocks.
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"

namespace game {

class OfflineGameManager;

// Creates the process-wide services (match settings, audio, endpoint directory, result upload,
// text table and language panel, connectivity watch) when this is the first scene, pays a prize
// left owed by the last run, and creates the scene's own share manager.
void EnsureServices(engine::Scene& scene);
// An audio source on `object` playing the named sound of the sound table.
void AddSound(engine::GameObject& object, std::string_view soundName);
// The striker the player has equipped: the stored "striker" (0 when absent).
int EquippedStrikerIndex();
// The picture of striker `index`: the match settings' striker list when the scene filled it
// (index 0 past its end), else the built-in looks.
engine::Sprite StrikerPicture(int index);
// The offline match's timers, names, scores, banners and panels.
// The match screen of an offline game; against the computer player 2's card faces the player,
// in Pass & Play it faces player 2 across the device.
void BuildOfflineHud(engine::Scene& scene, OfflineGameManager& gm, bool vsComputer);

}  // namespace game
