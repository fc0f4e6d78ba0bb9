#pragma once
// The players' avatar pictures, drawn by code: a face on a coloured disc, each with its own skin
// tone, hair and extras. Index order is the avatar index stored in the profile and sent to the
// backend and opponents.
#include <vector>

#include "engine/SpriteRenderer.h"

namespace game {

int AvatarCount();
// The picture of an avatar index (wraps around), one unit across.
engine::Sprite AvatarPicture(int index);
std::vector<engine::Sprite> AvatarPictures();
// The computer opponent's picture: a friendly robot on a disc, one unit across.
engine::Sprite ComputerPicture();
// An avatar for a second player on the same device: one that is not `ownIndex`, from `hint`.
int OtherAvatar(int ownIndex, int hint);

}  // namespace game
