/*
 * Turns a city into its upper-case name through a switch; a value without a case comes back as its
 * number in decimal digits.
 */
#include "game/online/CityNames.h"

namespace game {

std::string CityNames::Name(City city) {
    switch (city) {
        case City::COLOMBO:
            return "COLOMBO";
        case City::DAMBULLA:
            return "DAMBULLA";
        case City::GALLE:
            return "GALLE";
        case City::JAFFNA:
            return "JAFFNA";
        case City::KANDY:
            return "KANDY";
        case City::ELLA:
            return "ELLA";
    }
    return std::to_string(static_cast<int>(city));
}

}  // namespace game
