// SaveResult: the answer of a save-store operation that can fail: a value, or an error with its kind
// and message. Faults of files and the disk come back this way and never as exceptions. Not for
// programmer mistakes (those are assertions). A plain value type; any thread may hold one.
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace Zumbra {

enum class SaveErrc {
    NotFound,         // no file for the key
    Io,               // the disk refused: permissions, full storage, a failed rename
    Damaged,          // the bytes are not a save file we can read
    WrongType,        // a value of another type than the one asked for
    NotSerializable,  // a value the format has no record for
    Crypto,           // the cipher refused the key, the IV or the bytes
};

struct SaveError {
    SaveErrc Code = SaveErrc::Io;
    std::string Message;
};

template <class T>
class SaveResult {
public:
    SaveResult(T value) : _value(std::move(value)) {}
    SaveResult(SaveError error) : _error(std::move(error)) {}

    bool Ok() const { return _value.has_value(); }
    explicit operator bool() const { return Ok(); }

    // Only when Ok().
    const T& Value() const& {
        assert(Ok());
        return *_value;
    }
    T&& Value() && {
        assert(Ok());
        return std::move(*_value);
    }
    // Only when not Ok().
    const SaveError& Error() const {
        assert(!Ok());
        return _error;
    }

private:
    std::optional<T> _value;
    SaveError _error;
};

// The answer of an operation that gives nothing back but may fail.
template <>
class SaveResult<void> {
public:
    SaveResult() = default;
    SaveResult(SaveError error) : _failed(true), _error(std::move(error)) {}

    bool Ok() const { return !_failed; }
    explicit operator bool() const { return Ok(); }
    const SaveError& Error() const {
        assert(_failed);
        return _error;
    }

private:
    bool _failed = false;
    SaveError _error;
};

using SaveStatus = SaveResult<void>;

}  // namespace Zumbra
