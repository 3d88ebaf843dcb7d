// LocalizeTextMaster: loading and checking the rows, and the lookups with their English fallback.
#include "ui/LocalizeTextMaster.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "engine/assets/Resources.h"

namespace Zumbra {

namespace {

constexpr const char* AssetName = "LocalizeTextMaster";

const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

const LocalizeTextMaster::Texts& EmptyTexts() {
    static const LocalizeTextMaster::Texts empty{};
    return empty;
}

// The problem with one row, or empty when it is usable.
std::string RowProblem(const nlohmann::json& row) {
    if (!row.is_object()) return "expected an object with \"key\" and \"texts\"";
    const auto key = row.find("key");
    if (key == row.end() || !key->is_string() || key->get_ref<const std::string&>().empty())
        return "\"key\": expected a text that is not empty";
    const auto texts = row.find("texts");
    if (texts == row.end() || !texts->is_array()) return "\"texts\": expected a list of 8 texts";
    if (texts->size() != LocalizeTextMaster::LanguageCount)
        return "\"texts\": expected 8 texts (en, ja, zh-Hans, zh-Hant, de, fr, ko, ru), not " +
               std::to_string(texts->size());
    for (std::size_t i = 0; i < texts->size(); ++i)
        if (!(*texts)[i].is_string()) return "\"texts\"[" + std::to_string(i) + "]: expected a text";
    if ((*texts)[0].get_ref<const std::string&>().empty()) return "\"texts\"[0]: the English text is empty";
    return {};
}

}  // namespace

int LocalizeTextMaster::Parse(const std::string& assetName, const std::string& text,
                              std::vector<LocalizeTextData>& out) {
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        spdlog::error("Content: {}: not valid JSON", assetName);
        return 1;
    }
    const auto rows = root.is_object() ? root.find("rows") : root.end();
    if (!root.is_object() || rows == root.end() || !rows->is_array()) {
        spdlog::error("Content: {}: expected an object with a list \"rows\"", assetName);
        return 1;
    }
    int problems = 0;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const nlohmann::json& row = (*rows)[i];
        if (std::string problem = RowProblem(row); !problem.empty()) {
            spdlog::error("Content: {}: rows[{}]: {}; the row is skipped", assetName, i, problem);
            ++problems;
            continue;
        }
        LocalizeTextData data;
        data.m_Key = row["key"].get<std::string>();
        for (std::size_t c = 0; c < LanguageCount; ++c)
            data.m_Texts[c] = row["texts"][c].get<std::string>();
        for (std::size_t earlier = 0; earlier < out.size(); ++earlier)
            if (out[earlier].m_Key == data.m_Key) {
                spdlog::warn("Content: {}: rows[{}]: the key \"{}\" is already used; the first row wins",
                             assetName, i, data.m_Key);
                break;
            }
        out.push_back(std::move(data));
    }
    return problems;
}

LocalizeTextMaster& LocalizeTextMaster::Instance() {
    if (!S().instance) {
        S().instance = std::make_unique<LocalizeTextMaster>();
        if (auto text = Engine::Resources::LoadText(AssetName)) Parse(AssetName, *text, S().instance->m_Data);
    }
    return *S().instance;
}

void LocalizeTextMaster::Set(std::vector<LocalizeTextData> rows) {
    Instance().m_Data = std::move(rows);
}

const LocalizeTextMaster::LocalizeTextData* LocalizeTextMaster::Find(std::string_view pKey) const {
    for (const LocalizeTextData& row : m_Data)
        if (row.m_Key == pKey) return &row;
    return nullptr;
}

void LocalizeTextMaster::ReportMissing(std::string_view pKey) {
    for (const std::string& reported : m_Missing)
        if (reported == pKey) return;
    m_Missing.emplace_back(pKey);
    spdlog::warn("Content: {}: no row has the key \"{}\"; the text is left empty", AssetName, pKey);
}

bool LocalizeTextMaster::Has(std::string_view pKey) {
    return Instance().Find(pKey) != nullptr;
}

const std::string& LocalizeTextMaster::Get(std::string_view pKey) {
    LocalizeTextMaster& self = Instance();
    if (self.m_Lang.empty())
        self.m_Lang = Engine::Runtime::Exists() ? Engine::Application::Current().SystemLanguage() : "en";
    return Get(pKey, self.m_Lang);
}

const std::string& LocalizeTextMaster::Get(std::string_view pKey, std::string_view pLang) {
    LocalizeTextMaster& self = Instance();
    const LocalizeTextData* row = self.Find(pKey);
    if (!row) {
        self.ReportMissing(pKey);
        return EmptyText();
    }
    for (std::size_t i = 0; i < LanguageCount; ++i)
        if (LanguageTable[i] == pLang) return row->m_Texts[i].empty() ? row->m_Texts[0] : row->m_Texts[i];
    return row->m_Texts[0];
}

const LocalizeTextMaster::Texts& LocalizeTextMaster::GetAllByKey(std::string_view pKey) {
    const LocalizeTextData* row = Instance().Find(pKey);
    return row ? row->m_Texts : EmptyTexts();
}

}  // namespace Zumbra
