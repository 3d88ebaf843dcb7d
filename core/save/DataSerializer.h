// DataSerializer: the process-wide save store, a static front for the one DataSerializerImpl. It is
// created on first use over Application::Current().PersistentDataPath() / "serialize_data", so the
// runner must set the data directory (and a Runtime must exist) before the first call.
// Not the typed saved values (SaveData builds on this). Main thread only; lives as long as the
// Runtime (each Runtime opens the store afresh).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/Globals.h"
#include "core/save/DataSerializerImpl.h"

namespace Zumbra {

class DataSerializer {
public:
    // The store, created on first use.
    static DataSerializerImpl& Instance();
    // The default save directory: the application's private data directory joined with
    // "serialize_data".
    static std::filesystem::path DefaultSaveDirectory();

    // Closes the store at the end of a run (after the quit notice has flushed it): unsaved values are
    // dropped, and the next use opens a store over the data directory of the Runtime then current.
    static void Close();
    // Drops the store with its cache, unsaved values included (as a killed process would). The next
    // use makes a new one over `saveDirectory`, or over the default directory when none is given.
    static void ResetForTests(std::optional<std::filesystem::path> saveDirectory = std::nullopt);

    static SaveStatus SetData(std::string_view key, const SaveValue& data, bool withApply = false) {
        return Instance().SetData(key, data, withApply);
    }
    template <SaveValueType T>
    static std::optional<T> GetData(std::string_view key) {
        return Instance().GetData<T>(key);
    }
    template <SaveValueType T>
    static T GetData(std::string_view key, T defaultValue) {
        return Instance().GetData<T>(key, defaultValue);
    }
    template <SaveValueType T>
    static T GetOrAddData(std::string_view key, T defaultValue) {
        return Instance().GetOrAddData<T>(key, defaultValue);
    }
    static bool ExistsData(std::string_view key) { return Instance().ExistsData(key); }
    static SaveStatus RemoveData(std::string_view key, bool withApply = false) {
        return Instance().RemoveData(key, withApply);
    }
    static SaveStatus Apply() { return Instance().Apply(); }
    static SaveStatus Apply(std::string_view key) { return Instance().Apply(key); }
    static SaveStatus ClearAllData() { return Instance().ClearAllData(); }
    static void EnableEncryption(std::string key, std::optional<std::string> iv = std::nullopt) {
        Instance().EnableEncryption(std::move(key), std::move(iv));
    }
    static void EnableCompression(bool enable = true) { Instance().EnableCompression(enable); }
    static void PreLoad(std::span<const std::string> keys) { Instance().PreLoad(keys); }
    static std::filesystem::path GetFilePath(std::string_view key) { return Instance().GetFilePath(key); }

private:
    // What lives for one run: in the Runtime's globals, fresh in each Runtime.
    struct State {
        std::unique_ptr<DataSerializerImpl> instance;
        std::optional<std::filesystem::path> directory;  // set by ResetForTests
    };
    static State& S() { return Engine::Globals::Of<State>(); }
};

}  // namespace Zumbra
