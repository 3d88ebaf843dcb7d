// SaveFormatter: the payload of a save file: one value boxed with its type, as a message of the .NET
// binary object format (header, an optional library record, one class record with one member, end).
// Only the five record shapes the store writes are read back; anything else is "damaged".
// Not the file around it (flags, compression, encryption: SaveFile). Stateless; any thread.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/save/SaveResult.h"
#include "core/save/SaveValue.h"

namespace Zumbra {

class SaveFormatter {
public:
    // The code module named by the library record in front of a skin value.
    static constexpr std::string_view SkinLibraryName =
        "Zumbra, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    // Longest text field a reader accepts; the longest the store writes is the library name.
    static constexpr std::size_t MaxTextBytes = 1024;
    // The longest payload the store writes (a skin's).
    static constexpr std::size_t MaxPayloadBytes = 160;

    // Appends the payload of `value` to `out`: one copy of the bytes of its type, then its value;
    // no allocation when `out` has MaxPayloadBytes to spare.
    static void Serialize(const SaveValue& value, std::vector<std::uint8_t>& out);
    static std::vector<std::uint8_t> Serialize(const SaveValue& value);

    // The value of a payload, or Damaged naming the first byte that does not fit. Reads only within
    // `bytes`, whatever they hold.
    static SaveResult<SaveValue> Deserialize(std::span<const std::uint8_t> bytes);
};

}  // namespace Zumbra
