/*
 * Looks up the card game's texts by passing ids straight to LocalizationManager, and lists the ids
 * used from code.
 */
#include "game/cardgame/CardTexts.h"

#include "game/text/LocalizationManager.h"

namespace game::cardtext {

std::array<std::string_view, 21> CodeIds() {
    // The list is kept by hand: 13 single ids and two sets of four make the 21 of the return type.
    // An id added to the header needs a line here and a larger size.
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

std::string Get(std::string_view id) { return LocalizationManager::Text(id); }

std::string Format(std::string_view id, const std::string& value) { return LocalizationManager::Format(id, value); }

}  // namespace game::cardtext
