#pragma once
// Loads assets by path through the engine's asynchronous loader (engine/assets/AssetLoader.h) and can keep
// what arrived in a cache keyed first by asset type, then by path, so a second request for a cached asset
// is answered at once. Static; main thread only (the loader calls back on the main thread).
//
//     AssetsManager::LoadAssets<AudioClip>("audio/bell.wav", [](const std::shared_ptr<AudioClip>& clip) { ... }, false);
//
// A failed load reports null; with caching on that null is cached too and answers later requests for the
// path. The cache only grows until UnloadCache; the assets stay alive while anyone else holds them.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/assets/AssetLoader.h"
#include "engine/base/Log.h"

namespace varunel {

// Takes the loaded asset of type T (null when it could not be loaded).
template <class T>
using OnAssetsLoaded = std::function<void(const std::shared_ptr<T>&)>;

class AssetsManager {
public:
    // With `cache` true and (T, path) cached: calls `callback` before returning. Otherwise starts a load and
    // returns; `callback` runs when it completes, then (with `cache`) the result is stored unless the path
    // already has one under T (the first stored result is kept). If the load cannot be started, three
    // error lines are logged, `callback` is never called and the result is false.
    template <class T>
    static bool LoadAssets(const std::string& path, OnAssetsLoaded<T> callback, bool cache);
    // Forgets every cached result of every type; holders of the assets keep them.
    static void UnloadCache();

private:
    using PathMap = std::map<std::string, std::any>;  // each value holds a std::shared_ptr<T>

    static std::map<std::type_index, PathMap>& assetsCache();
    static void ReportStartFailure(const std::string& path, const std::string& error);
    template <class T>
    static void Store(const std::string& path, const std::shared_ptr<T>& asset);
};

template <class T>
bool AssetsManager::LoadAssets(const std::string& path, OnAssetsLoaded<T> callback, bool cache) {
    if (cache) {
        auto& cacheByType = assetsCache();
        if (auto byType = cacheByType.find(typeid(T)); byType != cacheByType.end()) {
            if (auto found = byType->second.find(path); found != byType->second.end()) {
                const auto* held = std::any_cast<std::shared_ptr<T>>(&found->second);
                if (callback) callback(held != nullptr ? *held : std::shared_ptr<T>{});
                return true;
            }
        }
    }
    try {
        AssetLoader::Current().Load<T>(path, [path, callback = std::move(callback), cache](std::shared_ptr<T> asset) {
            if (callback) Guarded("AssetsManager callback for \"" + path + "\"", [&] { callback(asset); });
            if (cache) Store<T>(path, asset);
        });
        return true;
    } catch (const std::exception& e) {
        ReportStartFailure(path, e.what());
        return false;
    }
}

template <class T>
void AssetsManager::Store(const std::string& path, const std::shared_ptr<T>& asset) {
    // emplace keeps an entry that is already there: the first result to arrive stays.
    assetsCache()[typeid(T)].emplace(path, asset);
}

}  // namespace varunel
