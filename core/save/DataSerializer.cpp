// DataSerializer: creating and replacing the one store.
#include "core/save/DataSerializer.h"

#include <cassert>

#include "engine/Runtime.h"
#include "engine/platform/Application.h"

namespace Zumbra {

std::filesystem::path DataSerializer::DefaultSaveDirectory() {
    assert(Engine::Runtime::Exists() && "the save store needs the application's data directory");
    return Engine::Application::Current().PersistentDataPath() / DataSerializerImpl::SaveDirectoryName;
}

DataSerializerImpl& DataSerializer::Instance() {
    if (!_instance)
        _instance = std::make_unique<DataSerializerImpl>(_directory ? *_directory : DefaultSaveDirectory());
    return *_instance;
}

void DataSerializer::Close() {
    _instance.reset();
    _directory.reset();
}

void DataSerializer::ResetForTests(std::optional<std::filesystem::path> saveDirectory) {
    _instance.reset();
    _directory = std::move(saveDirectory);
}

}  // namespace Zumbra
