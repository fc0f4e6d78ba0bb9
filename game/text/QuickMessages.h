#pragma once
// The chat's fixed quick messages. Like the foul banners they are written in the legacy FM
// Sinhala encoding: a label or bubble that shows one sets its font family to
// engine::text::kLegacyFmFamily, and the text is drawn as the Unicode Sinhala it encodes. The
// message itself travels between players in the FM form, as older clients expect.
#include <string_view>
#include <vector>

namespace game {

const std::vector<std::string_view>& QuickMessages();

}  // namespace game
