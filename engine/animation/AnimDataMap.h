#ifndef HV_ANIMATION_ANIMDATAMAP_H
#define HV_ANIMATION_ANIMDATAMAP_H

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace hv {

class TileAnimData;

// A scene's or view's cache of loaded tile-animation data, by the djb2 hash of the
// name: every animation it hands out data for shares one copy, which lives until the
// cache does. Animations made from the data must go before the cache.
class AnimDataMap
{
public:
    AnimDataMap();
    virtual ~AnimDataMap();
    AnimDataMap(AnimDataMap const&) = delete;
    AnimDataMap& operator=(AnimDataMap const&) = delete;

    // The cached data of that name, loaded on the first request. A file that cannot be
    // loaded gives (and caches) an empty animation, never null.
    TileAnimData* GetAnimData(std::string const& name);
    // Enters data the caller loaded itself. Only when the name is not cached yet does the
    // cache take it out of data (true); otherwise data stays the caller's.
    bool SetAnimData(std::string const& name, std::unique_ptr<TileAnimData>& data);

    size_t GetCount() const { return m_AnimData.size(); }

private:
    std::map<uint32_t, std::unique_ptr<TileAnimData>> m_AnimData;
};

} // namespace hv

#endif
