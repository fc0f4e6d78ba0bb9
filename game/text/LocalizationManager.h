#pragma once
// The process-wide text table of the current language ("en" English, the default, or "si"
// Sinhala; any other code reads the English file and uses the English fonts but is reported as
// it is). Labels carry a text id (see TextLocalizer.h) and the manager fills them.
//
// The table comes from the text resource "LocalizationEnglish" or "LocalizationSinhala"
// (assets/<name>.txt): one entry per line, "id - text". Each line is cut at every "-": the first
// piece trimmed is the id, the second trimmed is the text, later pieces are dropped (a text
// cannot hold "-"). Blank lines and lines without "-" are skipped; CR before LF is trimmed away;
// ids are case-sensitive and a later line with the same id wins.
#include <map>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class LocalizationManager : public engine::Component {
  public:
    using Table = std::map<std::string, std::string, std::less<>>;

    static inline LocalizationManager* Instance = nullptr;

    static constexpr const char* kLanguageKey = "Language";
    static constexpr const char* kEnglishResource = "LocalizationEnglish";
    static constexpr const char* kSinhalaResource = "LocalizationSinhala";

    Table localizedTexts;
    std::string currentLanguage = "en";
    // Font families given to labels: rich-text labels and plain (legacy) labels.
    std::string sinhalaFont;
    std::string englishFont;
    std::string sinhalaFontOld;
    std::string englishFontOld;
    engine::GameObject* LanguePannel = nullptr;  // the language choice panel (set by the scene)

    LocalizationManager();

    // The text of `id`, or "[Missing ID: <id>]".
    std::string GetLocalizedText(std::string_view id) const;
    // The running manager's text of `id` ("[Missing ID: <id>]" when there is none or no manager):
    // for texts that code puts on a label.
    static std::string Text(std::string_view id);
    // Text(id), or `english` while no manager runs or the table lacks the id: for code whose
    // English wording must hold even without the language files (tools, bare tests).
    static std::string TextOr(std::string_view id, std::string_view english);
    // `text` with every "{0}" replaced by `value`.
    static std::string Fill(std::string text, const std::string& value);
    // Text(id) with every "{0}" replaced by `value`.
    static std::string Format(std::string_view id, const std::string& value) { return Fill(Text(id), value); }
    // Makes `language` current, stores and flushes it, reloads the table and refreshes every
    // active TextLocalizer, then every active TextLocalizerold.
    void SetLanguage(const std::string& language);
    // Re-reads the stored language, reloads and refreshes the active rich-text labels only.
    void loadLangue();
    void LoadLanguageFiles(const std::string& language);
    const std::string& GetFontForCurrentLanguage() const;
    const std::string& GetFontForCurrentLanguageOld() const;
    const std::string& GetCurrentLanguage() const { return currentLanguage; }
    void LanguePannelOn();

    // Refreshes the active labels of the current scene (and of persistent objects).
    static void RefreshActiveLabels();
    static void RefreshActiveLegacyLabels();

    // Resource name for a language code.
    static const char* ResourceFor(std::string_view language);
    // Adds the entries of one localization file to `table`.
    static void ParseInto(std::string_view fileText, Table& table);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
