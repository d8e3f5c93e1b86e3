#ifndef HVFW_EXTRAS_FOLLOWMOVEHELPER_H
#define HVFW_EXTRAS_FOLLOWMOVEHELPER_H

namespace hvfw {

// A mover with one hook and no behaviour of its own, for derived movers to fill.
class FollowMoveHelper {
public:
    FollowMoveHelper();
    virtual ~FollowMoveHelper();

    virtual void Process();
};

} // namespace hvfw

#endif
