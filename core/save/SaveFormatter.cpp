// SaveFormatter: writing and strictly reading the boxed-value payload. All numbers little-endian.
#include "core/save/SaveFormatter.h"

#include <bit>
#include <cstring>
#include <string>

namespace Zumbra {

namespace {

// Record kinds of the format that appear in a boxed value.
constexpr std::uint8_t RecordHeader = 0x00;
constexpr std::uint8_t RecordSystemClassWithMembersAndTypes = 0x04;
constexpr std::uint8_t RecordClassWithMembersAndTypes = 0x05;
constexpr std::uint8_t RecordBinaryLibrary = 0x0c;
constexpr std::uint8_t RecordMessageEnd = 0x0b;

constexpr std::uint8_t BinaryTypePrimitive = 0x00;

constexpr std::uint8_t PrimitiveBoolean = 1;
constexpr std::uint8_t PrimitiveInt32 = 8;
constexpr std::uint8_t PrimitiveInt64 = 9;
constexpr std::uint8_t PrimitiveSingle = 11;

constexpr std::int32_t RootObjectId = 1;
constexpr std::int32_t SkinLibraryId = 2;

// What each value type looks like in the payload.
struct Shape {
    SaveType type;
    std::string_view className;
    std::string_view memberName;
    std::uint8_t primitive;
    bool inLibrary;  // a class record naming a library, not a system class
};

constexpr Shape Shapes[] = {
    {SaveType::Int32, "System.Int32", "m_value", PrimitiveInt32, false},
    {SaveType::Boolean, "System.Boolean", "m_value", PrimitiveBoolean, false},
    {SaveType::Int64, "System.Int64", "m_value", PrimitiveInt64, false},
    {SaveType::Single, "System.Single", "m_value", PrimitiveSingle, false},
    {SaveType::Skin, "Zumbra.Skin.ENUM_SKIN", "value__", PrimitiveInt32, true},
};

const Shape& ShapeOf(SaveType type) {
    return Shapes[static_cast<std::size_t>(type)];
}

void PutU8(std::vector<std::uint8_t>& out, std::uint8_t v) {
    out.push_back(v);
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutU64(std::vector<std::uint8_t>& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutI32(std::vector<std::uint8_t>& out, std::int32_t v) {
    PutU32(out, static_cast<std::uint32_t>(v));
}

// A length-prefixed text: the byte count in 7-bit groups, low group first, then the bytes.
void PutText(std::vector<std::uint8_t>& out, std::string_view text) {
    auto n = static_cast<std::uint32_t>(text.size());
    while (n >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(n | 0x80));
        n >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(n));
    out.insert(out.end(), text.begin(), text.end());
}

// A bounded cursor: every read checks the remaining length first and fails instead of overrunning.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    std::size_t Position() const { return _pos; }
    bool AtEnd() const { return _pos == _bytes.size(); }

    bool U8(std::uint8_t& v) {
        if (_bytes.size() - _pos < 1) return false;
        v = _bytes[_pos++];
        return true;
    }
    bool U32(std::uint32_t& v) {
        if (_bytes.size() - _pos < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(_bytes[_pos + i]) << (8 * i);
        _pos += 4;
        return true;
    }
    bool I32(std::int32_t& v) {
        std::uint32_t u = 0;
        if (!U32(u)) return false;
        v = static_cast<std::int32_t>(u);
        return true;
    }
    bool U64(std::uint64_t& v) {
        if (_bytes.size() - _pos < 8) return false;
        v = 0;
        for (int i = 0; i < 8; ++i)
            v |= static_cast<std::uint64_t>(_bytes[_pos + i]) << (8 * i);
        _pos += 8;
        return true;
    }
    // The text is a view into the payload, valid as long as the payload.
    bool Text(std::string_view& text) {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            std::uint8_t b = 0;
            if (shift > 28 || !U8(b)) return false;  // at most five groups
            length |= static_cast<std::uint32_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        if (length > SaveFormatter::MaxTextBytes || length > _bytes.size() - _pos) return false;
        text = std::string_view(reinterpret_cast<const char*>(_bytes.data() + _pos), length);
        _pos += length;
        return true;
    }

private:
    std::span<const std::uint8_t> _bytes;
    std::size_t _pos = 0;
};

SaveError Damaged(const Cursor& at, std::string_view what) {
    return SaveError{SaveErrc::Damaged,
                     "payload byte " + std::to_string(at.Position()) + ": " + std::string(what)};
}

}  // namespace

void SaveFormatter::Serialize(const SaveValue& value, std::vector<std::uint8_t>& out) {
    const Shape& shape = ShapeOf(value.Type());
    PutU8(out, RecordHeader);
    PutI32(out, RootObjectId);
    PutI32(out, -1);  // header id
    PutI32(out, 1);   // major version
    PutI32(out, 0);   // minor version
    if (shape.inLibrary) {
        PutU8(out, RecordBinaryLibrary);
        PutI32(out, SkinLibraryId);
        PutText(out, SkinLibraryName);
        PutU8(out, RecordClassWithMembersAndTypes);
    } else {
        PutU8(out, RecordSystemClassWithMembersAndTypes);
    }
    PutI32(out, RootObjectId);
    PutText(out, shape.className);
    PutI32(out, 1);  // member count
    PutText(out, shape.memberName);
    PutU8(out, BinaryTypePrimitive);
    PutU8(out, shape.primitive);
    if (shape.inLibrary) PutI32(out, SkinLibraryId);
    switch (value.Type()) {
        case SaveType::Int32:
            PutI32(out, *value.As<std::int32_t>());
            break;
        case SaveType::Boolean:
            PutU8(out, *value.As<bool>() ? 1 : 0);
            break;
        case SaveType::Int64:
            PutU64(out, static_cast<std::uint64_t>(*value.As<std::int64_t>()));
            break;
        case SaveType::Single:
            PutU32(out, std::bit_cast<std::uint32_t>(*value.As<float>()));
            break;
        case SaveType::Skin:
            PutI32(out, static_cast<std::int32_t>(*value.As<Skin::ENUM_SKIN>()));
            break;
    }
    PutU8(out, RecordMessageEnd);
}

std::vector<std::uint8_t> SaveFormatter::Serialize(const SaveValue& value) {
    std::vector<std::uint8_t> out;
    out.reserve(160);
    Serialize(value, out);
    return out;
}

SaveResult<SaveValue> SaveFormatter::Deserialize(std::span<const std::uint8_t> bytes) {
    Cursor in(bytes);
    std::uint8_t record = 0;
    std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
    if (!in.U8(record) || record != RecordHeader) return Damaged(in, "no message header");
    if (!in.I32(rootId) || !in.I32(headerId) || !in.I32(major) || !in.I32(minor))
        return Damaged(in, "truncated message header");
    if (major != 1 || minor != 0) return Damaged(in, "unknown format version");

    // At most one library record, then exactly one class record, then the end.
    bool haveLibrary = false;
    std::int32_t libraryId = 0;
    if (!in.U8(record)) return Damaged(in, "truncated after the header");
    if (record == RecordBinaryLibrary) {
        std::string_view libraryName;
        if (!in.I32(libraryId) || !in.Text(libraryName)) return Damaged(in, "bad library record");
        haveLibrary = true;
        if (!in.U8(record)) return Damaged(in, "truncated after the library record");
    }
    if (record != RecordSystemClassWithMembersAndTypes && record != RecordClassWithMembersAndTypes)
        return Damaged(in, "not a boxed value");
    const bool inLibrary = record == RecordClassWithMembersAndTypes;
    if (inLibrary && !haveLibrary) return Damaged(in, "class record names no library");

    std::int32_t objectId = 0, memberCount = 0;
    std::string_view className, memberName;
    std::uint8_t binaryType = 0, primitive = 0;
    if (!in.I32(objectId) || !in.Text(className) || !in.I32(memberCount))
        return Damaged(in, "bad class record");
    if (objectId != rootId) return Damaged(in, "the root is not the class record");
    if (memberCount != 1) return Damaged(in, "a boxed value has one member");
    if (!in.Text(memberName) || !in.U8(binaryType) || !in.U8(primitive))
        return Damaged(in, "bad member info");
    if (binaryType != BinaryTypePrimitive) return Damaged(in, "member is not a primitive");
    if (inLibrary) {
        std::int32_t classLibrary = 0;
        if (!in.I32(classLibrary)) return Damaged(in, "truncated class record");
        if (classLibrary != libraryId) return Damaged(in, "class record names an unknown library");
    }

    const Shape* shape = nullptr;
    for (const Shape& s : Shapes)
        if (s.className == className && s.memberName == memberName && s.primitive == primitive &&
            s.inLibrary == inLibrary)
            shape = &s;
    if (!shape) return Damaged(in, "not a value type the game saves: \"" + std::string(className) + "\"");

    std::optional<SaveValue> value;
    switch (shape->type) {
        case SaveType::Int32:
        case SaveType::Skin: {
            std::int32_t v = 0;
            if (!in.I32(v)) break;
            if (shape->type == SaveType::Int32)
                value = SaveValue(v);
            else
                value = SaveValue(static_cast<Skin::ENUM_SKIN>(v));
            break;
        }
        case SaveType::Boolean: {
            std::uint8_t v = 0;
            if (!in.U8(v)) break;
            if (v > 1) return Damaged(in, "a boolean is 0 or 1");
            value = SaveValue(v == 1);
            break;
        }
        case SaveType::Int64: {
            std::uint64_t v = 0;
            if (in.U64(v)) value = SaveValue(static_cast<std::int64_t>(v));
            break;
        }
        case SaveType::Single: {
            std::uint32_t v = 0;
            if (in.U32(v)) value = SaveValue(std::bit_cast<float>(v));
            break;
        }
    }
    if (!value) return Damaged(in, "truncated member value");
    if (!in.U8(record) || record != RecordMessageEnd) return Damaged(in, "no message end");
    if (!in.AtEnd()) return Damaged(in, "bytes after the message end");
    return *value;
}

}  // namespace Zumbra
