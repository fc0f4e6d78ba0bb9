/*
 * Holds the texts of one language at a time and serves them by id. A language code picks a text
 * resource, ParseInto turns that into the table, and the lookups read the table. The code itself
 * is kept in PlayerPrefs, so Awake and loadLangue pick up the last choice. Static helpers go
 * through Instance and still return a usable string when no manager is running. Refreshing comes
 * after loading, since labels would otherwise be updated from the previous table.
 */
#include "game/text/LocalizationManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/core/PersistentInstance.h"
#include "game/text/TextLocalizer.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using engine::Log;

namespace {

// The result is a view into the caller's text and lives only as long as that does; text of nothing
// but white space gives an empty view.
std::string_view Trim(std::string_view s) {
    auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

LocalizationManager::LocalizationManager()
    : sinhalaFont(engine::text::kSinhalaFamily),
      englishFont(engine::text::kLatinFamily),
      sinhalaFontOld(engine::text::kSinhalaFamily),
      englishFontOld(engine::text::kLatinFamily) {}

const char* LocalizationManager::ResourceFor(std::string_view language) {
    return language == "si" ? kSinhalaResource : kEnglishResource;
}

void LocalizationManager::ParseInto(std::string_view text, Table& table) {
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline. Without this check, end + 1 would wrap to 0 and the
        // loop would read the same text forever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (Trim(line).empty()) continue;
        size_t first = line.find('-');
        if (first == std::string_view::npos) continue;
        size_t second = line.find('-', first + 1);
        std::string_view id = Trim(line.substr(0, first));
        // For "a - b - c" the dashes are at 2 and 6, so 3 characters are taken from position 3 and
        // trimmed to "b".
        std::string_view value = Trim(line.substr(
            first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1));
        table.insert_or_assign(std::string(id), std::string(value));
    }
}

std::string LocalizationManager::GetLocalizedText(std::string_view id) const {
    // The table's std::less<> comparator lets find take the string_view without building a string
    // first.
    if (auto it = localizedTexts.find(id); it != localizedTexts.end()) return it->second;
    return "[Missing ID: " + std::string(id) + "]";
}

std::string LocalizationManager::Text(std::string_view id) {
    if (Instance) return Instance->GetLocalizedText(id);
    return "[Missing ID: " + std::string(id) + "]";
}

std::string LocalizationManager::TextOr(std::string_view id, std::string_view english) {
    if (Instance)
        if (auto it = Instance->localizedTexts.find(id); it != Instance->localizedTexts.end()) return it->second;
    // Reached only when the id is absent: an entry with empty text, from a line such as "id -",
    // counts as found and returns "".
    return std::string(english);
}

std::string LocalizationManager::Fill(std::string text, const std::string& value) {
    // The search resumes after the inserted value, so a value that itself contains "{0}" cannot
    // loop forever. With "Hi {0}!" and "Bo", the match is at 3 and the next search starts at 5.
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

void LocalizationManager::LoadLanguageFiles(const std::string& language) {
    // Cleared before the load, so a missing resource leaves an empty table and lookups give their
    // fallback, not the previous language's text.
    localizedTexts.clear();
    const char* resource = ResourceFor(language);
    auto text = engine::Resources::LoadText(resource);
    if (!text) {
        Log::Error(std::string("Localization file ") + resource + " not found!");
        return;
    }
    ParseInto(*text, localizedTexts);
}

void LocalizationManager::SetLanguage(const std::string& language) {
    currentLanguage = language;
    platform::PlayerPrefs::SetString(kLanguageKey, language);
    platform::PlayerPrefs::Save();
    LoadLanguageFiles(language);
    // By now both currentLanguage and the table are new, so a label asking for its text or font
    // gets a matching pair.
    RefreshActiveLabels();
    RefreshActiveLegacyLabels();
}

void LocalizationManager::loadLangue() {
    currentLanguage = platform::PlayerPrefs::GetString(kLanguageKey, "en");
    LoadLanguageFiles(currentLanguage);
    RefreshActiveLabels();
}

const std::string& LocalizationManager::GetFontForCurrentLanguage() const {
    return currentLanguage == "si" ? sinhalaFont : englishFont;
}

const std::string& LocalizationManager::GetFontForCurrentLanguageOld() const {
    return currentLanguage == "si" ? sinhalaFontOld : englishFontOld;
}

void LocalizationManager::LanguePannelOn() {
    if (LanguePannel) LanguePannel->SetActive(true);
}

void LocalizationManager::RefreshActiveLabels() {
    // The language can be set before a scene exists; there are then no labels to refresh.
    if (!engine::Scene::HasCurrent()) return;
    // Inactive or disabled labels are skipped here and keep what they show until something else
    // updates them.
    for (TextLocalizer* label : engine::Scene::Current().FindObjectsOfType<TextLocalizer>())
        if (label->isActiveAndEnabled()) label->UpdateText();
}

void LocalizationManager::RefreshActiveLegacyLabels() {
    if (!engine::Scene::HasCurrent()) return;
    for (TextLocalizerold* label : engine::Scene::Current().FindObjectsOfType<TextLocalizerold>())
        if (label->isActiveAndEnabled()) label->UpdateText();
}

void LocalizationManager::Awake() {
    // A copy that fails to claim the instance stops here and loads nothing.
    if (!ClaimPersistentInstance(Instance, *this, "LocalizationManager")) return;
    // Labels that wake after this find the table ready.
    currentLanguage = platform::PlayerPrefs::GetString(kLanguageKey, "en");
    LoadLanguageFiles(currentLanguage);
}

void LocalizationManager::OnDestroy() {
    ReleasePersistentInstance(Instance, *this);
}

}  // namespace game
