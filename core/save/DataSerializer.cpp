// DataSerializer: creating and replacing the one store.
#include "core/save/DataSerializer.h"

#include <cassert>

#include "engine/Runtime.h"
#include "engine/platform/Application.h"

namespace Zumbra {

// Creates, hands out and drops the one store kept in the Runtime's globals. Instance opens it on
// first use, over the directory given to ResetForTests or else the default one.
std::filesystem::path DataSerializer::DefaultSaveDirectory() {
    assert(Engine::Runtime::Exists() && "the save store needs the application's data directory");
    return Engine::Application::Current().PersistentDataPath() / DataSerializerImpl::SaveDirectoryName;
}

DataSerializerImpl& DataSerializer::Instance() {
    State& s = S();
    if (!s.instance) s.instance = std::make_unique<DataSerializerImpl>(s.directory ? *s.directory : DefaultSaveDirectory());
    return *s.instance;
}

void DataSerializer::Close() {
    S().instance.reset();
    S().directory.reset();
}

// Only remembers the directory; the store over it opens at the next Instance call.
void DataSerializer::ResetForTests(std::optional<std::filesystem::path> saveDirectory) {
    S().instance.reset();
    S().directory = std::move(saveDirectory);
}

}  // namespace Zumbra
