#pragma once

#include <string>

#include "base/Enum.h"
#include "engine/scene/SceneFwd.h"

namespace grix {

GRIX_ENUM(MenuLifecycleState, Instantiated, Loaded, LoadedAfterDestroy, UnloadedAfterDestroy, Unloaded);

/// How a declared menu gets its template: from its bundle on first use, unloaded again on release
/// (KeepUnloadedOnDisk); loaded at declaration and kept (LoadInMemory); or instantiated at declaration.
GRIX_ENUM(DynamicMenuLoadType, KeepUnloadedOnDisk, LoadInMemory, InstantiateDirectly);

/// What the registry asks of every screen it holds.
class IMenuView {
public:
    virtual ~IMenuView() = default;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
};

/// A screen that lets go of what it holds before its holder destroys it.
class IMenuRelease {
public:
    virtual ~IMenuRelease() = default;
    virtual void OnMenuRelease() = 0;
};

/// The registry's view of one menu holder.
class IMenu {
public:
    virtual ~IMenu() = default;
    /// Null while the menu is not instantiated.
    virtual Node* GetSceneNode() const = 0;
    virtual std::string GetName() const = 0;
    virtual MenuLifecycleState GetLifecycle() const = 0;
    virtual void SetMenuRelease(IMenuRelease* menuRelease) = 0;
    virtual bool IsOpen() const = 0;
    virtual void Close() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Release() = 0;
};

}  // namespace grix
