// Font files through fontconfig, as the desktop has them.
#include "engine/FontLookup.h"

#include <fontconfig/fontconfig.h>

namespace engine::text {

std::string LookupFontFile(const std::string& family, const std::string& lang, bool bold) {
    if (!FcInit()) return "";
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!lang.empty()) {
        FcLangSet* ls = FcLangSetCreate();
        FcLangSetAdd(ls, reinterpret_cast<const FcChar8*>(lang.c_str()));
        FcPatternAddLangSet(pat, FC_LANG, ls);
        FcLangSetDestroy(ls);
    }
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);

    // A font "matches" only when it really covers the language: fontconfig's best match for a
    // family can be a font without the script, so walk the sorted list for the first that has it.
    auto covers = [&](FcPattern* font) {
        if (lang.empty()) return true;
        FcLangSet* ls = nullptr;
        if (FcPatternGetLangSet(font, FC_LANG, 0, &ls) != FcResultMatch || !ls) return false;
        return FcLangSetHasLang(ls, reinterpret_cast<const FcChar8*>(lang.c_str())) != FcLangDifferentLang;
    };
    std::string path;
    FcResult result;
    FcFontSet* set = FcFontSort(nullptr, pat, FcFalse, nullptr, &result);
    if (set) {
        for (int i = 0; i < set->nfont && path.empty(); ++i) {
            FcPattern* font = set->fonts[i];
            FcChar8* file = nullptr;
            if (!covers(font) || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
            std::string f = reinterpret_cast<const char*>(file);
            // SDL_ttf opens TrueType/OpenType files; skip bitmap and Type 1 formats.
            if (f.ends_with(".ttf") || f.ends_with(".otf") || f.ends_with(".ttc")) path = f;
        }
        FcFontSetDestroy(set);
    }
    FcPatternDestroy(pat);
    return path;
}

}  // namespace engine::text
