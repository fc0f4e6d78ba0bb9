#include "game/cardgame/CardTexts.h"

#include "game/text/LocalizationManager.h"

namespace game::cardtext {

std::array<std::string_view, 21> CodeIds() {
    return {kNotAllDealt,
            kChooseCardFirst,
            kQuitGame,
            kQuitTutorial,
            kQuit,
            kExit,
            kYou,
            kGuest,
            kCardsCount,
            kWon,
            kLost,
            kCoinsAmount,
            kXpAmount,
            kChooseSuitColoured[0],
            kChooseSuitColoured[1],
            kChooseSuitColoured[2],
            kChooseSuitColoured[3],
            kChooseSuitPlain[0],
            kChooseSuitPlain[1],
            kChooseSuitPlain[2],
            kChooseSuitPlain[3]};
}

std::string Get(std::string_view id) {
    if (LocalizationManager* manager = LocalizationManager::Instance) return manager->GetLocalizedText(id);
    return "[Missing ID: " + std::string(id) + "]";
}

std::string Format(std::string_view id, const std::string& value) {
    std::string text = Get(id);
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

}  // namespace game::cardtext
