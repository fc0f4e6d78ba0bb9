#pragma once
// This device's own list of blocked player numbers, kept in the stored "BlockList" (numbers
// joined with ","). The match mirrors the backend's list into it and adds a number it blocks; the
// backend's list stays the one the match checks an opponent against.
#include <string>
#include <vector>

#include "engine/Component.h"

namespace game {

class BlockManager : public engine::Component {
  public:
    std::string joiningPhoneNumber;  // logged at start: blocked or not

    bool IsNumberBlocked(const std::string& phoneNumber) const;
    // Logs " is already in the block list." or " added to block list." after the number. A number
    // that is empty or holds the separator is refused: it would corrupt the stored list.
    void AddToBlockList(const std::string& phoneNumber);
    // The stored list, empty entries dropped.
    std::vector<std::string> GetBlockList() const;
    // Makes the stored list the backend's (numbers that cannot be stored are left out).
    void KeepInStepWith(const std::vector<std::string>& backendList);

    void Start() override;

  private:
    static bool Storable(const std::string& phoneNumber);
    static void Store(const std::vector<std::string>& numbers);
};

}  // namespace game
