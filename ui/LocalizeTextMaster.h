// LocalizeTextMaster: the game's text table: one row per text key, one column per supported
// language, read from the built-in resource "LocalizeTextMaster" (content/LocalizeTextMaster.json)
// on first use and kept for the whole process. The language in use is the device's, fixed by the
// first Get(key); a missing or empty text falls back to English. Not a translator and not a font
// chooser. Static facade over one loaded asset; main thread only.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Globals.h"

namespace Zumbra {

class LocalizeTextMaster {
public:
    static constexpr std::size_t LanguageCount = 8;
    using Texts = std::array<std::string, LanguageCount>;

    // The column order of every row, as language codes of Engine::Application::SystemLanguage:
    // English, Japanese, Chinese (Simplified), Chinese (Traditional), German, French, Korean, Russian.
    // Plain "zh" (a Chinese locale that names no script or region) is not a column.
    static constexpr std::array<std::string_view, LanguageCount> LanguageTable{
        "en", "ja", "zh-Hans", "zh-Hant", "de", "fr", "ko", "ru"};

    // One row: the key and its texts, one per column of LanguageTable; English is never empty.
    struct LocalizeTextData {
        std::string m_Key;
        Texts m_Texts;
    };

    // The loaded asset: read from the resources on first use, then cached.
    static LocalizeTextMaster& Instance();

    // Whether a row has exactly this key (case-sensitive).
    static bool Has(std::string_view pKey);
    // The text of the key in the language in use; "" for a missing key (logged once per key). The
    // first call fixes the language from the device. The reference stays valid until the table is replaced
    // (Set).
    static const std::string& Get(std::string_view pKey);
    // The text of the key in `pLang` (a code of LanguageTable): an empty text, or a language
    // outside the table, gives the English text; a missing key gives "".
    static const std::string& Get(std::string_view pKey, std::string_view pLang);
    // The first row's texts for the key, or 8 empty texts for a missing key.
    static const Texts& GetAllByKey(std::string_view pKey);

    // Reads the rows of a table file. A row that is malformed (not 8 texts, an empty key or an
    // empty English text) is logged with the asset name and its index, and skipped; a file that is
    // not a table is logged and gives no rows. Returns the number of problems.
    static int Parse(const std::string& assetName, const std::string& text,
                     std::vector<LocalizeTextData>& out);
    // Replaces the loaded table (tools, tests); the language in use is kept.
    static void Set(std::vector<LocalizeTextData> rows);

    // The language in use: empty ("unknown") until the first Get(key).
    const std::string& Language() const { return m_Lang; }
    const std::vector<LocalizeTextData>& Rows() const { return m_Data; }

private:
    const LocalizeTextData* Find(std::string_view pKey) const;
    // One log line per missing key, the first time it is asked for.
    void ReportMissing(std::string_view pKey);

    std::vector<LocalizeTextData> m_Data;
    std::string m_Lang;
    std::vector<std::string> m_Missing;  // keys already reported missing
    // What lives for one run: in the Runtime's globals, fresh in each Runtime.
    struct State {
        std::unique_ptr<LocalizeTextMaster> instance;
    };
    static State& S() { return Engine::Globals::Of<State>(); }
};

}  // namespace Zumbra
