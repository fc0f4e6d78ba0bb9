#include "protocol/CustomTypes.h"

namespace carrom::protocol {

bool CustomTypes::CodeFree(std::uint8_t code, std::type_index type) const {
    // MessagePack extension codes 0..127 are application codes; the built-in ones stay reserved.
    if (code > 127 || code == kExtVector2 || code == kExtVector3 || code == kExtQuaternion) return false;
    auto it = byCode_.find(code);
    if (it == byCode_.end()) return true;
    auto t = byType_.find(type);
    return t != byType_.end() && t->second == code;
}

}  // namespace carrom::protocol
