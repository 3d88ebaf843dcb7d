// Benchmarks of the save store: a flush of twelve changed keys, the first read of twelve keys by a
// new store, and the payload of one boxed value each way. Files go to a temporary directory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "AllocationCounter.h"
#include "core/save/DataSerializerImpl.h"
#include "core/save/SaveFile.h"
#include "core/save/SaveFormatter.h"

namespace {

const char* const Keys[12] = {"Level",       "Coin",         "StartUnit",      "EarningLevel",
                              "HaveSkin",    "SelectedSkin", "HapticEnabled",  "FirstLaunch",
                              "HasReviewed", "SkinGauge",    "NextUnlockSkin", "RewardedAdDisplayedCount"};

// The typed values of the twelve saved keys, all changed by `n`.
void SetAll(Zumbra::DataSerializerImpl& store, int n) {
    using Zumbra::Skin::ENUM_SKIN;
    store.SetData(Keys[0], std::int32_t{1 + n});
    store.SetData(Keys[1], std::int32_t{100 * n});
    store.SetData(Keys[2], std::int32_t{1 + n % 30});
    store.SetData(Keys[3], std::int32_t{1 + n % 30});
    store.SetData(Keys[4], std::int32_t{(1 << 18) | n});
    store.SetData(Keys[5], static_cast<ENUM_SKIN>(n % 19));
    store.SetData(Keys[6], n % 2 == 0);
    store.SetData(Keys[7], std::int64_t{638700000000000000} + n);
    store.SetData(Keys[8], n % 2 == 1);
    store.SetData(Keys[9], static_cast<float>(n % 4) / 3.0f);
    store.SetData(Keys[10], static_cast<ENUM_SKIN>((n + 3) % 19));
    store.SetData(Keys[11], std::int32_t{n});
}

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "swarm-savebench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) _path = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// (a) One flush at a pause: twelve changed keys committed together as one set, built in the set the
// flush before replaced. Back to back, so each flush also meets what the file system still does
// for the one before; the Spaced variant leaves the disk 5 ms untimed between two flushes, as the
// game does (its flushes are seconds apart).
void SaveApplyTwelveChangedKeys(benchmark::State& state, bool spaced) {
    ScratchDir dir;
    Zumbra::DataSerializerImpl store(dir.Path() / "serialize_data");
    int n = 0;
    SetAll(store, n);
    (void)store.Apply();
    for (auto _ : state) {
        state.PauseTiming();
        SetAll(store, ++n);
        if (spaced) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        state.ResumeTiming();
        if (!store.Apply()) state.SkipWithError("apply failed");
    }
    state.counters["files_per_apply"] = 12;
}
void BM_SaveApplyTwelveChangedKeys(benchmark::State& state) {
    SaveApplyTwelveChangedKeys(state, false);
}
void BM_SaveApplyTwelveChangedKeysSpaced(benchmark::State& state) {
    SaveApplyTwelveChangedKeys(state, true);
}
BENCHMARK(BM_SaveApplyTwelveChangedKeys)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveApplyTwelveChangedKeysSpaced)->Unit(benchmark::kMicrosecond);

// (b) A fresh start: a new store reads the twelve keys from their files.
void BM_SaveReadTwelveKeysFreshStart(benchmark::State& state) {
    ScratchDir dir;
    const auto saves = dir.Path() / "serialize_data";
    {
        Zumbra::DataSerializerImpl store(saves);
        SetAll(store, 5);
        (void)store.Apply();
    }
    for (auto _ : state) {
        Zumbra::DataSerializerImpl store(saves);
        int found = 0;
        for (const char* key : Keys)
            found += store.ExistsData(key) ? 1 : 0;
        benchmark::DoNotOptimize(store.GetData<std::int32_t>("Level"));
        if (found != 12) state.SkipWithError("a key was not read");
    }
}
BENCHMARK(BM_SaveReadTwelveKeysFreshStart)->Unit(benchmark::kMicrosecond);

// (c) The payload of one boxed value each way, for the three kinds the reference figures are taken
// for (bench/reference/ times the same values through the .NET formatter): an Int32, a Single and
// the skin enumeration (the longest payload). Serialize writes into a reused buffer.
const Zumbra::SaveValue BoxedValues[] = {std::int32_t{125}, 0.75f, Zumbra::Skin::ENUM_SKIN::SKIN_BAT};
const char* const BoxedNames[] = {"Int32", "Single", "Skin"};

void BM_Serialize(benchmark::State& state, int kind) {
    const Zumbra::SaveValue& value = BoxedValues[kind];
    std::vector<std::uint8_t> out;
    out.reserve(Zumbra::SaveFormatter::MaxPayloadBytes);
    std::uint64_t allocations = 0, runs = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        out.clear();
        Zumbra::SaveFormatter::Serialize(value, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
        allocations += scope.Count();
        ++runs;
    }
    state.counters["allocs_per_op"] = static_cast<double>(allocations) / static_cast<double>(runs);
    state.counters["bytes"] = static_cast<double>(out.size());
}

void BM_Deserialize(benchmark::State& state, int kind) {
    const auto payload = Zumbra::SaveFormatter::Serialize(BoxedValues[kind]);
    std::uint64_t allocations = 0, runs = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        auto value = Zumbra::SaveFormatter::Deserialize(payload);
        benchmark::DoNotOptimize(value);
        allocations += scope.Count();
        ++runs;
    }
    state.counters["allocs_per_op"] = static_cast<double>(allocations) / static_cast<double>(runs);
}

// Named BM_Serialize/<kind> and BM_Deserialize/<kind>.
const bool BoxedRegistered = [] {
    for (int i = 0; i < 3; ++i) {
        benchmark::RegisterBenchmark((std::string("BM_Serialize/") + BoxedNames[i]).c_str(), BM_Serialize, i);
        benchmark::RegisterBenchmark((std::string("BM_Deserialize/") + BoxedNames[i]).c_str(), BM_Deserialize, i);
    }
    return true;
}();

}  // namespace
