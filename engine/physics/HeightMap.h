#ifndef HV_PHYSICS_HEIGHTMAP_H
#define HV_PHYSICS_HEIGHTMAP_H

namespace hv {

// A height field an engine may own and its pools may be told to collide with;
// it has no behaviour yet.
class HeightMap
{
public:
    virtual ~HeightMap();
};

} // namespace hv

#endif
