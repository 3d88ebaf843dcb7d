// CacheData: the store's memory of one key: its current value and whether the file holds it or is
// to be deleted. Not the file (SaveFile). Owned by DataSerializerImpl's cache; valid until the
// next Apply, RemoveData or ClearAllData of the store.
#pragma once

#include "core/save/SaveValue.h"

namespace Zumbra {

struct CacheData {
    SaveValue Data;         // the key's current value
    bool Saved = false;     // the file holds Data; nothing to write
    bool Disabled = false;  // removed: the file is deleted at the next apply

    // A new value for the key: to be written at the next apply, and no longer removed.
    void ChangeData(const SaveValue& value) {
        Data = value;
        Saved = false;
        Disabled = false;
    }
};

}  // namespace Zumbra
