#pragma once
// Picks the two avatars of an offline match: the second is always a different entry.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

class OfflineAvatar : public engine::Component {
public:
    struct Entry {
        std::string name;
        engine::Color color;
    };
    std::vector<Entry> offlineAvatars{{"Ravi", engine::Color::Rgb(60, 140, 200)},
                                      {"Sara", engine::Color::Rgb(200, 90, 120)},
                                      {"Kasun", engine::Color::Rgb(80, 170, 110)},
                                      {"Dilini", engine::Color::Rgb(170, 110, 200)},
                                      {"Nuwan", engine::Color::Rgb(220, 140, 60)}};
    int firstPlayerIndex = 0;

    // Uniform over the list.
    const Entry& getFirstOfflinePlayer();
    // Uniform over the others; needs at least two entries.
    const Entry& getSecondOfflinePlayer();
};

}  // namespace game
