// SaveCommand: the keys, their types and the three actions.
#include "app/SaveCommand.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/Program.h"
#include "core/SaveData.h"
#include "core/save/CryptoUtil.h"
#include "core/save/DataSerializer.h"
#include "core/save/SaveFile.h"

namespace Swarm::App {

using Zumbra::SaveData;
using Zumbra::SaveType;
using Zumbra::SaveValue;
using Zumbra::Skin::ENUM_SKIN;

namespace {

// One key the command knows. `text` is the name typed on the command line and shown in the JSON,
// and `type` picks the parser. `set` reads the value as that type without checking, so it must be
// given only what Parse returned for the same `type`.
struct Key {
    std::string_view text;
    SaveType type;
    // Writes a parsed value through SaveData's rules.
    std::function<void(const SaveValue&)> set;
};

// Built on the first call and kept. In each entry the SaveType and the type named in As must
// agree, or `set` would dereference an empty result. The order here is the order in which `show`
// prints the keys and in which the unknown-key message lists them. A key that is not in this table
// can be neither shown nor set, though `reset` still deletes its file.
const std::vector<Key>& Keys() {
    static const std::vector<Key> keys = {
        {SaveData::LevelKey, SaveType::Int32, [](const SaveValue& v) { SaveData::SetLevel(*v.As<std::int32_t>()); }},
        {SaveData::CoinKey, SaveType::Int32, [](const SaveValue& v) { SaveData::SetCoin(*v.As<std::int32_t>()); }},
        {SaveData::StartUnitLevelKey, SaveType::Int32,
         [](const SaveValue& v) { SaveData::SetStartUnitLevel(*v.As<std::int32_t>()); }},
        {SaveData::EarningLevelKey, SaveType::Int32,
         [](const SaveValue& v) { SaveData::SetEarningLevel(*v.As<std::int32_t>()); }},
        {SaveData::HaveSkinKey, SaveType::Int32, [](const SaveValue& v) { SaveData::SetHaveSkin(*v.As<std::int32_t>()); }},
        {SaveData::SelectedSkinKey, SaveType::Skin,
         [](const SaveValue& v) { SaveData::SetSelectedSkin(*v.As<ENUM_SKIN>()); }},
        {SaveData::HapticEnabledKey, SaveType::Boolean, [](const SaveValue& v) { SaveData::SetHapticEnabled(*v.As<bool>()); }},
        {SaveData::FirstLaunchKey, SaveType::Int64,
         [](const SaveValue& v) { SaveData::SetFirstLaunch(*v.As<std::int64_t>()); }},
        {SaveData::HasReviewedKey, SaveType::Boolean, [](const SaveValue& v) { SaveData::SetHasReviewed(*v.As<bool>()); }},
        {SaveData::SkinGaugeKey, SaveType::Single, [](const SaveValue& v) { SaveData::SetSkinGauge(*v.As<float>()); }},
        {SaveData::NextUnlockSkinKey, SaveType::Skin,
         [](const SaveValue& v) { SaveData::SetNextUnlockSkin(*v.As<ENUM_SKIN>()); }},
        {SaveData::RewardedAdDisplayedCountKey, SaveType::Int32,
         [](const SaveValue& v) { SaveData::SetRewardedAdDisplayedCount(*v.As<std::int32_t>()); }},
        {SaveData::SoundEnabledKey, SaveType::Boolean, [](const SaveValue& v) { SaveData::SetSoundEnabled(*v.As<bool>()); }},
        {SaveData::SoundVolumeKey, SaveType::Int32, [](const SaveValue& v) { SaveData::SetSoundVolume(*v.As<std::int32_t>()); }},
        {SaveData::MusicEnabledKey, SaveType::Boolean, [](const SaveValue& v) { SaveData::SetMusicEnabled(*v.As<bool>()); }},
        {SaveData::MusicVolumeKey, SaveType::Int32, [](const SaveValue& v) { SaveData::SetMusicVolume(*v.As<std::int32_t>()); }},
        {SaveData::GraphicsQualityKey, SaveType::Int32,
         [](const SaveValue& v) { SaveData::SetGraphicsQuality(*v.As<std::int32_t>()); }},
    };
    return keys;
}

// Takes the text only if all of it is one number that fits T. "12" gives 12; "12x" stops at the x
// and is refused; " 12" and "+12" are refused because from_chars skips no spaces and takes no plus
// sign; 2147483648 is out of range for an Int32. Empty text is refused too.
template <class T>
std::optional<T> ParseNumber(const std::string& text) {
    T v{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// Turns the typed text into a value of exactly the asked type, or nothing, which Set reports with
// the words from Expected. A change to what is accepted here needs the same change there.
std::optional<SaveValue> Parse(SaveType type, const std::string& text) {
    switch (type) {
        case SaveType::Int32:
            if (auto v = ParseNumber<std::int32_t>(text)) return SaveValue(*v);
            return std::nullopt;
        case SaveType::Int64:
            if (auto v = ParseNumber<std::int64_t>(text)) return SaveValue(*v);
            return std::nullopt;
        case SaveType::Single:
            // from_chars also reads "inf" and "nan", which are no use as a saved number and which
            // JSON cannot show.
            if (auto v = ParseNumber<float>(text); v && std::isfinite(*v)) return SaveValue(*v);
            return std::nullopt;
        case SaveType::Boolean:
            // Only these two spellings count: "1", "True" and "yes" are refused.
            if (text == "true") return SaveValue(true);
            if (text == "false") return SaveValue(false);
            return std::nullopt;
        case SaveType::Skin:
            if (auto skin = Zumbra::Skin::EnumSkinFromName(text)) return SaveValue(*skin);
            return std::nullopt;
    }
    return std::nullopt;
}

const char* Expected(SaveType type) {
    switch (type) {
        case SaveType::Int32: return "a whole number from -2147483648 to 2147483647";
        case SaveType::Int64: return "a whole number (64-bit)";
        case SaveType::Single: return "a number";
        case SaveType::Boolean: return "true or false";
        case SaveType::Skin: return "a skin name from SKIN_DEFAULT to SKIN_GOLD";
    }
    return "a value";
}

// Type() chooses the branch, so each As asks for the type the value really holds and can be
// dereferenced without a check.
nlohmann::ordered_json ToJson(const SaveValue& v) {
    switch (v.Type()) {
        case SaveType::Int32: return *v.As<std::int32_t>();
        case SaveType::Int64: return *v.As<std::int64_t>();
        case SaveType::Single: return *v.As<float>();
        case SaveType::Boolean: return *v.As<bool>();
        case SaveType::Skin: {
            const ENUM_SKIN skin = *v.As<ENUM_SKIN>();
            const std::string_view name = Zumbra::Skin::EnumSkinName(skin);
            if (name.empty()) return static_cast<std::int32_t>(skin);  // a number outside the enumeration
            return std::string(name);
        }
    }
    return nullptr;
}

// Prints one JSON object on one line. It reads the files directly instead of going through the
// save store, so a damaged file is reported here as damaged.
int Show(const std::filesystem::path& dir, std::ostream& out, std::ostream& err) {
    nlohmann::ordered_json shown = nlohmann::ordered_json::object();
    int damaged = 0;
    for (const Key& key : Keys()) {
        // The file's name is the hash of the key, so a file cannot be traced back to its key by
        // its name; the loop therefore goes from the known keys to the files.
        const auto path = dir / Zumbra::CryptoUtil::Hash(key.text, Zumbra::HashAlgorithm::SHA256);
        auto value = Zumbra::SaveFile::Read(path, Zumbra::DataSerializerConfig{});
        // No file means the key was never saved: it is left out, which is not an error. A file
        // that is there but unreadable appears as null, so the two cases can be told apart.
        if (!value && value.Error().Code == Zumbra::SaveErrc::NotFound) continue;
        if (!value) {
            err << "save: " << key.text << ": " << path.string() << " cannot be read: " << value.Error().Message << "\n";
            shown[std::string(key.text)] = nullptr;
            ++damaged;
            continue;
        }
        shown[std::string(key.text)] = ToJson(value.Value());
    }
    out << shown.dump() << "\n";
    // The object is printed even then, with the keys that could be read. With one file good, one
    // missing and one damaged it has two entries, one of them null, and the status is 2.
    return damaged ? 2 : 0;
}

int Set(const Options& options, std::ostream& out, std::ostream& err) {
    const Key* key = nullptr;
    for (const Key& k : Keys())
        if (k.text == options.saveKey) key = &k;
    if (!key) {
        err << "save: unknown key \"" << options.saveKey << "\"; the keys are";
        for (const Key& k : Keys()) err << " " << k.text;
        err << "\n";
        return 1;
    }
    // Key and value are both checked before anything is written, so a mistyped command leaves the
    // saves as they were.
    const auto value = Parse(key->type, options.saveValue);
    if (!value) {
        err << "save: " << key->text << " takes " << Expected(key->type) << ", not \"" << options.saveValue << "\"\n";
        return 1;
    }
    key->set(*value);
    // The setter alone does not report whether the value reached the disk; the status of Apply
    // does, for this one key.
    const auto status = Zumbra::DataSerializer::Apply(key->text);
    if (!status) {
        err << "save: could not write " << key->text << ": " << status.Error().Message << "\n";
        return 1;
    }
    // Read back from the file instead of echoing the argument, so the line shows what was stored
    // after SaveData's rules, which may differ from what was typed.
    const auto file = Zumbra::SaveFile::Read(Zumbra::DataSerializer::GetFilePath(key->text), Zumbra::DataSerializerConfig{});
    nlohmann::ordered_json written = nlohmann::ordered_json::object();
    written[std::string(key->text)] = file ? ToJson(file.Value()) : nlohmann::ordered_json(nullptr);
    out << written.dump() << "\n";
    return 0;
}

int Reset(const std::filesystem::path& dir, std::ostream& out, std::ostream& err) {
    // The set the game's last flush replaced, kept beside the folder, goes too.
    Zumbra::SaveFile::RemoveLeftovers(dir);
    std::error_code ec;
    int removed = 0;
    // A folder that does not exist is no failure: the command reports 0 files removed.
    if (std::filesystem::is_directory(dir, ec)) {
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            // Subfolders and their contents stay; only files directly in the folder go.
            if (!entry.is_regular_file()) continue;
            // A file that vanished in the meantime gives false without an error, so it is neither
            // counted nor reported.
            if (std::filesystem::remove(entry.path(), ec)) ++removed;
            if (ec) {
                err << "save: could not delete " << entry.path().string() << ": " << ec.message() << "\n";
                // Stops at the first file that cannot be deleted; those removed before it stay
                // removed.
                return 1;
            }
        }
    }
    out << "save: removed " << removed << " file" << (removed == 1 ? "" : "s") << " from " << dir.string() << "\n";
    return 0;
}

}  // namespace

int RunSaveCommand(const Options& options, std::ostream& out, std::ostream& err) {
    // The Runtime over the data directory, without the game: `set` writes through the save store.
    if (std::error_code ec; options.saveAction == "show" && !options.dataDir.empty() &&
                            !std::filesystem::exists(options.dataDir, ec)) {
        // Looked at before the Runtime, which could make the folder.
        err << "save: there is no save in " << options.dataDir << ": no such folder\n";
        return 1;
    }
    // Lives until the action has returned, as `set` needs the open store; its destructor then
    // sends the quit notice and closes the store.
    Program program(options, Program::Start::Saves);
    // Asked for only now, because the Program's constructor is what applies --data-dir.
    const std::filesystem::path dir = Zumbra::DataSerializer::DefaultSaveDirectory();
    if (options.saveAction == "show") return Show(dir, out, err);
    if (options.saveAction == "set") return Set(options, out, err);
    if (options.saveAction == "reset") return Reset(dir, out, err);
    err << "save: unknown action \"" << options.saveAction << "\"\n";
    return 1;
}

}  // namespace Swarm::App
